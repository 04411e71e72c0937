// The load counters: a scoop fills the bucket, the target counts each load once, the heap
// shows 3.5 s later, and the level ends at the count; the bed joystick eases the bed.

#include "game/jobs/LoadCounter.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/vehicle/Joystick.h"
#include "game/app/PrefsKeys.h"
#include "game/app/SavedProgress.h"
#include "game/jobs/JobFixture.h"
#include "game/machines/ExcavatorControlls.h"

namespace gw::test {
namespace {

class Loads : public JobTest {
 public:
  GameObject& bucket = Volume("Bucket", 0);
  GameObject& pile = Box("Pile", "GravelStones");
  GameObject& sand = Box("SandPile", "Sand");
  GameObject& target = Box("Target", "DumperBack");
  GameObject& fill = Empty("Fill", false);
  GameObject& dust = Empty("Dust", false);
  ExcavatorControllsDigging& stick = Empty("Stick").AddComponent<ExcavatorControllsDigging>();
  std::vector<GameObject*> arrows, heaps, sandHeaps;

  Digging& AddDigging(int lesson) {
    SavedProgress(R()).SetInt(keys::SelectedExcTrainingLevel, lesson);
    AddController<FakeLessonController>();
    auto& d = bucket.AddComponent<Digging>();
    d.ExCD = &stick;
    d.gravelFillObj = &fill;
    d.particleForGravel = &dust;
    d.gravelObjFor_L5 = &pile;
    pile.GetTransform().SetLocalScale({10, 1, 1});
    for (int i = 0; i < 3; ++i) {
      arrows.push_back(&Empty("Arrow" + std::to_string(i), false));
      heaps.push_back(&Empty("Heap" + std::to_string(i), false));
      sandHeaps.push_back(&Empty("SandHeap" + std::to_string(i), false));
      d.arrowsFor_L5.push_back(arrows.back());
      d.gravelStonesFor_L5.push_back(heaps.back());
      d.gravelStonesFor_L7.push_back(sandHeaps.back());
    }
    Frames(1);
    return d;
  }
  // The bucket curled up into the pile (or tipped at its dump stop over the target).
  void Scoop(GameObject& from) {
    stick.handX = 300;
    Enter(bucket, from);
    Exit(bucket, from);
  }
  void DumpOver(int steps = 1) {
    stick.handX = LoadCounter::kDumpAngle;
    Enter(bucket, target);
    for (int i = 0; i < steps; ++i) {
      Stay(bucket, target);
      Frames(1);
    }
    Exit(bucket, target);
  }
  int Shown(const std::vector<GameObject*>& list) {
    int n = 0;
    for (GameObject* g : list) n += g->ActiveSelf();
    return n;
  }
  int CompleteScreens() {
    return Heard().Count("ExcavatorTrainingSceneHandler.ShowLevelCompleteScreen");
  }
};

TEST_F(Loads, ThreeGravelLoadsShrinkThePileShowEachArrowAndHeapAndCompleteAtTheThird) {
  auto& digging = AddDigging(4);
  for (int load = 1; load <= 3; ++load) {
    SCOPED_TRACE(load);
    Scoop(pile);
    EXPECT_TRUE(fill.ActiveSelf());
    EXPECT_FLOAT_EQ(pile.GetTransform().LocalScale().x, 10 - 2.f * load);
    EXPECT_EQ(Shown(arrows), load);
    EXPECT_TRUE(arrows[load - 1]->ActiveSelf());
    EXPECT_EQ(Heard().LastText(), "Now Drop This Towards The Arrow Shown.");
    Scoop(pile);  // a full bucket dipping again takes no more
    EXPECT_FLOAT_EQ(pile.GetTransform().LocalScale().x, 10 - 2.f * load);
    DumpOver();
    EXPECT_EQ(digging.gravelFillCount, load < 3 ? load : 4);
    EXPECT_TRUE(dust.ActiveSelf());
    if (load < 3) {
      EXPECT_EQ(CompleteScreens(), 0);
      Play(3.4);
      EXPECT_EQ(Shown(heaps), load - 1);
      Play(0.2);
      EXPECT_EQ(Shown(heaps), load);
      EXPECT_FALSE(fill.ActiveSelf());
      EXPECT_FALSE(dust.ActiveSelf());
      EXPECT_EQ(Heard().LastText(), "Now Carefully Drive Back The Excavator And Dig Again.");
    }
  }
  // The third drop completes at once, in slowed time; its heap follows 3.5 s of game time on.
  EXPECT_EQ(CompleteScreens(), 1);
  EXPECT_FLOAT_EQ(TimeScale(), 0.01f);
  EXPECT_EQ(Shown(heaps), 2);
  Play(340);
  EXPECT_EQ(Shown(heaps), 2);
  Play(20);
  EXPECT_EQ(Shown(heaps), 3);
  EXPECT_EQ(CompleteScreens(), 1);
  EXPECT_EQ(Shown(sandHeaps), 0);
}

TEST_F(Loads, ALoadHeldOverTheTargetIsCountedOnce) {
  auto& digging = AddDigging(4);
  Scoop(pile);
  DumpOver(400);  // 8 s over the target: emptied after 3.5 s, nothing left to count
  EXPECT_EQ(digging.gravelFillCount, 1);
  EXPECT_EQ(Shown(heaps), 1);
  EXPECT_TRUE(digging.once);
}

// What does not make a load: a bucket not curled past 270 at the pile (dust only), a bucket
// not exactly at its dump stop over the target, an empty bucket at the target.
TEST_F(Loads, OnlyACurledScoopAndADumpAtTheStopCount) {
  auto& digging = AddDigging(4);
  DumpOver(5);
  EXPECT_EQ(digging.gravelFillCount, 0);
  stick.handX = 270;
  Enter(bucket, pile);
  EXPECT_TRUE(dust.ActiveSelf());
  EXPECT_FALSE(fill.ActiveSelf());
  Exit(bucket, pile);
  EXPECT_FALSE(dust.ActiveSelf());
  Scoop(pile);
  for (float angle : {279.f, 280.5f, 0.f}) {
    stick.handX = angle;
    Enter(bucket, target);
    Stay(bucket, target);
    Exit(bucket, target);
  }
  EXPECT_EQ(digging.gravelFillCount, 0);
  EXPECT_TRUE(fill.ActiveSelf()) << "the bucket stays full";
}

TEST_F(Loads, SandGoesIntoTheTruckWithoutTouchingTheGravelPileOrItsArrows) {
  AddDigging(6);
  for (int load = 1; load <= 3; ++load) {
    Scoop(sand);
    EXPECT_EQ(Heard().LastText(), "Now Drop This In The Dump Truck.");
    DumpOver();
    Play(3.6);
  }
  EXPECT_FLOAT_EQ(pile.GetTransform().LocalScale().x, 10);
  EXPECT_EQ(Shown(arrows), 0);
  EXPECT_EQ(Shown(heaps), 0);
  EXPECT_EQ(CompleteScreens(), 1);
  EXPECT_EQ(Heard().Count("showObjective: Pick The Sand Again."), 2);
  EXPECT_EQ(Shown(sandHeaps), 2) << "the third follows in slowed time";
}

TEST_F(Loads, UnloadingEndsTheLessonThreeSecondsAfterTheCountBeforeItsHeapShows) {
  AddController<FakeTruckController>();
  GameObject& zone = Volume("UnloadingZone", 0);
  GameObject& heap = Empty("Heap", false);
  auto& unloading = zone.AddComponent<Unloading>();
  unloading.gravelFillObj = &fill;
  unloading.particleForGravel = &dust;
  unloading.gravelStones = {&heap};
  fill.SetActive(true);
  Frames(1);
  Enter(zone, target);
  Stay(zone, target);
  Frames(1);
  EXPECT_EQ(unloading.gravelFillCount, 2) << "one load: counted and done";
  EXPECT_TRUE(dust.ActiveSelf());
  Play(2.9);
  EXPECT_EQ(Heard().Count("DumpTruckTrainingSceneHandler.LevelDidCompleted"), 0);
  Play(0.2);
  EXPECT_EQ(Heard().Count("DumpTruckTrainingSceneHandler.LevelDidCompleted"), 1);
  EXPECT_FALSE(heap.ActiveSelf());
  EXPECT_TRUE(fill.ActiveSelf());
  Play(0.5);
  EXPECT_TRUE(heap.ActiveSelf());
  EXPECT_FALSE(fill.ActiveSelf());
  EXPECT_EQ(Heard().LastText(), "Well Done !!!");
  Exit(zone, target);
  EXPECT_FALSE(dust.ActiveSelf());
}

TEST_F(Loads, TheBedEasesTowardsItsPoseAsFastAtATouchAsAtFullTilt) {
  Quat raisedPoses[2];
  const float inputs[2] = {0.1f, 1};
  for (int i = 0; i < 2; ++i) {
    GameObject& truck = Empty("Truck" + std::to_string(i));
    GameObject& bed = Empty("Bed", true, &truck.GetTransform());
    GameObject& up = Empty("Up", true, &truck.GetTransform());
    GameObject& down = Empty("Down", true, &truck.GetTransform());
    up.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(-50.f), Vec3{1, 0, 0}));
    auto& stick = truck.AddComponent<Joystick>();
    auto& handler = truck.AddComponent<TruckBackHandler>();
    handler.TruckBBackObj = &bed;
    handler.BackUpperLimit = &up;
    handler.BackLowerLimit = &down;
    Frames(1);
    stick.SetAxis("Vertical", inputs[i]);
    Play(1);
    raisedPoses[i] = bed.GetTransform().LocalRotation();
    const float angle = glm::degrees(glm::angle(raisedPoses[i]));
    EXPECT_GT(angle, 15) << inputs[i];
    EXPECT_LT(angle, 25) << "about 39 % of the way in a second";
    stick.SetAxis("Vertical", -1);
    Play(20);
    EXPECT_LT(glm::degrees(glm::angle(bed.GetTransform().LocalRotation())), 0.1f);
  }
  EXPECT_NEAR(glm::dot(raisedPoses[0], raisedPoses[1]), 1, 1e-6);
}

