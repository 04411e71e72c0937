// The road site's own checks: the building knocked down side by side by the excavator's
// bucket (heard on the machine's root, which holds the body), and the mixer's zone, whose
// button turns the drum and ends the level 8 s later.

#include "game/jobs/SiteChecks.h"

#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/physics/Rigidbody.h"
#include "game/jobs/JobFixture.h"

namespace gw::test {
namespace {

// The walls are separate boxes from the standing and rubble looks, so a look can swap while its
// wall stays in place to be pushed again. Members initialise in declaration order, so `machine`
// must stay above `bucket`, which takes it as parent.
class Demolition : public JobTest {
 public:
  GameObject& machine = Empty("Excavator");
  GameObject& bucket = Box("Bucket", "Untagged", &machine.GetTransform());
  GameObject& back = Box("BackWall", "Building_B");
  GameObject& front = Box("FrontWall", "Building_F");
  GameObject& ground = Box("Ground", "Terrain");
  GameObject& backStanding = Empty("Original_Back");
  GameObject& frontStanding = Empty("Original_Front");
  GameObject& backRubble = Empty("Breakable_Back", false);
  GameObject& frontRubble = Empty("Breakable_Front", false);
  DestroyBuilding* sensor = nullptr;

  Demolition() {
    AddController<FakeTaskController>();
    machine.AddComponent<Rigidbody>().isKinematic = true;
    sensor = &machine.AddComponent<DestroyBuilding>();
    sensor->Original_Back = &backStanding;
    sensor->Original_Front = &frontStanding;
    sensor->Breakable_Back = &backRubble;
    sensor->Breakable_Front = &frontRubble;
    // Every reference is assigned before this first frame, so whatever the sensor does on starting
    // already finds both sides.
    Frames(1);
  }
  // Physics steps with the bucket pushed into `wall` (and resting on the ground).
  void Push(GameObject& wall, int steps = 3) {
    for (int i = 0; i < steps; ++i) {
      // The ground contact comes first in each step, so a wall has to be recognised while the
      // bucket also touches something that does not count.
      Stay(bucket, ground);
      Stay(bucket, wall);
    }
  }
  // Each call also checks that exactly one look of the pair is active, so a side showing both or
  // neither fails even where only the return value is of interest.
  bool Standing(bool backSide) {
    GameObject& standing = backSide ? backStanding : frontStanding;
    GameObject& rubble = backSide ? backRubble : frontRubble;
    EXPECT_NE(standing.ActiveSelf(), rubble.ActiveSelf());
    return standing.ActiveSelf();
  }
};

TEST_F(Demolition, OnlyTheBackSideDownAsksForTheOtherSideAndNeverCompletes) {
  Push(ground);
  EXPECT_TRUE(Standing(true));
  EXPECT_TRUE(Heard().calls.empty()) << "the ground is no side of the building";
  Push(back, 5);
  EXPECT_FALSE(Standing(true));
  EXPECT_TRUE(Standing(false));
  EXPECT_TRUE(sensor->BackSideDestroyed());
  EXPECT_FALSE(sensor->FrontSideDestroyed());
  // The whole list is compared, so a text repeated in any of the five steps would fail here.
  EXPECT_EQ(Heard().Texts(), std::vector<std::string>{std::string(DestroyBuilding::kOtherSide)})
      << "said once, however long the bucket stays";
  // Ten seconds is well past the 3 s delay that follows the second side, so a completion wrongly
  // started by one side would have been heard.
  Play(10);
  EXPECT_EQ(Heard().Count("GameComplete"), 0);
}

// Either side first: the first asks for the other, the second says well done and the level is
// handed over 3 s later, once, whatever the bucket does afterwards.
class DemolitionOrder : public Demolition, public testing::WithParamInterface<bool> {};

TEST_P(DemolitionOrder, BothSidesCompleteTheLevelOnceThreeSecondsLater) {
  const bool backFirst = GetParam();
  Push(backFirst ? back : front);
  Push(backFirst ? front : back);
  EXPECT_FALSE(Standing(true));
  EXPECT_FALSE(Standing(false));
  const std::vector<std::string> said = {std::string(DestroyBuilding::kOtherSide),
                                         std::string(DestroyBuilding::kWellDone)};
  EXPECT_EQ(Heard().Texts(), said);
  // 2.9 s and then 3.1 s in all bracket the 3 s delay.
  Play(2.9);
  EXPECT_EQ(Heard().Count("GameComplete"), 0);
  Play(0.2);
  EXPECT_EQ(Heard().Count("GameComplete"), 1);
  // Both walls are pushed again after the end, and the 5 s that follow outlast another 3 s delay,
  // so a second completion would raise the count to 2.
  Push(back);
  Push(front);
  Play(5);
  EXPECT_EQ(Heard().Count("GameComplete"), 1);
  EXPECT_EQ(Heard().Texts(), said);
}
INSTANTIATE_TEST_SUITE_P(BackFirstOrFrontFirst, DemolitionOrder, testing::Bool());

// The marking starts shown and the button hidden, the state the zone must return to when the mixer
// leaves before mixing. `drum` must stay above `spin` and `turning`, which are built from it.
class MixerZone : public JobTest {
 public:
  GameObject& zone = Volume("MixerZone");
  GameObject& truck = Box("MixerPart", "Mixer");
  GameObject& car = Box("Car", "Untagged");
  GameObject& marking = Empty("Marking");
  GameObject& button = Empty("StartMixing", false);
  GameObject& drum = Empty("Drum");
  GameObject& spin = Empty("Spin", true, &drum.GetTransform());
  Animation& turning = drum.AddComponent<Animation>();
  MixerLevelCol& mixer = zone.AddComponent<MixerLevelCol>();

