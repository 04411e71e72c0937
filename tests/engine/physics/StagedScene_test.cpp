// A scene opened by a background load has its colliders built into the physics world while
// it loads: they meet nothing of the open scene and no query before it opens, and its first
// step hears the same contacts, in the same order, as after a blocking load.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"

namespace gw::test {
namespace {

namespace fs = std::filesystem;

// A: a kept kinematic box and a static one that goes with the scene. B: a ground, two triggers
// on it and on each other (which rest, so they meet neither), a kinematic crate in both, a
// ball resting on the ground, a trigger on the kept box and one where the old box was, and one
// on its own.
constexpr const char* kSceneA = R"(objects:
  - name: Keeper
    keep: true
    position: [10, 0, 0]
    components: [{type: BoxCollider}, {type: Rigidbody, isKinematic: true}]
  - name: Old
    position: [20, 0, 0]
    components: [{type: BoxCollider}]
)";
constexpr const char* kSceneB = R"(objects:
  - name: Ground
    position: [0, -0.5, 0]
    components: [{type: BoxCollider, size: [10, 1, 10]}]
  - name: Zone
    position: [0, 0.25, 0]
    components: [{type: BoxCollider, isTrigger: true, size: [2, 1, 2]}]
  - name: Ring
    position: [1.5, 0.25, 0]
    components: [{type: BoxCollider, isTrigger: true, size: [2, 1, 2]}]
  - name: Crate
    position: [0.6, 0.3, 0]
    components:
      - {type: Rigidbody, isKinematic: true}
      - {type: BoxCollider, size: [0.5, 0.5, 0.5]}
  - name: Ball
    position: [-3, 0.24, 0]
    components:
      - {type: Rigidbody}
      - {type: SphereCollider, radius: 0.25}
  - name: NearKeeper
    position: [10, 0, 0]
    components: [{type: BoxCollider, isTrigger: true}]
  - name: NearOld
    position: [20, 0, 0]
    components: [{type: BoxCollider, isTrigger: true}]
  - name: Far
    position: [-30, 0, 0]
    components: [{type: BoxCollider, isTrigger: true}]
)";

class StagedScene : public testing::Test {
 protected:
  void SetUp() override {
    const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    dir_ = fs::temp_directory_path() / ("gw-staged-" + std::to_string(::getpid()) + "-" + name);
    fs::create_directories(dir_ / "scenes");
    std::ofstream(dir_ / "scenes" / "catalog.yaml")
        << "first: A\nscenes:\n  A: a.yaml\n  B: b.yaml\n";
    std::ofstream(dir_ / "scenes" / "a.yaml") << kSceneA;
    std::ofstream(dir_ / "scenes" / "b.yaml") << kSceneB;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Every object of the open scene writes its contacts to `journal` from now on.
  static void Listen(gw::Run& run, Lines& journal) {
    for (const char* name : {"Keeper", "Old", "Ground", "Zone", "Ring", "Crate", "Ball",
                             "NearKeeper", "NearOld", "Far"})
      if (GameObject* go = run.GetWorld().Find(name))
        go->AddComponent<ContactLog>().journal = &journal;
  }
  // Frames until a background load of B is ready to open (activation held).
  static std::shared_ptr<AsyncLoad> StageB(gw::Run& run) {
    auto op = run.Get<SceneManager>().LoadSceneAsync("B");
    op->allowSceneActivation = false;
    for (int i = 0; i < 200 && op->Progress() < 0.9f; ++i) run.Frame();
    run.Frames(10);  // prepared, and asleep for several steps
    return op;
  }
  // The contacts of B's first step after opening it in the background or blocking.
  Lines FirstStepOfB(bool background) {
    Lines journal;  // outlives the run, whose teardown still sends exits
    gw::Run run(OneStepPerFrame());
    SceneManager& scenes = run.Get<SceneManager>();
    EXPECT_TRUE(scenes.Open(dir_));
    EXPECT_TRUE(scenes.LoadSceneNow("A"));
    run.Frames(3);
    if (background) {
      auto op = StageB(run);
      op->allowSceneActivation = true;
      for (int i = 0; i < 10 && !op->IsDone(); ++i) run.Frame();
      EXPECT_TRUE(op->IsDone() && !op->Failed());
    } else {
      scenes.LoadScene("B");
      run.Frame();
    }
    EXPECT_EQ(scenes.ActiveSceneName(), "B");
    Listen(run, journal);
    run.Frame();
    return Lines(journal);
  }

  fs::path dir_;
};

TEST_F(StagedScene, FirstStepHearsWhatABlockingLoadHears) {
  const Lines blocking = FirstStepOfB(false);
  for (const char* line : {"Zone: enter Crate", "Ring: enter Crate", "Ball: collide Ground",
                           "NearKeeper: enter Keeper", "Keeper: enter NearKeeper"})
    EXPECT_NE(std::find(blocking.begin(), blocking.end(), line), blocking.end()) << line;
  for (const std::string& line : blocking)
    EXPECT_TRUE(line.find("Far") == std::string::npos &&
                line.find("NearOld") == std::string::npos && line != "Zone: enter Ground" &&
                line != "Ring: enter Zone")
        << line;
  EXPECT_EQ(FirstStepOfB(true), blocking) << "the same messages in the same order";
}

TEST_F(StagedScene, StagedCollidersMeetNothingOpenAndADroppedLoadLeavesNothing) {
  Lines journal, first;  // outlive the run, whose teardown still sends exits
  gw::Run run(OneStepPerFrame());
  SceneManager& scenes = run.Get<SceneManager>();
  ASSERT_TRUE(scenes.Open(dir_));
  ASSERT_TRUE(scenes.LoadSceneNow("A"));
  Listen(run, journal);
  auto op = StageB(run);
  EXPECT_EQ(scenes.ActiveSceneName(), "A");
  EXPECT_TRUE(journal.empty()) << journal.front();
  EXPECT_FALSE(Physics::Raycast(run.GetWorld(), {0, 5, 0}, {0, -1, 0}, 10.0f))
      << "queries do not see them";
  EXPECT_EQ(run.Get<PhysicsWorld>().ColliderCount(), 2u);

  // A blocking load wins over the staged one, which leaves nothing; staged again, it opens
  // as it would have.
  scenes.LoadScene("A");
  run.Frame();
  EXPECT_TRUE(op->Failed());
  run.Frames(3);
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(Physics::Raycast(run.GetWorld(), {0, 5, 0}, {0, -1, 0}, 10.0f));
  auto again = StageB(run);
  again->allowSceneActivation = true;
  run.Frame();
  ASSERT_EQ(scenes.ActiveSceneName(), "B");
  Listen(run, first);
  run.Frame();
  EXPECT_NE(std::find(first.begin(), first.end(), "Ring: enter Crate"), first.end());
  EXPECT_TRUE(Physics::Raycast(run.GetWorld(), {0, 5, 0}, {0, -1, 0}, 10.0f))
      << "the ground, once open";
}

}  // namespace
}  // namespace gw::test