// ---- the task-level twins -----------------------------------------------------------------

class TaskLoads : public Loads {
 public:
  FakeTaskController& controller = AddController<FakeTaskController>();
  std::vector<GameObject*> waiting;

  BulldozerLoading& AddLoader(int levelNo, int revealLevel = -1) {
    controller.levelNo = levelNo;
    auto& b = bucket.AddComponent<BulldozerLoading>();
    if (revealLevel >= 0) b.revealLevel = revealLevel;
    b.ExCD = &stick;
    b.gravelFillObj = &fill;
    for (int i = 0; i < 3; ++i) {
      arrows.push_back(&Empty("Arrow" + std::to_string(i), false));
      heaps.push_back(&Empty("Placed" + std::to_string(i), false));
      waiting.push_back(&Box("Waiting" + std::to_string(i), "Box"));
      b.arrowsFor_L5.push_back(arrows.back());
      b.gravelStonesFor_L5.push_back(heaps.back());
      b.DummyRoadBlocks.push_back(waiting.back());
    }
    Frames(1);
    return b;
  }
  DiggingGP& AddDiggingGP(int levelNo, int revealLevel = -1) {
    controller.levelNo = levelNo;
    auto& d = bucket.AddComponent<DiggingGP>();
    if (revealLevel >= 0) d.revealLevel = revealLevel;
    d.ExCD = &stick;
    d.gravelFillObj = &fill;
    d.particleForGravel = &dust;
    for (int i = 0; i < 3; ++i) {
      arrows.push_back(&Empty("Arrow" + std::to_string(i), false));
      heaps.push_back(&Empty("Heap" + std::to_string(i), false));
      d.arrowsFor_L5.push_back(arrows.back());
      d.gravelStonesFor_L5.push_back(heaps.back());
    }
    Frames(1);
    return d;
  }
  // The loader's bucket curled into a waiting block, then tipped at `angle` over the drop point.
  void Pick(GameObject& block) {
    stick.handX = 300;
    Enter(bucket, block);
    Exit(bucket, block);
  }
  void TipOver(float angle) {
    stick.handX = angle;
    Enter(bucket, target);
    Stay(bucket, target);
    Frames(1);
    Exit(bucket, target);
  }
  int Completions() { return Heard().Count("GameComplete"); }
};

