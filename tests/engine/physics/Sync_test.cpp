// What the physics sync may skip: colliders that did not move and did not change. Triggers
// and static colliders that rest are left to sleep in the backend, yet what they meet must
// be reported exactly as when everything is tested every step.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"

namespace gw::test {
namespace {

struct Case {
  const char* name;
  // Runs after the zone (a static trigger at the origin) has rested for a while.
  std::function<void(gw::Run&, GameObject& zone)> act;
  // Lines the zone must then hear exactly once each, and lines it must never hear.
  std::vector<std::string> expected, never = {};
};

// The zone rests against a static box (which it never hears of: two resting objects cannot
// start to touch) and around a kinematic crate (which never sleeps, so it keeps reporting).
TEST(PhysicsSync, RestingTriggersAndStaticsStillMeetWhatChanges) {
  const std::vector<Case> cases = {
      {"a static collider made inside it",
       [](gw::Run& run, GameObject&) {
         MakeBox(run, "Rock", {0.2f, 0, 0});
       },
       {},
       {"enter Rock"}},
      {"a kinematic body made and a ray cast before the step",
       [](gw::Run& run, GameObject&) {
         MakeBody(MakeBox(run, "Rock", {0.2f, 0, 0}), true);
         Physics::Raycast(run.GetWorld(), {0, 10, 0}, {0, -1, 0}, 20.0f);
         Physics::Raycast(run.GetWorld(), {0, 10, 0}, {0, -1, 0}, 20.0f);
       },
       {"enter Rock"}},
      {"the trigger moved by game code onto a resting collider",
       [](gw::Run&, GameObject& zone) {
         zone.GetTransform().SetPosition({6, 0, 0});
       },
       {"enter Post", "exit Crate"},
       {"enter Touching"}},
      {"the trigger's parent moved",
       [](gw::Run&, GameObject& zone) {
         zone.GetTransform().Parent()->SetLocalPosition({6, 0, 0});
       },
       {"enter Post", "exit Crate"}},
      {"the trigger moved off and back",
       [](gw::Run& run, GameObject& zone) {
         zone.GetTransform().SetPosition({0, 5, 0});
         run.Frame();
         zone.GetTransform().SetPosition({0, 0, 0});
       },
       {"exit Crate", "enter Crate", "enter Touching"}},
      {"a resting collider grown into it without moving",
       [](gw::Run& run, GameObject&) {
         run.GetWorld().Find("Post")->GetComponent<BoxCollider>()->SetSize({13, 1, 1});
       },
       {},
       {"enter Post"}},
      {"a resting collider's centre moved into it",
       [](gw::Run& run, GameObject&) {
         run.GetWorld().Find("Post")->GetComponent<BoxCollider>()->SetCenter({-6, 0, 0});
       },
       {"enter Post"}},
      {"the crate's layer made to ignore the trigger's",
       [](gw::Run& run, GameObject&) {
         Physics::IgnoreLayerCollision(run.GetWorld(), 0, 3, true);
         run.GetWorld().Find("Crate")->SetLayer(3);
       },
       {"exit Crate"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gw::Run run(OneStepPerFrame());
    GameObject& site = run.GetWorld().CreateGameObject("Site");
    GameObject& zone = MakeBox(run, "Zone", {0, 0, 0}, {2, 2, 2}, true, &site.GetTransform());
    ContactLog& log = zone.AddComponent<ContactLog>();
    MakeBox(run, "Post", {6, 0, 0});
    MakeBox(run, "Touching", {0, -1.2f, 0});
    MakeBody(MakeBox(run, "Crate", {0.5f, 0.5f, 0}, {0.4f, 0.4f, 0.4f}), true);
    run.Frames(10);
    ASSERT_EQ(log.Count("enter Crate"), 1);
    EXPECT_GE(log.Count("stay Crate"), 8) << "a resting pair keeps reporting stays";
    EXPECT_EQ(log.Count("enter Touching") + log.Count("stay Touching"), 0);
    log.lines.clear();
    c.act(run, zone);
    run.Frames(3);
    for (const std::string& line : c.expected) EXPECT_EQ(log.Count(line), 1) << line;
    for (const std::string& line : c.never) EXPECT_EQ(log.Count(line), 0) << line;
  }
}

// A query between steps skips the sync while nothing changed; it must still see every
// change made since the last one.
TEST(PhysicsSync, QueriesBetweenStepsSeeWhatChangedSinceTheLastSync) {
  gw::Run run(OneStepPerFrame());
  GameObject& post = MakeBox(run, "Post", {6, 0, 0});
  BoxCollider& box = *post.GetComponent<BoxCollider>();
  run.Frames(3);
  auto hitsPost = [&run] {
    RaycastHit hit;
    return Physics::Raycast(run.GetWorld(), {0, 10, 0}, {0, -1, 0}, hit, 20.0f) &&
           hit.collider->Name() == "Post";
  };
  EXPECT_FALSE(hitsPost());
  box.SetSize({13, 1, 1});
  EXPECT_TRUE(hitsPost()) << "grown by a setter";
  box.SetSize({1, 1, 1});
  EXPECT_FALSE(hitsPost()) << "shrunk again";
  box.SetCenter({-6, 0, 0});
  EXPECT_TRUE(hitsPost()) << "centre moved by a setter";
  box.SetCenter({0, 0, 0});
  EXPECT_FALSE(hitsPost());
  post.GetTransform().SetPosition({0, 0, 0});
  EXPECT_TRUE(hitsPost()) << "moved by its transform";
  box.SetIsTrigger(true);
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(run.GetWorld(), {0, 10, 0}, {0, -1, 0}, hit, 20.0f, ~0,
                                QueryTriggers::Ignore))
      << "turned into a trigger";
}

// A body's part, one level below it, while game code moves the body's parent every frame:
// the sync skips what a move cannot change, and must still follow every change that does.
TEST(PhysicsSync, PartsOfAMovingBodyFollowEveryChangeOfPlaceOrShape) {
  struct PartCase {
    const char* name;
    // May run frames of its own (`frames(n)`) between its changes.
    std::function<void(Transform& machine, Transform& body, GameObject& shell,
                       const std::function<void(int)>& frames)>
        act;
    float halfWidth;  // of the part along world x, checked when set
  };
  const std::vector<PartCase> cases = {
      {"only the body moves", [](Transform&, Transform&, GameObject&, const auto&) {}, 0.5f},
      {"the part moved on the body",
       [](Transform&, Transform&, GameObject& shell, const auto&) {
         shell.GetTransform().SetLocalPosition({-2, 0, 1});
       },
       0.5f},
      {"the part's centre moved",
       [](Transform&, Transform&, GameObject& shell, const auto&) {
         shell.GetComponent<BoxCollider>()->SetCenter({0, 0, -1.5f});
       },
       0.5f},
      {"a parent of the body scaled",
       [](Transform& machine, Transform&, GameObject&, const auto&) {
         machine.SetLocalScale({2, 2, 2});
       },
       1.0f},
      {"the body turned below a parent scaled unevenly",
       [](Transform& machine, Transform& body, GameObject&, const auto& frames) {
         machine.SetLocalScale({2, 1, 1});
         frames(3);
         body.SetLocalEulerAngles({0, 90, 0});
       },
       0},
      {"the part moved to another object on the body",
       [](Transform&, Transform& body, GameObject& shell, const auto&) {
         Transform& arm =
             body.GetGameObject().GetWorld().CreateGameObject("Arm", &body).GetTransform();
         arm.SetLocalPosition({0, 0, 2});
         shell.GetTransform().SetParent(&arm, false);
       },
       0.5f},
  };
  for (const PartCase& c : cases) {
    SCOPED_TRACE(c.name);
    gw::Run run(OneStepPerFrame());
    World& world = run.GetWorld();
    Transform& machine = world.CreateGameObject("Machine").GetTransform();
    Transform& body = world.CreateGameObject("Body", &machine).GetTransform();
    MakeBody(body.GetGameObject(), true, false);
    GameObject& shell = MakeBox(run, "Shell", {}, {1, 1, 1}, false, &body);
    shell.GetTransform().SetLocalPosition({1.5f, 0, 0});
    float x = 0;
    const std::function<void(int)> frames = [&](int n) {
      for (int i = 0; i < n; ++i) {
        machine.SetPosition({x += 0.1f, 0, 0});
        run.Frame();
      }
    };
    frames(5);
    c.act(machine, body, shell, frames);
    frames(3);
    const Vec3 centre =
        shell.GetTransform().TransformPoint(shell.GetComponent<BoxCollider>()->Center());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(run.GetWorld(), centre + Vec3(0, 10, 0), {0, -1, 0}, hit, 20.0f));
    EXPECT_EQ(hit.collider->Name(), "Shell");
    EXPECT_NEAR(hit.point.y, centre.y + 0.5f * shell.GetTransform().LossyScale().y, 1e-3f);
    if (c.halfWidth > 0) {
      EXPECT_TRUE(Physics::Raycast(run.GetWorld(), centre + Vec3(0.9f * c.halfWidth, 10, 0),
                                   {0, -1, 0}, 20.0f));
      EXPECT_FALSE(Physics::Raycast(run.GetWorld(), centre + Vec3(1.1f * c.halfWidth, 10, 0),
                                    {0, -1, 0}, 20.0f));
    }
  }
}

}  // namespace
}  // namespace gw::test
