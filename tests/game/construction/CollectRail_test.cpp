// The excavator's bucket fills the dumper: one counted load per visit, four loads end the task.

#include "game/construction/CollectRail.h"

#include <gtest/gtest.h>

#include "SensorFixture.h"

namespace gw::test {
namespace {

// Plays the filling of the dumper by sending contacts between the bucket, the gravel and the
// dumper's bed to CollectRail. Load is one full cycle: dig, touch the bed, wait for the pour to
// end. The tests then read the load count, the shown piles and the stub controller's taskHandler,
// which tells how often the end of the task was reported.
class GravelTest : public SensorTest {
 protected:
  GravelTest() : controller(AddController()) {
    hand = &Box("Hand", "Untagged", {0, 60, 0}, true);
    bucket = &hand->AddComponent<CollectRail>();
    bucket->gravelFillObj = Empty("BucketGravel", nullptr, false);
    bucket->particleForGravel = Empty("Pouring", nullptr, false);
    for (int i = 0; i < 5; ++i)
      bucket->gravelStones.push_back(Empty("Pile" + std::to_string(i), nullptr, false));
    gravel = &Box("Gravel", "GravelStones", {0, -60, 0});
    bed = &Box("Bed", "DumperBack", {0, 90, 0});
  }
  bool Shown(const Ref<GameObject>& go) const { return go->ActiveSelf(); }
  // Digs, then touches the bed `touches` times in one visit, and waits for the pour.
  void Load(int touches) {
    Enter(*hand, *gravel);
    Exit(*hand, *gravel);
    for (int i = 0; i < touches; ++i) {
      Enter(*hand, *bed);
      Exit(*hand, *bed);
    }
    // A pour lasts 3.5 s, so 3.6 s is enough for the pile to be shown before the next dig.
    Play(3.6);
  }

  StubController& controller;
  GameObject* hand = nullptr;
  CollectRail* bucket = nullptr;
  GameObject* gravel = nullptr;
  GameObject* bed = nullptr;
};

TEST_F(GravelTest, ALoadIsCountedOncePerVisitAndPouredIntoTheNextPile) {
  Enter(*hand, *bed);
  EXPECT_EQ(bucket->gravelFillCount, 0) << "an empty bucket pours nothing";
  Exit(*hand, *bed);

  Enter(*hand, *gravel);
  EXPECT_TRUE(Shown(bucket->gravelFillObj));
  EXPECT_EQ(Logged().Count("gravel stones0"), 1);
  Enter(*hand, *bed);
  Exit(*hand, *bed);
  Enter(*hand, *bed);
  // The bed has been touched three times with one load counted: the first touch came with an empty
  // bucket and the third belongs to the same visit as the second.
  EXPECT_EQ(bucket->gravelFillCount, 1);
  EXPECT_EQ(Logged().Count("Dumper Back"), 2);
  Frames(1);
  EXPECT_TRUE(Shown(bucket->particleForGravel));
  Play(3.4);
  EXPECT_TRUE(Shown(bucket->gravelFillObj)) << "pours for three and a half seconds";
  Play(0.2);
  EXPECT_FALSE(Shown(bucket->gravelFillObj));
  EXPECT_FALSE(Shown(bucket->particleForGravel));
  EXPECT_TRUE(Shown(bucket->gravelStones[0]));
  Load(1);
  EXPECT_EQ(bucket->gravelFillCount, 2);
  EXPECT_TRUE(Shown(bucket->gravelStones[1]));
  EXPECT_EQ(controller.taskHandler, 0);
}

// The task ends once the fourth pour has shown its pile: the hand-over that follows hides the
// excavator, bucket and pour with it.
TEST_F(GravelTest, TheFourthLoadEndsTheTaskOnceItsPourHasShownTheLastPile) {
  for (int i = 0; i < 3; ++i) Load(2);
  EXPECT_EQ(controller.taskHandler, 0);
  Enter(*hand, *gravel);
  Enter(*hand, *bed);
  Frames(1);
  EXPECT_EQ(bucket->gravelFillCount, 5);
  Play(3.4);
  EXPECT_EQ(controller.taskHandler, 0) << "still pouring";
  Play(0.2);
  EXPECT_EQ(controller.taskHandler, 1);
  EXPECT_TRUE(Shown(bucket->gravelStones[4])) << "the count was already 5 when the pour ended";
  EXPECT_FALSE(Shown(bucket->gravelStones[3]));
  Load(1);
  EXPECT_EQ(controller.taskHandler, 1) << "reported once";
}

// A bucket hidden while it pours its last load pours it again once shown, and reports then.
TEST_F(GravelTest, TheLastLoadHiddenMidPourReportsWhenItsPourEndsAfterAll) {
  for (int i = 0; i < 3; ++i) Load(1);
  Enter(*hand, *gravel);
  Enter(*hand, *bed);
  Play(1);
  hand->SetActive(false);
  Play(5);
  EXPECT_EQ(controller.taskHandler, 0);
  EXPECT_FALSE(Shown(bucket->gravelStones[4]));
  hand->SetActive(true);
  Play(3.6);
  EXPECT_TRUE(Shown(bucket->gravelStones[4]));
  EXPECT_EQ(controller.taskHandler, 1);
}

}  // namespace
}  // namespace gw::test