// Blocks picked out of order: each pick shows the next arrow and hides the block it took (not
// the one at the count, which still waits to be picked); a tip
// at 270 or above leaves the block in the bucket, one at 269 counts it, and 3.5 s later the
// placed block shows at its drop point. The third completes the level once.
TEST_F(TaskLoads, TheLoaderPlacesThreeBlocksAtTheirArrowsAndCompletesAtTheThird) {
  auto& loader = AddLoader(2, 2);
  const int order[] = {2, 0, 1};
  for (int load = 1; load <= 3; ++load) {
    SCOPED_TRACE(load);
    stick.handX = 270;  // not curled past 270: nothing goes into the bucket
    Enter(bucket, *waiting[order[load - 1]]);
    EXPECT_FALSE(fill.ActiveSelf());
    Exit(bucket, *waiting[order[load - 1]]);
    Pick(*waiting[order[load - 1]]);
    EXPECT_TRUE(fill.ActiveSelf());
    EXPECT_EQ(Shown(arrows), load);
    EXPECT_TRUE(arrows[load - 1]->ActiveSelf());
    EXPECT_FALSE(waiting[order[load - 1]]->ActiveSelf()) << "the block taken goes";
    EXPECT_EQ(Shown(waiting), 3 - load) << "the others wait";
    EXPECT_EQ(Heard().LastText(), "Now Drop This Towards The Arrow Shown.");
    for (float held : {300.f, 271.f, 270.f}) TipOver(held);
    EXPECT_EQ(loader.gravelFillCount, load - 1);
    TipOver(269);
    EXPECT_EQ(loader.gravelFillCount, load < 3 ? load : 4);
    EXPECT_FALSE(dust.ActiveSelf()) << "a block raises no dust";
    if (load < 3) {
      EXPECT_EQ(Completions(), 0);
      Play(3.4);
      EXPECT_EQ(Shown(heaps), load - 1);
      Play(0.2);
      EXPECT_EQ(Shown(heaps), load);
      EXPECT_TRUE(heaps[load - 1]->ActiveSelf());
      EXPECT_FALSE(fill.ActiveSelf());
      EXPECT_EQ(Heard().LastText(), "Now move towards other Block.");
    }
  }
  EXPECT_EQ(Completions(), 1);
  Play(4);
  EXPECT_EQ(Shown(heaps), 3);
  EXPECT_EQ(Completions(), 1);
}

