// The crane's one joystick pays the rope out and in between its stops and turns the jib round
// through 0/360; the hook picks logs only over the pile, lays them only over the house, ends the
// level from the second laid log on and never reads past its lists.

#include "game/jobs/Crane.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Transform.h"
#include "engine/vehicle/Joystick.h"
#include "game/jobs/JobFixture.h"

namespace gw::test {
namespace {

// Drives the crane in two halves, each with its own fixture. The first pushes a real joystick for
// a number of physics steps and reads the rope's length from its local Y scale and the jib's turn
// from the base's local yaw. The second feeds the hook block contacts with a pile, a house and a
// fence, calls pick and drop directly, and reads which logs are shown and how often the controller
// heard of completion.
class CraneJoystick : public JobTest {
 public:
  GameObject& base = Empty("CraneBase");
  GameObject& rope = Empty("Hook", true, &base.GetTransform());
  // As a child of the rope the block would stretch with it, so the crane has to undo the rope's
  // scale on it: at length 10 the block's own Y scale must be 0.1.
  GameObject& block = Empty("HookBlock", true, &rope.GetTransform());
  GameObject& stickObject = Empty("CraneJoystick");
  Joystick& stick = stickObject.AddComponent<Joystick>();
  CraneControls& crane = stickObject.AddComponent<CraneControls>();

  CraneJoystick() {
    crane.hook = &rope;
    crane.craneBase = &base;
    crane.hookBlock = &block;
    Frames(1);  // started, the joystick at rest
  }
  float Rope() { return rope.GetTransform().LocalScale().y; }
  void SetRope(float y) { rope.GetTransform().SetLocalScale({1, y, 1}); }
  float Yaw() { return base.GetTransform().LocalEulerAngles().y; }
  void SetYaw(float y) { base.GetTransform().SetLocalEulerAngles({0, y, 0}); }
  // Holds the joystick for `steps` physics steps, then lets go.
  void Hold(std::string axis, float value, int steps) {
    stick.SetAxis(axis, value);
    Frames(steps);
    // Without the release the stick would stay pushed, and frames played later would go on moving
    // the crane.
    stick.Release();
  }
};

TEST_F(CraneJoystick, UpHeldForTenStepsShortensTheRopeByTenAndTheBlockKeepsItsSize) {
  SetRope(20);
  rope.GetTransform().SetLocalScale({0.5f, 20, 0.5f});
  Hold("Vertical", 1, 10);
  EXPECT_FLOAT_EQ(Rope(), 10);
  EXPECT_FLOAT_EQ(rope.GetTransform().LocalScale().x, 0.5f) << "only the length changes";
  EXPECT_FLOAT_EQ(rope.GetTransform().LocalScale().z, 0.5f);
  EXPECT_FLOAT_EQ(block.GetTransform().LocalScale().y * Rope(), 1) << "unstretched";
  // Half a push down for 4 steps pays out 2, from 10 to 12.
  Hold("Vertical", -0.5f, 4);
  EXPECT_FLOAT_EQ(Rope(), 12);
  EXPECT_FLOAT_EQ(Yaw(), 0) << "the rope alone moved";
}

TEST_F(CraneJoystick, TheRopeStopsAtItsShortestAndAtTheLongestTheLevelSets) {
  SetRope(3);
  // Unstopped, 20 steps of 1 would take the rope from 3 to -17.
  Hold("Vertical", 1, 20);
  EXPECT_FLOAT_EQ(Rope(), CraneControls::kShortestRope) << "never at or below zero";
  crane.Rope_Min = 1;
  crane.Rope_Max = 6;
  crane.Rope_Speed = 0.5f;
  Hold("Vertical", 1, 1);
  EXPECT_FLOAT_EQ(Rope(), 1);
  // 30 steps of 0.5 would add 15 to the length of 1; the stop holds it at 6.
  Hold("Vertical", -1, 30);
  EXPECT_FLOAT_EQ(Rope(), 6) << "the block stays off the ground";
  crane.Rope_Min = -5;  // a level's nonsense still leaves a rope
  Hold("Vertical", 1, 40);
  EXPECT_GT(Rope(), 0);
}

TEST_F(CraneJoystick, TheTurntableWrapsThroughZeroInTheDirectionOfTurn) {
  struct Case {
    float from, input, expected;
  };
  // What overshoots the seam is dropped, not carried over: 0.5 - 1 ends at 359.99 rather than
  // 359.5, and 359.5 + 1 ends at 0 rather than 0.5. Away from the seam the step is simply added.
  for (const Case c :
       {Case{0.5f, -1, 359.99f}, Case{359.5f, 1, 0}, Case{10, -1, 9}, Case{90, 0.5f, 90.5f}}) {
    SCOPED_TRACE(c.from);
    SetYaw(c.from);
    Hold("Horizontal", c.input, 1);
    EXPECT_NEAR(Yaw(), c.expected, 1e-3f);
  }
  SetYaw(0);
  crane.Base_Speed = 0.6f;
  Hold("Horizontal", 1, 150);
  EXPECT_NEAR(Yaw(), 90, 1e-2f) << "Base_Speed degrees a step";
}

// Two logs lie on the ground and two hidden ones wait in the building, paired by index. The lists
// are filled before the first frame, so the hook starts with its scene complete.
class CraneHook : public JobTest {
 public:
  FakeTaskController& controller = AddController<FakeTaskController>();
  GameObject& block = Volume("HookBlock", 0, {0, 40, 0});
  hookScript& hook = block.AddComponent<hookScript>();
  GameObject& pile = Box("Pile", "Log");
  GameObject& house = Box("House", "Build");
  GameObject& fence = Box("Fence", "EnvCol");
  GameObject& hanging = Empty("HookLog", false);
  GameObject& pickHelp = Empty("PickHelp", false);
  GameObject& dropHelp = Empty("DropHelp", false);
  GameObject* ground[2] = {&Empty("Ground1"), &Empty("Ground2")};
  GameObject* laid[2] = {&Empty("Laid1", false), &Empty("Laid2", false)};