  MixerZone() {
    AddController<FakeTaskController>();
    AnimationClip turn;
    turn.name = "Turn";
    turn.length = 2;
    turn.wrapMode = WrapMode::Loop;
    // The path names the drum's child, so `DrumAngle` reads `spin` and not the drum. One turn
    // takes 2 s, about 180 degrees a second, and the angle is back at 0 after each full turn, so
    // it has to be sampled part-way.
    turn.curves.push_back({.path = "Spin",
                           .property = CurveProperty::LocalRotation,
                           .keys = {{0, {0, 0, 0}}, {2, {0, 0, 360}}}});
    turning.AddClip(turn);
    // The animation starts disabled, so the drum can turn only once `StartMixing` enables it.
    turning.SetEnabled(false);
    mixer.ObjectsToHide = {&marking};
    mixer.ObjectsToShow = {&button};
    mixer.MixerObj = &drum;
    Frames(1);
  }
  float DrumAngle() { return spin.GetTransform().LocalEulerAngles().z; }
};

TEST_F(MixerZone,
       TheMixerInTheZoneOffersTheButtonWhichTurnsTheDrumAndEndsTheLevelAfterEightSeconds) {
  Stay(zone, car);
  EXPECT_TRUE(marking.ActiveSelf()) << "only the mixer is heard";
  EXPECT_FALSE(button.ActiveSelf());
  Stay(zone, truck);
  EXPECT_FALSE(marking.ActiveSelf());
  EXPECT_TRUE(button.ActiveSelf());
  // Another object leaving must not take the button away while the mixer is still inside.
  Exit(zone, car);
  EXPECT_TRUE(button.ActiveSelf());
  Exit(zone, truck);  // driven out again: no button away from the zone
  EXPECT_TRUE(marking.ActiveSelf());
  EXPECT_FALSE(button.ActiveSelf());
  Stay(zone, truck);
  ASSERT_TRUE(button.ActiveSelf());

  // Had the clip been running, this second would have put the drum near half a turn.
  Play(1);
  EXPECT_FLOAT_EQ(DrumAngle(), 0) << "the drum stands still until mixing starts";
  mixer.StartMixing();
  EXPECT_TRUE(turning.Enabled());
  EXPECT_TRUE(turning.IsPlaying("Turn"));
  Play(0.5);
  EXPECT_GT(DrumAngle(), 10);
  // This press comes 0.5 s after the first. If it restarted the wait, the level would end at 8.5 s
  // and the check at 8 s would fail.
  mixer.StartMixing();  // a second press starts nothing more
  Exit(zone, truck);    // nor does leaving once it mixes
  EXPECT_TRUE(button.ActiveSelf());
  Play(7.3);
  EXPECT_EQ(Heard().Count("GameComplete"), 0) << "7.8 s after the first press";
  Play(0.1);
  EXPECT_EQ(Heard().Count("GameComplete"), 0) << "7.9 s";
  // 0.5 + 7.3 + 0.1 + 0.12 gives 8.02 s, a little past the mark so that frame rounding cannot
  // leave the wait just short.
  Play(0.12);
  EXPECT_EQ(Heard().Count("GameComplete"), 1) << "8 s";
  // This runs past 8.5 s, when a wait begun by the second press would have ended the level again.
  Play(10);
  EXPECT_EQ(Heard().Count("GameComplete"), 1);
  EXPECT_TRUE(Heard().Texts().empty()) << "the controller says the level is complete";
}

}  // namespace
}  // namespace gw::test