// The twins reveal at their level field (set, or the index they default to) and at no other
// index; the count does not depend on it.
struct RevealCase {
  bool loader;
  int levelNo, revealLevel;  // -1: the default
  bool reveals;
};

class TaskReveal : public TaskLoads, public testing::WithParamInterface<RevealCase> {};

TEST_P(TaskReveal, TheRevealHappensAtTheRevealLevelOnly) {
  const RevealCase& c = GetParam();
  LoadCounter* counter = nullptr;
  if (c.loader) {
    counter = &AddLoader(c.levelNo, c.revealLevel);
    Pick(*waiting[0]);
    TipOver(0);
  } else {
    counter = &AddDiggingGP(c.levelNo, c.revealLevel);
    Scoop(pile);
    DumpOver();
  }
  Play(3.6);
  EXPECT_EQ(counter->gravelFillCount, 1);
  EXPECT_EQ(heaps[0]->ActiveSelf(), c.reveals);
  EXPECT_EQ(Heard().Texts().size(), c.reveals ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Twins, TaskReveal,
    testing::Values(RevealCase{true, 2, 2, true}, RevealCase{true, 10, -1, true},
                    RevealCase{true, 10, 2, false}, RevealCase{true, 3, -1, false},
                    RevealCase{false, 9, 9, true}, RevealCase{false, 9, -1, true},
                    RevealCase{false, 9, 4, false}, RevealCase{false, 2, -1, false}));

// The truck's load in the zone: the level completes 3 s after the count, the heap shows at
// 3.5 s, and the broken road goes at the reveal level only.
class TaskUnload : public TaskLoads, public testing::WithParamInterface<int> {};

TEST_P(TaskUnload, UnloadingMendsTheBrokenRoadAtItsLevelAndCompletesThreeSecondsOn) {
  const int levelNo = GetParam();
  controller.levelNo = levelNo;
  GameObject& zone = Volume("UnloadingZone", 0);
  GameObject& heap = Empty("Heap", false);
  GameObject& road = Empty("BrokenRoad");
  auto& unloading = zone.AddComponent<UnloadingGP>();
  EXPECT_EQ(unloading.revealLevel, 13);
  unloading.revealLevel = 3;
  unloading.gravelFillObj = &fill;
  unloading.particleForGravel = &dust;
  unloading.gravelStones = {&heap};
  unloading.BrokenRoad = &road;
  fill.SetActive(true);
  Frames(1);
  Enter(zone, target);
  Stay(zone, target);
  Frames(1);
  EXPECT_EQ(unloading.gravelFillCount, 2);
  Play(2.9);
  EXPECT_EQ(Completions(), 0);
  EXPECT_TRUE(road.ActiveSelf());
  Play(0.2);
  EXPECT_EQ(Completions(), 1);
  EXPECT_FALSE(heap.ActiveSelf());
  Play(0.5);
  EXPECT_TRUE(heap.ActiveSelf());
  EXPECT_EQ(road.ActiveSelf(), levelNo != 3);
  EXPECT_EQ(Heard().LastText(), "Well Done !!!");
  EXPECT_EQ(Completions(), 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, TaskUnload, testing::Values(3, 5));

}  // namespace
}  // namespace gw::test
