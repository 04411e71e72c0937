// World poses are cached: after any change to a transform or one above it, what is read must
// be what the local poses compose to, and the pose version must tell what moved.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Run.h"

namespace gw {
namespace {

// The world pose from the local poses, walking up every time (no cache).
struct Reference {
  Vec3 position;
  Quat rotation;
  Vec3 scale;
};
Reference Walk(const Transform& t) {
  Reference r{t.LocalPosition(), t.LocalRotation(), t.LocalScale()};
  for (const Transform* p = t.Parent(); p; p = p->Parent()) {
    r.position = p->LocalRotation() * (p->LocalScale() * r.position) + p->LocalPosition();
    r.rotation = glm::normalize(p->LocalRotation() * r.rotation);
    r.scale = p->LocalScale() * r.scale;
  }
  return r;
}

void ExpectMatches(const Transform& t, const std::string& step) {
  const Reference r = Walk(t);
  const std::string what = step + ": " + t.GetGameObject().Name();
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(t.Position()[i], r.position[i], 1e-4f) << what;
    EXPECT_NEAR(t.LossyScale()[i], r.scale[i], 1e-5f) << what;
    EXPECT_NEAR(t.LocalToWorld()[3][i], r.position[i], 1e-4f) << what;
  }
  EXPECT_NEAR(std::abs(glm::dot(t.Rotation(), r.rotation)), 1.0f, 1e-5f) << what;
  const Vec3 p{0.3f, -1.2f, 2.0f};
  const Vec3 expected = Walk(t).rotation * (r.scale * p) + r.position;
  // Uniform scales below, so the composed map is exactly rotation, scale, translation.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(t.TransformPoint(p)[i], expected[i], 1e-4f) << what;
}

TEST(Transform, CachedWorldPosesFollowEveryChangeAboveThem) {
  gw::Run run;
  World& w = run.GetWorld();
  Transform& a = w.CreateGameObject("A").GetTransform();
  Transform& b = w.CreateGameObject("B", &a).GetTransform();
  Transform& c = w.CreateGameObject("C", &b).GetTransform();
  Transform& d = w.CreateGameObject("D", &c).GetTransform();
  Transform& other = w.CreateGameObject("Other").GetTransform();
  b.SetLocalPosition({0, 1, 0});
  c.SetLocalPosition({0, 0, 2});
  d.SetLocalPosition({1, 0, 0});
  std::vector<Transform*> all{&a, &b, &c, &d, &other};
  for (Transform* t : all) (void)t->Position();  // every cache filled

  struct Step {
    const char* name;
    std::function<void()> change;
  };
  const std::vector<Step> steps = {
      {"root moved",
       [&] {
         a.SetPosition({5, 0, -3});
       }},
      {"root turned",
       [&] {
         a.SetLocalRotation(FromEuler({0, 90, 0}));
       }},
      {"root scaled",
       [&] {
         a.SetLocalScale({2, 2, 2});
       }},
      {"middle turned in world space",
       [&] {
         b.Rotate({1, 0, 0}, 30, Space::World);
       }},
      {"middle translated",
       [&] {
         b.Translate({0, 0, 1});
       }},
      {"leaf's parent euler set",
       [&] {
         c.SetLocalEulerAngles({10, 20, 30});
       }},
      {"re-parented keeping the world pose", [&] { c.SetParent(&other); }},
      {"new parent moved",
       [&] {
         other.SetPosition({-4, 2, 0});
       }},
      {"re-parented keeping the local pose", [&] { c.SetParent(&a, false); }},
      {"to the roots", [&] { d.SetParent(nullptr); }},
      {"back under a deep parent", [&] { d.SetParent(&c); }},
      {"rotated around a point",
       [&] {
         a.RotateAround({1, 1, 1}, {0, 1, 0}, 45);
       }},
      {"looked at",
       [&] {
         c.LookAt({10, 0, 10});
       }},
      {"world pose set below a scaled parent",
       [&] {
         d.SetPositionAndRotation({1, 2, 3}, FromEuler({0, 45, 0}));
       }},
  };
  for (const Step& s : steps) {
    s.change();
    for (Transform* t : all) ExpectMatches(*t, s.name);
  }

  // A copy starts from the original's local poses.
  GameObject& copy = w.Instantiate(c.GetGameObject(), {7, 0, 7}, QuatIdentity, &other);
  ExpectMatches(copy.GetTransform(), "instantiated");
  ExpectMatches(*copy.GetTransform().GetChild(0), "instantiated child");
  // Destroying a parent's other child or the parent itself leaves no stale pose behind.
  w.DestroyImmediate(b.GetGameObject());
  ExpectMatches(other, "after destroy");
}

TEST(Transform, PoseVersionChangesBelowWhatMovedOnly) {
  gw::Run run;
  World& w = run.GetWorld();
  Transform& a = w.CreateGameObject("A").GetTransform();
  Transform& b = w.CreateGameObject("B", &a).GetTransform();
  Transform& c = w.CreateGameObject("C", &b).GetTransform();
  Transform& sibling = w.CreateGameObject("Sibling", &a).GetTransform();
  Transform& other = w.CreateGameObject("Other").GetTransform();
  auto versions = [&] {
    std::vector<uint32_t> v;
    for (Transform* t : {&a, &b, &c, &sibling, &other}) {
      (void)t->Position();  // a reader takes the pose, as the physics sync does
      v.push_back(t->PoseVersion());
    }
    return v;
  };
  std::vector<uint32_t> before = versions();
  EXPECT_EQ(versions(), before) << "reading changes nothing";

  b.SetLocalPosition({0, 1, 0});
  std::vector<uint32_t> after = versions();
  EXPECT_EQ(after[0], before[0]);
  EXPECT_NE(after[1], before[1]);
  EXPECT_NE(after[2], before[2]) << "a child of what moved";
  EXPECT_EQ(after[3], before[3]) << "a sibling did not move";
  EXPECT_EQ(after[4], before[4]);

  // Two changes without a read in between still read as a change afterwards.
  before = after;
  a.SetLocalPosition({1, 0, 0});
  a.SetLocalPosition({2, 0, 0});
  after = versions();
  for (int i = 0; i < 4; ++i) EXPECT_NE(after[i], before[i]) << i;
  EXPECT_EQ(after[4], before[4]);

  // Moving to another parent is a change even where the world pose is kept.
  before = after;
  c.SetParent(&other);
  after = versions();
  EXPECT_NE(after[2], before[2]);
  EXPECT_EQ(after[4], before[4]);
}

// What the physics sync keys a part's place and shape on: a transform's own writes, any
// change of scale, and whether every scale up to the root is even.
TEST(Transform, LocalAndScaleVersionsFollowOwnWritesAndScales) {
  gw::Run run;
  World& w = run.GetWorld();
  Transform& a = w.CreateGameObject("A").GetTransform();
  Transform& b = w.CreateGameObject("B", &a).GetTransform();
  struct Write {
    const char* name;
    std::function<void()> write;
    bool bChanges, scaleChanges;
  };
  const std::vector<Write> writes = {
      {"parent moved",
       [&] {
         a.SetLocalPosition({1, 0, 0});
       },
       false, false},
      {"parent moved again unread",
       [&] {
         a.SetPosition({2, 0, 0});
       },
       false, false},
      {"moved",
       [&] {
         b.SetLocalPosition({0, 1, 0});
       },
       true, false},
      {"moved again unread",
       [&] {
         b.SetPosition({0, 2, 0});
       },
       true, false},
      {"turned", [&] { b.SetRotation(AngleAxis(30, vec3::Up)); }, true, false},
      {"scaled",
       [&] {
         b.SetLocalScale({2, 2, 2});
       },
       true, true},
      {"scaled to the same",
       [&] {
         b.SetLocalScale({2, 2, 2});
       },
       true, false},
      {"parent scaled",
       [&] {
         a.SetLocalScale({3, 3, 3});
       },
       false, true},
      {"moved to the roots keeping its pose", [&] { b.SetParent(nullptr); }, true, true},
  };
  for (const Write& c : writes) {
    SCOPED_TRACE(c.name);
    const uint32_t local = b.LocalVersion(), scale = b.ScaleVersion();
    c.write();
    EXPECT_EQ(b.LocalVersion() != local, c.bChanges);
    EXPECT_EQ(b.ScaleVersion() != scale, c.scaleChanges);
  }

  b.SetParent(&a, false);
  EXPECT_TRUE(b.UniformlyScaled());
  a.SetLocalScale({2, 1, 1});
  EXPECT_FALSE(b.UniformlyScaled()) << "below an uneven scale";
  a.SetLocalScale({1, 1, 1});
  b.SetLocalScale({1, 1, 2});
  EXPECT_FALSE(b.UniformlyScaled());
  EXPECT_TRUE(a.UniformlyScaled());
}

TEST(Transform, WorldPositionSetBelowScaledParentsLandsWhereAsked) {
  struct Case {
    const char* name;
    Vec3 parentScale;
    bool flat;  // the parent's y scale is 0: only x and z can be reached
  };
  const Case cases[] = {{"uniform", {2, 2, 2}, false},
                        {"non-uniform", {0.5f, 3, 1.5f}, false},
                        {"flat", {1, 0, 1}, true}};
  for (const Case& c : cases) {
    gw::Run run;
    World& w = run.GetWorld();
    Transform& root = w.CreateGameObject("Root").GetTransform();
    Transform& parent = w.CreateGameObject("Parent", &root).GetTransform();
    Transform& child = w.CreateGameObject("Child", &parent).GetTransform();
    root.SetPosition({3, -1, 2});
    root.SetLocalRotation(FromEuler({0, 30, 0}));
    parent.SetLocalPosition({1, 2, 0});
    parent.SetLocalScale(c.parentScale);
    if (!c.flat) parent.SetLocalRotation(FromEuler({20, 0, 10}));
    const Vec3 asked{4, 5, -6};
    child.SetPosition(asked);
    const Vec3 got = child.Position();
    for (int i = 0; i < 3; ++i) {
      EXPECT_FALSE(std::isnan(child.LocalPosition()[i])) << c.name;
      if (c.flat && i == 1) continue;
      EXPECT_NEAR(got[i], asked[i], 1e-4f) << c.name << " axis " << i;
    }
  }
}

}  // namespace
}  // namespace gw
