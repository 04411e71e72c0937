// Fields of touching static trigger patches, as a farm level lays them: what rests makes no
// pairs, what moves across hears each patch once, and building or leaving thousands of them
// at once leaves nothing behind.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"

namespace gw::test {
namespace {

// Under `parent`, a side x side field of 1.2 m patches at a 1.2 m pitch (each touching its
// neighbours, and sunk 1 cm into the ground), from the origin along +x and +z. Every patch logs
// to `journal` when one is given.
std::vector<GameObject*> Field(Run& run, int side, Transform* parent, Lines* journal = nullptr) {
  std::vector<GameObject*> patches;
  for (int i = 0; i < side * side; ++i) {
    GameObject& patch = MakeBox(run, "Patch" + std::to_string(i),
                                {0.6f + 1.2f * (i % side), 0.19f, 0.6f + 1.2f * (i / side)},
                                {1.2f, 0.4f, 1.2f}, true, parent);
    if (journal) patch.AddComponent<ContactLog>().journal = journal;
    patches.push_back(&patch);
  }
  return patches;
}

GameObject& Ground(Run& run) { return MakeBox(run, "Ground", {0, -0.5f, 0}, {200, 1, 200}); }

// Lines of `journal` that name `who` (as the hearing side).
int Heard(const Lines& journal, const std::string& line) {
  int n = 0;
  for (const std::string& l : journal) n += l == line;
  return n;
}

// The lines of `journal` but the stays.
Lines Changes(const Lines& journal) {
  Lines out;
  for (const std::string& l : journal)
    if (l.find(": stay ") == std::string::npos) out.push_back(l);
  return out;
}

// A 2 x 0.4 m machine, 1 m wide along z, driven along row 2 of a field from x = -2 to x = 10.
struct Crossing {
  const char* name;
  std::function<void(GameObject& machine)> make;
  std::function<void(GameObject& machine, int frame)> drive;
};

TEST(PatchField, WhatCrossesATouchingFieldHearsEachPatchOnceAndRestingPatchesHearNothing) {
  const Crossing crossings[] = {
      {"a kinematic body moved by game code", [](GameObject& m) { MakeBody(m, true); },
       [](GameObject& m, int) {
         m.GetTransform().SetPosition(m.GetTransform().Position() + Vec3(0.1f, 0, 0));
       }},
      {"a dynamic body at a velocity",
       [](GameObject& m) {
         Rigidbody& rb = MakeBody(m, false, false);
         rb.constraints =
             RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
         rb.velocity = {5, 0, 0};
       },
       [](GameObject&, int) {}},
      {"a static collider moved by game code, with a pause on the field", [](GameObject&) {},
       [](GameObject& m, int frame) {
         if (frame < 40 || frame > 60)
           m.GetTransform().SetPosition(m.GetTransform().Position() + Vec3(0.1f, 0, 0));
       }},
  };
  for (const Crossing& c : crossings) {
    SCOPED_TRACE(c.name);
    Lines journal;  // outlives the run: its teardown still sends exits
    gw::Run run(OneStepPerFrame());
    Ground(run);
    const std::vector<GameObject*> patches = Field(run, 6, nullptr, &journal);
    GameObject& machine = MakeBox(run, "Machine", {-2, 0.5f, 3.0f}, {2, 0.4f, 0.8f});
    c.make(machine);
    run.Frames(5);
    EXPECT_TRUE(journal.empty()) << journal.front();
    EXPECT_EQ(run.Get<PhysicsWorld>().BroadphasePairCount(), 0u)
        << "resting patches pair neither with each other nor with the ground";
    for (int frame = 0; frame < 200 && machine.GetTransform().Position().x < 10; ++frame) {
      c.drive(machine, frame);
      run.Frame();
    }
    ASSERT_GT(machine.GetTransform().Position().x, 9.0f);
    run.Frames(3);
    for (int i = 0; i < 36; ++i) {
      const std::string name = "Patch" + std::to_string(i);
      const bool onRow = i / 6 == 2;
      EXPECT_EQ(Heard(journal, name + ": enter Machine"), onRow ? 1 : 0) << name;
      EXPECT_EQ(Heard(journal, name + ": exit Machine"), onRow ? 1 : 0) << name;
    }
    for (const std::string& line : journal)
      EXPECT_NE(line.find("Machine"), std::string::npos) << "only the machine is met: " << line;
  }
}

TEST(PatchField, APatchMovedOrSwitchedOnAgainStillMeetsWhatItShould) {
  Lines journal;
  gw::Run run(OneStepPerFrame());
  Ground(run);
  const std::vector<GameObject*> patches = Field(run, 3, nullptr, &journal);
  GameObject& crate = MakeBox(run, "Crate", {0.6f, 0.3f, 0.6f}, {0.3f, 0.3f, 0.3f});
  MakeBody(crate, true);
  run.Frames(3);
  EXPECT_EQ(Changes(journal), (Lines{"Patch0: enter Crate"}));
  journal.clear();

  // Switched off and on again with the crate resting in it.
  patches[0]->GetComponent<BoxCollider>()->SetEnabled(false);
  run.Frame();
  patches[0]->GetComponent<BoxCollider>()->SetEnabled(true);
  run.Frame();
  EXPECT_EQ(Changes(journal), (Lines{"Patch0: exit Crate", "Patch0: enter Crate"}));
  journal.clear();

  // Moved by game code onto its neighbour: from then on it meets resting things too.
  patches[8]->GetTransform().SetPosition({1.8f, 0.19f, 0.6f});
  run.Frames(2);
  for (const char* line : {"Patch8: enter Patch1", "Patch1: enter Patch8", "Patch8: enter Ground"})
    EXPECT_EQ(Heard(journal, line), 1) << line;
}

TEST(PatchField, ThousandsBuiltAndRemovedAtOnceLeaveNoPairsAndNothingBehind) {
  Lines journal;
  gw::Run run(OneStepPerFrame());
  PhysicsWorld& physics = run.Get<PhysicsWorld>();
  Ground(run);
  GameObject& crate = MakeBox(run, "Crate", {30.6f, 0.3f, 30.6f}, {0.3f, 0.3f, 0.3f});
  MakeBody(crate, true);
  crate.AddComponent<ContactLog>().journal = &journal;
  run.Frame();
  const size_t proxies = physics.BroadphaseProxyCount();

  // 3600 patches in one frame: every one is built and found (rays at both ends and the middle).
  GameObject& level = run.GetWorld().CreateGameObject("Level");
  Field(run, 60, &level.GetTransform());
  run.Frames(2);
  EXPECT_EQ(physics.BroadphaseProxyCount(), proxies + 3600);
  EXPECT_EQ(physics.ColliderCount(), 3602u);
  for (Vec3 at : {Vec3(0.6f, 5, 0.6f), Vec3(35.4f, 5, 20.0f), Vec3(71.4f, 5, 71.4f)}) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(run.GetWorld(), at, {0, -1, 0}, hit, 10.0f));
    EXPECT_EQ(hit.collider->Name().rfind("Patch", 0), 0u) << hit.collider->Name();
  }
  EXPECT_EQ(Changes(journal), (Lines{"Crate: enter Patch1525"}));
  EXPECT_LE(physics.BroadphasePairCount(), 2u) << "the crate's patch, and the ground below";

