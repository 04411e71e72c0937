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

}  // namespace
}  // namespace gw::test
