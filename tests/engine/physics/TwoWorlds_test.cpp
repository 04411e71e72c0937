// Two runs in one process, as two tests or a game and its tool would hold them: what one
// world does to its objects leaves the other's change counters, its transforms' pose versions
// (what the window's static batches key on) and its physics sync alone.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"

namespace gw::test {
namespace {

// A parent with a box under it, a free box and a body with a part: what each world holds.
struct Yard {
  explicit Yard(Run& run) : run(run) {
    GameObject& shed = run.GetWorld().CreateGameObject("Shed");
    MakeBox(run, "Crate", {0, 0, 3}, {1, 1, 1}, false, &shed.GetTransform());
    MakeBox(run, "Rock", {4, 0, 0});
    GameObject& cart = MakeBox(run, "Cart", {-4, 0, 0});
    MakeBody(cart, true, false);
  }
  std::vector<uint32_t> PoseVersions() const {
    std::vector<uint32_t> out;
    for (const char* path : {"Shed", "Shed/Crate", "Rock", "Cart"})
      out.push_back(run.GetWorld().FindPath(path)->GetTransform().PoseVersion());
    return out;
  }
  GameObject& Find(const char* path) const { return *run.GetWorld().FindPath(path); }
  Run& run;
};

struct Counters {
  uint32_t hierarchy, scale, layer;
  explicit Counters(const World& w)
      : hierarchy(w.HierarchyVersion()), scale(w.ScaleVersion()), layer(w.LayerVersion()) {}
  bool operator==(const Counters&) const = default;
};

TEST(TwoWorlds, ChangesInOneLeaveTheOthersCountersPosesAndPhysicsSyncAlone) {
  gw::Run a(OneStepPerFrame());
  Yard here(a);
  gw::Run b(OneStepPerFrame());  // made last: the process's "current" run
  Yard there(b);
  // Each world's colliders are its own physics world's, whichever run was made last.
  EXPECT_EQ(a.Get<PhysicsWorld>().ColliderCount(), 3u);
  EXPECT_EQ(b.Get<PhysicsWorld>().ColliderCount(), 3u);
  a.Frames(3);
  b.Frames(3);  // built, met, asleep: a step of b reads none of its colliders
  ASSERT_EQ(b.Get<PhysicsWorld>().LastStep().collidersSynced, 0);

  struct Change {
    const char* name;
    std::function<void()> apply;
    bool hierarchy, scale, layer;  // which of a's counters move
  };
  const std::vector<Change> changes = {
      {"a box moved",
       [&] {
         here.Find("Rock").GetTransform().SetPosition({5, 0, 0});
       },
       false, false, false},
      {"a parent moved",
       [&] {
         here.Find("Shed").GetTransform().SetLocalPosition({0, 1, 0});
       },
       false, false, false},
      {"a box re-parented",
       [&] { here.Find("Rock").GetTransform().SetParent(&here.Find("Cart").GetTransform()); }, true,
       true, false},
      {"a box moved back to the roots keeping its pose",
       [&] { here.Find("Cart/Rock").GetTransform().SetParent(nullptr); }, true, true, false},
      {"a parent scaled",
       [&] {
         here.Find("Shed").GetTransform().SetLocalScale({2, 1, 2});
       },
       false, true, false},
      {"a layer changed", [&] { here.Find("Cart").SetLayer(5); }, false, false, true},
      {"a copy made", [&] { a.GetWorld().Instantiate(here.Find("Shed")); }, true, true, false},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    const Counters beforeA(a.GetWorld()), beforeB(b.GetWorld());
    const std::vector<uint32_t> posesB = there.PoseVersions();
    c.apply();
    const Counters afterA(a.GetWorld());
    EXPECT_EQ(afterA.hierarchy != beforeA.hierarchy, c.hierarchy);
    EXPECT_EQ(afterA.scale != beforeA.scale, c.scale);
    EXPECT_EQ(afterA.layer != beforeA.layer, c.layer);
    a.Frame();
    EXPECT_GT(a.Get<PhysicsWorld>().LastStep().collidersSynced, 0) << "a looked at what moved";
    b.Frame();
    EXPECT_EQ(Counters(b.GetWorld()), beforeB);
    EXPECT_EQ(there.PoseVersions(), posesB);
    EXPECT_EQ(b.Get<PhysicsWorld>().LastStep().collidersSynced, 0);
    a.Frames(2);  // a's moved colliders settle
  }
}

}  // namespace
}  // namespace gw::test