  // All removed in one frame: the crate hears its exit at once; the patches leave the
  // broadphase over the next frames, queries and the crate never meeting them again.
  journal.clear();
  run.GetWorld().DestroyImmediate(level);
  EXPECT_EQ(journal, (Lines{"Crate: exit Patch1525"}));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(run.GetWorld(), {35.4f, 5, 20.0f}, {0, -1, 0}, hit, 10.0f));
  EXPECT_EQ(hit.collider->Name(), "Ground");
  for (int i = 0; i < 10; ++i) {
    crate.GetTransform().SetPosition({0.6f + i, 0.3f, 0.6f});
    run.Frame();
  }
  EXPECT_EQ(Changes(journal), (Lines{"Crate: exit Patch1525"}));
  EXPECT_EQ(physics.ColliderCount(), 2u);
  EXPECT_EQ(physics.BroadphaseProxyCount(), proxies);
  EXPECT_EQ(physics.BroadphasePairCount(), 0u);
}

// A hidden level switched on around what already moves in it: a field of thousands is built
// in one go, one of a hundred a patch at a time, and each is met the same. The movers: a
// kinematic body, a dynamic body asleep on the ground (Bullet keeps those apart from what is
// awake), a trigger and a static collider that game code moved.
TEST(PatchField, AFieldBuiltInOneGoIsMetByWhatAlreadyMovesInIt) {
  const int sides[2] = {60, 10};
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(sides[k]);
    Lines journal;  // outlives the run
    gw::Run run(OneStepPerFrame());
    Ground(run);
    GameObject& level = run.GetWorld().CreateGameObject("Level");
    level.SetActive(false);
    Field(run, sides[k], &level.GetTransform());
    GameObject& crate = MakeBox(run, "Crate", {0.6f, 0.3f, 0.6f}, {0.3f, 0.3f, 0.3f});
    MakeBody(crate, true);
    GameObject& sleeper = MakeBox(run, "Sleeper", {3.0f, 0.25f, 3.0f}, {0.5f, 0.5f, 0.5f});
    Rigidbody& resting = MakeBody(sleeper, false);
    GameObject& sensor = MakeBox(run, "Sensor", {20, 0.3f, 20}, {0.3f, 0.3f, 0.3f}, true);
    GameObject& pusher = MakeBox(run, "Pusher", {20, 0.3f, 20}, {0.3f, 0.3f, 0.3f});
    for (GameObject* mover : {&crate, &sleeper, &sensor, &pusher})
      mover->AddComponent<ContactLog>().journal = &journal;
    run.Frame();
    sensor.GetTransform().SetPosition({5.4f, 0.3f, 0.6f});
    pusher.GetTransform().SetPosition({0.6f, 0.3f, 5.4f});
    for (int i = 0; i < 300 && !run.Get<PhysicsWorld>().IsSleeping(resting); ++i) run.Frame();
    ASSERT_TRUE(run.Get<PhysicsWorld>().IsSleeping(resting));
    journal.clear();
    level.SetActive(true);
    run.Frames(3);
    auto patch = [&](int x, int z) { return "Patch" + std::to_string(x + sides[k] * z); };
    EXPECT_EQ(Changes(journal),
              (Lines{"Crate: enter " + patch(0, 0), "Sleeper: enter " + patch(2, 2),
                     "Sensor: enter " + patch(4, 0), "Pusher: enter " + patch(0, 4)}));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(run.GetWorld(), {1.8f, 5, 1.8f}, {0, -1, 0}, hit, 10.0f));
    EXPECT_EQ(hit.collider->Name(), patch(1, 1));
  }
}