  CraneHook() {
    hook.hookLog = &hanging;
    hook.pickLogHelp = &pickHelp;
    hook.dropLogHelp = &dropHelp;
    hook.gpController = &controller.GetGameObject();
    for (int n = 0; n < 2; ++n) {
      hook.groundLogs.push_back(ground[n]);
      hook.buildingLogs.push_back(laid[n]);
    }
    Frames(1);
  }
  int Completions() { return Heard().Count("GameComplete"); }
  // Leaves the pile again, so the hook is over nothing afterwards and a following drop needs its
  // own contact with the house.
  void PickAtThePile() {
    Enter(block, pile);
    hook.pickLog();
    Exit(block, pile);
  }
  void DropAtTheHouse() {
    Enter(block, house);
    hook.dropLog();
    Exit(block, house);
  }
};

TEST_F(CraneHook, ALogIsPickedOverThePileAndLaidOverTheHouseWithTheirHelpsShown) {
  hook.pickLog();
  EXPECT_TRUE(ground[0]->ActiveSelf()) << "away from the pile Pick takes nothing";
  EXPECT_FALSE(hook.isDropable);
  Enter(block, pile);
  EXPECT_FALSE(pickHelp.ActiveSelf()) << "shown a moment later";
  Frames(1);
  EXPECT_TRUE(pickHelp.ActiveSelf());
  hook.dropLog();
  EXPECT_FALSE(laid[0]->ActiveSelf()) << "nothing hangs on the hook yet";
  hook.pickLog();
  EXPECT_FALSE(ground[0]->ActiveSelf());
  EXPECT_TRUE(ground[1]->ActiveSelf());
  EXPECT_TRUE(hanging.ActiveSelf());
  EXPECT_FALSE(pickHelp.ActiveSelf());
  Exit(block, pile);

  hook.dropLog();
  EXPECT_TRUE(hanging.ActiveSelf()) << "away from the house Drop lays nothing";
  Enter(block, house);
  Frames(1);
  EXPECT_TRUE(dropHelp.ActiveSelf());
  // The block never left the house, yet the fence's exit makes the hook forget it, so Drop lays
  // nothing until the house is entered anew.
  Enter(block, fence);
  Exit(block, fence);  // any collider leaving clears where the hook is
  hook.dropLog();
  EXPECT_TRUE(hanging.ActiveSelf());
  Exit(block, house);
  Enter(block, house);
  hook.dropLog();
  EXPECT_FALSE(hanging.ActiveSelf());
  EXPECT_TRUE(laid[0]->ActiveSelf());
  EXPECT_FALSE(dropHelp.ActiveSelf());
  EXPECT_EQ(hook.i, 1);
  EXPECT_EQ(Completions(), 0) << "one log laid is not the house";
}

TEST_F(CraneHook, EveryDropFromTheSecondLaidLogOnTellsTheControllerAndNothingIsReadPastTheLists) {
  PickAtThePile();
  DropAtTheHouse();
  PickAtThePile();
  DropAtTheHouse();
  EXPECT_TRUE(laid[1]->ActiveSelf());
  EXPECT_EQ(hook.i, 2);
  EXPECT_EQ(Completions(), 1);
  // Two logs are already laid, and that alone makes a drop report, wherever the hook is.
  hook.dropLog();  // away from the house, carrying nothing
  EXPECT_EQ(Completions(), 2);

  // The lists are used up: Pick takes nothing more and Drop lays nothing, but still reports.
  PickAtThePile();
  EXPECT_FALSE(hook.isDropable);
  EXPECT_FALSE(hanging.ActiveSelf());
  // Forces the drop past its carrying check with the count at 2, where the next index would lie
  // beyond both lists of two. The count must stay put while the report still goes out.
  hook.isDropable = true;  // as if a log hung there all the same
  DropAtTheHouse();
  EXPECT_EQ(hook.i, 2);
  EXPECT_EQ(Completions(), 3);
}

TEST_F(CraneHook, APileWithoutAnEntryForTheNextLogGivesNothing) {
  // With one entry left in each list, the first log goes through and raises the count to 1, an
  // index neither list has. The second pick must then be refused, and one laid log is too few to
  // report.
  hook.groundLogs.resize(1);
  hook.buildingLogs.resize(1);
  PickAtThePile();
  DropAtTheHouse();
  PickAtThePile();
  EXPECT_FALSE(hook.isDropable);
  EXPECT_EQ(hook.i, 1);
  EXPECT_EQ(Completions(), 0);
}

}  // namespace
}  // namespace gw::test
