// Ray and line casts: what they hit, where, and what they pass over.

#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include "engine/physics/PhysicsScene.h"

namespace gw::test {
namespace {

// Slack for every distance, point and normal compared below; in metres it is 2 mm, far smaller
// than the 0.5 steps that tell the expected results apart.
constexpr float kTolerance = 2e-3f;

// Far is created before Near, so creation order can't produce the right answer. Near is 1 wide
// around x = 5, so its face is at 5 - 0.5 = 4.5 and the normal there points back along the ray, at
// -1.
TEST(Raycast, HitsTheNearestColliderWithPointNormalAndDistance) {
  gw::Run run(OneStepPerFrame());
  MakeBox(run, "Far", {10, 0, 0});
  MakeBox(run, "Near", {5, 0, 0});
  RaycastHit hit;
  // No step has run yet: new colliders are seen at once.
  ASSERT_TRUE(Physics::Raycast(run.GetWorld(), {0, 0, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.collider->Name(), "Near");
  EXPECT_NEAR(hit.distance, 4.5f, kTolerance);
  EXPECT_NEAR(hit.point.x, 4.5f, kTolerance);
  EXPECT_NEAR(hit.normal.x, -1.0f, kTolerance);
  // The near face at 4.5 lies past the 4.0 limit, and the second ray points away from both boxes.
  EXPECT_FALSE(Physics::Raycast(run.GetWorld(), {0, 0, 0}, {1, 0, 0}, 4.0f));
  EXPECT_FALSE(Physics::Raycast(run.GetWorld(), {0, 0, 0}, {-1, 0, 0}, 100.0f));
}

struct ShapeCase {
  const char* name;
  std::function<void(GameObject&)> make;
  float expectedDistance;  // along +x from the origin to a shape centred at x = 10
};

// Each expected distance is the shape's centre on x minus its half extent there: the sphere gives
// 10 - 2 = 8, the upright capsule 10 - 1 = 9.
TEST(Raycast, MeetsEachShapeAtItsSurface) {
  const ShapeCase cases[] = {
      {"sphere", [](GameObject& go) { go.AddComponent<SphereCollider>().SetRadius(2); }, 8.0f},
      {"capsule along x",
       [](GameObject& go) {
         auto& c = go.AddComponent<CapsuleCollider>();
         c.SetRadius(0.5f);
         // The height runs from tip to tip, caps included: 10 - 4 / 2 = 8. If the caps came on top
         // of it, the hit would be at 7.5.
         c.SetHeight(4);
         c.SetDirection(CapsuleDirection::X);
       },
       8.0f},
      {"capsule upright", [](GameObject& go) { go.AddComponent<CapsuleCollider>().SetRadius(1); },
       9.0f},
      {"scaled box",
       [](GameObject& go) {
         // The collider keeps its default size, so the 8.0 needs both a default of 1 along x and
         // the transform's scale: 10 - 4 * 0.5.
         go.GetTransform().SetLocalScale({4, 1, 1});
         go.AddComponent<BoxCollider>();
       },
       8.0f},
      {"offset box",
       [](GameObject& go) {
         // The centre moves to x = 9 while the object stays at 10, so the face is at 9 - 0.5 =
         // 8.5.
         go.AddComponent<BoxCollider>().SetCenter({-1, 0, 0});
       },
       8.5f},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new run for each case keeps the previous target out of the ray's way.
    gw::Run run(OneStepPerFrame());
    GameObject& go = run.GetWorld().CreateGameObject("Target");
    go.GetTransform().SetPosition({10, 0, 0});
    c.make(go);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(run.GetWorld(), {0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, c.expectedDistance, kTolerance);
  }
}

// Four boxes stand in line at x = 2, 4, 6 and 8, and each stricter query has to reach one further
// back.
TEST(Raycast, SkipsMaskedLayersTriggersOnRequestAndDisabledColliders) {
  gw::Run run(OneStepPerFrame());
  GameObject& zone = MakeBox(run, "Zone", {2, 0, 0}, {1, 1, 1}, true);
  GameObject& glass = MakeBox(run, "Glass", {4, 0, 0});
  glass.SetLayer(Physics::IgnoreRaycastLayer);
  GameObject& crate = MakeBox(run, "Crate", {6, 0, 0});
  crate.SetLayer(9);
  MakeBox(run, "Wall", {8, 0, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(run.GetWorld(), {0, 0, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.collider->Name(), "Zone");  // triggers are hit unless asked otherwise
  ASSERT_TRUE(Physics::Raycast(run.GetWorld(), {0, 0, 0}, {1, 0, 0}, hit, 100,
                               Physics::DefaultRaycastLayers, QueryTriggers::Ignore));
  EXPECT_EQ(hit.collider->Name(), "Crate");  // past the zone and the ignore-raycast layer
  // Layers are bits of the mask; clearing bit 9 drops the crate's layer and leaves the wall's.
  ASSERT_TRUE(Physics::Raycast(run.GetWorld(), {0, 0, 0}, {1, 0, 0}, hit, 100,
                               Physics::DefaultRaycastLayers & ~(1 << 9), QueryTriggers::Ignore));
  EXPECT_EQ(hit.collider->Name(), "Wall");
  // The zone is switched back on after the world's setting has changed, so a collider that returns
  // later must follow it too. The next ray names no trigger option and so takes that setting; with
  // the default mask back, the crate is hit again.
  zone.GetComponent<BoxCollider>()->SetEnabled(false);
  Physics::SetQueriesHitTriggers(run.GetWorld(), false);
  zone.GetComponent<BoxCollider>()->SetEnabled(true);
  ASSERT_TRUE(Physics::Raycast(run.GetWorld(), {0, 0, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.collider->Name(), "Crate");
}

// The origin is inside Driver, which spans -0.5 to 0.5 on x, and the ray must not report it.
// Bomb's face at 2.75 is within the limit of 5.
TEST(Raycast, FromInsideAColliderHitsWhatLiesBeyondIt) {
  gw::Run run(OneStepPerFrame());
  MakeBox(run, "Driver", {0, 0, 0}, {1, 2, 1});
  MakeBox(run, "Bomb", {3, 0, 0}, {0.5f, 0.5f, 0.5f});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(run.GetWorld(), {0, 0, 0}, {1, 0, 0}, hit, 5));
  EXPECT_EQ(hit.collider->Name(), "Bomb");
}

TEST(Raycast, SeesCollidersWhereTheirTransformsAreNow) {
  gw::Run run(OneStepPerFrame());
  GameObject& rock = MakeBox(run, "Rock", {5, 0, 0});
  // The frame steps the world with the rock at its old place. No frame follows the move, so both
  // rays depend on the query itself picking up the new transform.
  run.Frame();
  rock.GetTransform().SetPosition({0, 0, 5});
  EXPECT_FALSE(Physics::Raycast(run.GetWorld(), {0, 0, 0}, {1, 0, 0}, 10));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(run.GetWorld(), {0, 0, 0}, {0, 0, 1}, hit, 10));
  EXPECT_NEAR(hit.distance, 4.5f, kTolerance);
}

// The colliders sit on child objects and the only body on their parent. The ray drops from y = 5
// at x = 4, clear of Cab, onto Bed's top at 0.5, hence 4.5.
TEST(Raycast, AHitOnAPartNamesThePartAndItsBody) {
  gw::Run run(OneStepPerFrame());
  GameObject& truck = run.GetWorld().CreateGameObject("Truck");
  Rigidbody& rb = MakeBody(truck, true);
  MakeBox(run, "Cab", {0, 0, 0}, {1, 1, 1}, false, &truck.GetTransform());
  MakeBox(run, "Bed", {4, 0, 0}, {1, 1, 1}, false, &truck.GetTransform());
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(run.GetWorld(), {4, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->Name(), "Bed");
  EXPECT_EQ(hit.GetRigidbody(), &rb);
  EXPECT_NEAR(hit.distance, 4.5f, kTolerance);
}

// The boxes are created as C, A, B, so the expected order can come only from sorting by distance.
TEST(Raycast, AllHitsComeNearestFirst) {
  gw::Run run(OneStepPerFrame());
  MakeBox(run, "C", {9, 0, 0});
  MakeBox(run, "A", {3, 0, 0});
  MakeBox(run, "B", {6, 0, 0});
  std::vector<RaycastHit> hits = Physics::RaycastAll(run.GetWorld(), {0, 0, 0}, {1, 0, 0}, 20);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider->Name(), "A");
  EXPECT_EQ(hits[1].collider->Name(), "B");
  EXPECT_EQ(hits[2].collider->Name(), "C");
  // A's face at 2.5 is within the limit of 5, B's at 5.5 is not.
  EXPECT_EQ(Physics::RaycastAll(run.GetWorld(), {0, 0, 0}, {1, 0, 0}, 5).size(), 1u);
}

// The wall is 0.5 thick around z = 3, so its near face is at 2.75.
TEST(Linecast, ReportsWhatBlocksTheLineOnly) {
  gw::Run run(OneStepPerFrame());
  MakeBox(run, "Wall", {0, 0, 3}, {4, 4, 0.5f});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Linecast(run.GetWorld(), {0, 0, 0}, {0, 0, 6}, hit));
  EXPECT_EQ(hit.collider->Name(), "Wall");
  EXPECT_NEAR(hit.distance, 2.75f, kTolerance);
  // This line ends at 2.5, short of the wall, though a ray in the same direction would go on to
  // hit it.
  EXPECT_FALSE(Physics::Linecast(run.GetWorld(), {0, 0, 0}, {0, 0, 2.5f}));
  // A line of zero length has no direction to cast along and must report no hit.
  EXPECT_FALSE(Physics::Linecast(run.GetWorld(), {0, 0, 0}, {0, 0, 0}));
}

}  // namespace
}  // namespace gw::test