// A scene of 6400 touching patches unloaded, then a run that ends holding as many (run under
// the address sanitizer, this is where a pair, a manifold or an entry left behind would show).
TEST(PatchField, WorldsOfThousandsOfTouchingCollidersTearDown) {
  Lines journal;  // outlives the run
  gw::Run run(OneStepPerFrame());
  for (int round = 0; round < 2; ++round) {
    Ground(run);
    GameObject& level = run.GetWorld().CreateGameObject("Level");
    Field(run, 80, &level.GetTransform(), &journal);
    MakeBody(MakeBox(run, "Crate", {0.6f, 0.3f, 0.6f}, {0.3f, 0.3f, 0.3f}), true);
    run.Frames(2);
    ASSERT_EQ(Changes(journal), (Lines{"Patch0: enter Crate"}));
    journal.clear();
    if (round == 1) break;  // the run ends with them
    run.NotifySceneChanging();
    run.GetWorld().UnloadScene();
    MakeBox(run, "Other", {5, 0, 5});
    run.Frames(5);
    EXPECT_EQ(run.Get<PhysicsWorld>().BroadphaseProxyCount(), 1u);
    EXPECT_EQ(run.Get<PhysicsWorld>().ColliderCount(), 1u);
  }
}

// The field of a level that starts hidden, staged ahead or built when it is switched on.
struct HiddenLevel {
  Lines journal;
  gw::Run run{OneStepPerFrame()};
  GameObject& level = run.GetWorld().CreateGameObject("Level");
  std::vector<GameObject*> patches;
  GameObject& crate = MakeBox(run, "Crate", {3.0f, 0.3f, 0.6f}, {0.3f, 0.3f, 0.3f});

  explicit HiddenLevel(bool staged) {
    Ground(run);
    MakeBody(crate, true);
    crate.AddComponent<ContactLog>().journal = &journal;
    level.SetActive(false);
    patches = Field(run, 20, &level.GetTransform());
    run.Frame();
    if (staged) Physics::StageHidden(level);
  }
  // Frames until staged, then the level's start (one patch moved and one destroyed while
  // hidden), and the crate driven along row 0.
  void Play() {
    for (int i = 0; i < 20 && !Physics::HiddenStaged(run.GetWorld()); ++i) run.Frame();
    EXPECT_TRUE(journal.empty()) << "a hidden level is met by nothing";
    EXPECT_FALSE(Physics::Raycast(run.GetWorld(), {0.6f, 5, 6.6f}, {0, -1, 0}, 4.8f))
        << "nor seen by queries";
    patches[1]->GetTransform().SetPosition({5.4f, 0.19f, 0.6f});  // onto patch 4's place
    run.GetWorld().DestroyImmediate(*patches[2]);
    run.Frame();
    level.SetActive(true);
    for (int i = 0; i < 30; ++i) {
      run.Frame();
      crate.GetTransform().SetPosition(crate.GetTransform().Position() + Vec3(0.2f, 0, 0));
    }
  }
};

TEST(PatchField, AHiddenLevelStagedAheadStartsAsOneBuiltWhenItIsSwitchedOn) {
  HiddenLevel now(false);
  now.Play();
  EXPECT_EQ(Heard(now.journal, "Crate: enter Patch1"), 1);
  EXPECT_EQ(Heard(now.journal, "Crate: enter Patch2"), 0);
  EXPECT_EQ(Heard(now.journal, "Crate: enter Patch6"), 1);
  HiddenLevel ahead(true);
  EXPECT_FALSE(Physics::HiddenStaged(ahead.run.GetWorld()));
  ahead.Play();
  EXPECT_TRUE(Physics::HiddenStaged(ahead.run.GetWorld()));
  EXPECT_EQ(ahead.journal, now.journal);
  EXPECT_EQ(ahead.run.Get<PhysicsWorld>().BroadphaseProxyCount(),
            now.run.Get<PhysicsWorld>().BroadphaseProxyCount());
}

TEST(PatchField, AStagedHiddenLevelLeftUnopenedLeavesNothing) {
  HiddenLevel s(true);
  PhysicsWorld& physics = s.run.Get<PhysicsWorld>();
  for (int i = 0; i < 5; ++i) s.run.Frame();
  EXPECT_GE(physics.BroadphaseProxyCount(), 400u);
  // Destroyed while hidden: its staged colliders go over the next frames.
  s.run.GetWorld().DestroyImmediate(s.level);
  for (int i = 0; i < 5; ++i) s.run.Frame();
  EXPECT_EQ(physics.BroadphaseProxyCount(), 2u);
  // Staged again in a new level, then the scene changes before it starts.
  GameObject& next = s.run.GetWorld().CreateGameObject("Next");
  next.SetActive(false);
  Field(s.run, 10, &next.GetTransform());
  Physics::StageHidden(next);
  s.run.Frames(2);
  EXPECT_GE(physics.BroadphaseProxyCount(), 100u);
  s.run.NotifySceneChanging();
  s.run.GetWorld().UnloadScene();
  s.run.Frames(2);
  EXPECT_EQ(physics.BroadphaseProxyCount(), 0u);
  EXPECT_TRUE(Physics::HiddenStaged(s.run.GetWorld()));
}

}  // namespace
}  // namespace gw::test
