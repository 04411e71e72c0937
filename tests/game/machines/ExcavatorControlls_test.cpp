// The excavator's arm joysticks: one joint step (wrap and stops), then a small excavator worked
// through its joystick frame by frame.

#include "game/machines/ExcavatorControlls.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Run.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/vehicle/Joystick.h"
#include "game/app/PrefsKeys.h"
#include "game/app/SavedProgress.h"

namespace gw::test {
namespace {

// One row per call of StepJoint: the joint starts at `angle` and is asked to move by input times
// speed degrees between the two stops. Turning down lowers the angle and meets `upper`; turning up
// raises it and meets `lower`, so `upper` can be the larger number (280 and 90, with the range
// running through 0) or the smaller (10 and 80).
struct JointCase {
  const char* what;
  float angle, input, speed, upper, lower;
  float expected;
};

// A free step is angle + input * speed, as 300 + 0.5 * 2 = 301. A step that would pass a stop
// lands on it: 280.5 - 1 gives 279.5, so 280 is returned. Crossing 0 or 360 does not carry the
// rest over: 0.5 - 1 gives 359.99 and not 359.5, and 359.5 + 1 gives 0 and not 0.5.
TEST(ExcavatorJointStep, WrapsInTheDirectionOfTravelAndCatchesAtTheLimits) {
  const JointCase cases[] = {
      // Upper limit 280, lower 90: the working range runs through 0/360.
      {"turning down", 300, -1, 1, 280, 90, 299},
      {"scaled by speed", 300, 0.5f, 2, 280, 90, 301},
      {"the step into the upper band stops at the limit", 280.5f, -1, 1, 280, 90, 280},
      {"held at the upper limit", 280, -1, 1, 280, 90, 280},
      {"the upper stop does not hold a joint turning up", 280, 1, 1, 280, 90, 281},
      {"below the upper band the joint turns on", 265, -1, 1, 280, 90, 264},
      {"the step into the lower band stops at the limit", 89.5f, 1, 1, 280, 90, 90},
      {"held at the lower limit", 90, 1, 1, 280, 90, 90},
      {"the lower stop does not hold a joint turning down", 90, -1, 1, 280, 90, 89},
      {"down through 0", 0.5f, -1, 1, 280, 90, 359.99f},
      {"up through 360", 359.5f, 1, 1, 280, 90, 0},
      // Both limits on one side of 0: upper 10, lower 80.
      {"stops above 0", 10.5f, -1, 1, 10, 80, 10},
      {"stops below 90", 79.5f, 1, 1, 10, 80, 80},
      {"between the limits", 45, 1, 1, 10, 80, 46},
  };
  for (const JointCase& c : cases)
    EXPECT_FLOAT_EQ(StepJoint(c.angle, c.input, c.speed, c.upper, c.lower), c.expected) << c.what;
}

TEST(ExcavatorSwingStep, WrapsWithoutLimits) {
  EXPECT_FLOAT_EQ(StepSwing(0.5f, -1, 1), 359.99f);
  EXPECT_FLOAT_EQ(StepSwing(359.5f, 1, 1), 0);
  EXPECT_FLOAT_EQ(StepSwing(180, -0.5f, 2), 179);
  EXPECT_FLOAT_EQ(StepSwing(5, 1, 1), 6) << "the swing is caught nowhere";
}

// One joystick carrying both arm components (so each takes it from its own object), over the
// arm: upper structure > boom > stick > bucket. One physics step per frame unless a test
// changes the frame length.
class ExcavatorArmTest : public testing::Test {
 protected:
  ExcavatorArmTest() {
    run_->GetLog().AddSink(log_);
    World& w = run_->GetWorld();
    GameObject& excavator = w.CreateGameObject("Excavator");
    base_ = &w.CreateGameObject("ExcBase", &excavator.GetTransform());
    boom_ = &w.CreateGameObject("FullArm", &base_->GetTransform());
    arm_ = &w.CreateGameObject("ExcavatorArm", &boom_->GetTransform());
    bucket_ = &w.CreateGameObject("ExcavatorHand", &arm_->GetTransform());

    GameObject& control = w.CreateGameObject("ExcavatorControl");
    stick_ = &control.AddComponent<Joystick>();
    swing_ = &control.AddComponent<ExcavatorControlls>();
    swing_->Excavator = excavator;
    swing_->ExcBase = *base_;
    swing_->FullArm = *boom_;
    swing_->UpperLimitFullArmAngle = 300;
    swing_->LowerLimitFullArmAngle = 85;
    digging_ = &control.AddComponent<ExcavatorControllsDigging>();
    digging_->ExcavatorArm = *arm_;
    digging_->ExcavatorArmAngleLimitUpper = 300;
    digging_->ExcavatorArmAngleLimitLower = 85;
    digging_->ExcavatorHand = *bucket_;
    digging_->ExcavatorHandAngleLimitUpper = 280;
    digging_->ExcavatorHandAngleLimitLower = 90;
  }

  // Read in the parent's frame: the joints are nested, so a world angle would add the turn of the
  // joints above.
  static float Pitch(const GameObject* joint) { return joint->GetTransform().LocalEulerAngles().x; }
  static void SetPitch(GameObject* joint, float degrees) {
    joint->GetTransform().SetLocalEulerAngles({degrees, 0, 0});
  }
  // The default of -1 tells a key that was never stored from one stored as 0.
  int Stored(std::string_view key) { return SavedProgress().GetInt(key, -1); }

  std::unique_ptr<gw::Run> run_ = MakeRun();
  std::shared_ptr<CaptureSink> log_ = std::make_shared<CaptureSink>();
  // Set in the constructor; the world owns the objects behind these pointers, so they are good no
  // longer than run_ is.
  GameObject *base_, *boom_, *arm_, *bucket_;
  Joystick* stick_;
  ExcavatorControlls* swing_;
  ExcavatorControllsDigging* digging_;

 private:
  static std::unique_ptr<gw::Run> MakeRun() {
    Run::Options o;
    o.clock = std::make_unique<VirtualClock>(0.02);
    return std::make_unique<gw::Run>(std::move(o));
  }
};

TEST_F(ExcavatorArmTest, JointsTurnSpeedDegreesPerPhysicsStepAtAnyFrameRate) {
  digging_->speed = 0.5f;
  stick_->SetAxis("Vertical", 1);    // boom and stick
  stick_->SetAxis("Horizontal", 1);  // swing and bucket
  auto& clock = static_cast<VirtualClock&>(run_->GetClock());
  // Frames of 0.04 s hold two 0.02 s physics steps each, so 10 frames turn the boom 20 degrees at
  // 1 degree a step and the stick 10 at 0.5. Turning per frame would give 10 and 5.
  clock.SetFrameLength(1.0 / 25);
  run_->Frames(10);  // 0.4 s: 20 physics steps
  EXPECT_NEAR(Pitch(boom_), 20, 1e-3);
  EXPECT_NEAR(base_->GetTransform().LocalEulerAngles().y, 20, 1e-3);
  EXPECT_NEAR(Pitch(arm_), 10, 1e-3);
  EXPECT_NEAR(Pitch(bucket_), 10, 1e-3);
  // Now two frames share one physics step: 40 frames add 20 steps, the same turn as before, where
  // a per-frame move would add 40 degrees to the boom.
  clock.SetFrameLength(1.0 / 100);
  run_->Frames(40);  // 0.4 s more: 20 more steps
  EXPECT_NEAR(Pitch(boom_), 40, 1e-3);
  EXPECT_NEAR(base_->GetTransform().LocalEulerAngles().y, 40, 1e-3);
  EXPECT_NEAR(Pitch(arm_), 20, 1e-3);
  EXPECT_NEAR(Pitch(bucket_), 20, 1e-3);
  EXPECT_TRUE(swing_->FingerDown);
  EXPECT_EQ(swing_->VerticalMovement, 1);
  EXPECT_EQ(digging_->HorizontalMovement, 1);

  // Letting go records where each joint came to rest.
  stick_->Release();
  clock.SetFrameLength(0.02);
  run_->Frames(3);
  EXPECT_FALSE(swing_->FingerDown);
  EXPECT_FALSE(digging_->FingerDown);
  EXPECT_NEAR(swing_->LastBaseAngle, 40, 1e-3);
  EXPECT_NEAR(swing_->LastFullArmAngle, 40, 1e-3);
  EXPECT_NEAR(digging_->LastArmAngle, 20, 1e-3);
  EXPECT_NEAR(digging_->LastHandAngle, 20, 1e-3);
  EXPECT_NEAR(Pitch(boom_), 40, 1e-3) << "a joystick at rest moves nothing";
  EXPECT_FALSE(log_->Contains("no joystick"));
}

TEST_F(ExcavatorArmTest, TheBoomCannotPassItsUpperLimitTurningDown) {
  SetPitch(boom_, 303.5f);
  stick_->SetAxis("Vertical", -1);
  // Three free steps reach 300.5; the fourth would pass to 299.5 and is caught at 300, and ten
  // more must not creep on.
  run_->Frames(3);
  EXPECT_NEAR(Pitch(boom_), 300.5f, 1e-3);
  run_->Frames(1);
  EXPECT_NEAR(Pitch(boom_), 300, 1e-3);
  run_->Frames(10);
  EXPECT_NEAR(Pitch(boom_), 300, 1e-3);
}

TEST_F(ExcavatorArmTest, ABucketHeldAtItsUpperLimitReportsTheLimitExactly) {
  SetPitch(bucket_, 285);
  stick_->SetAxis("Horizontal", -1);
  // Five steps take the bucket from 285 to 280; the other fifteen push against the stop. Without
  // it the pitch would end at 265.
  run_->Frames(20);
  // handX is compared exactly, since the component must report the limit itself; the pitch read
  // back from the transform gets a tolerance.
  EXPECT_EQ(digging_->handX, 280);
  EXPECT_FLOAT_EQ(digging_->ExcavatorHandNormalizedValue, 1);
  EXPECT_NEAR(Pitch(bucket_), 280, 1e-3);
  stick_->Release();
  run_->Frames(10);
  EXPECT_EQ(digging_->handX, 280);
  EXPECT_FLOAT_EQ(digging_->ExcavatorHandNormalizedValue, 1);
}

TEST_F(ExcavatorArmTest, TheBucketPoseFlagsFollowOnePhysicsStepBehindAndAreStoredEachFrame) {
  // One step short of 60: the first frame moves the bucket onto it, yet the flag still answers for
  // 59. The next frame moves nothing and reads 60, so the flag goes up then.
  SetPitch(bucket_, 59);
  stick_->SetAxis("Horizontal", 1);
  run_->Frames(1);
  EXPECT_EQ(digging_->handX, 60);
  EXPECT_FALSE(digging_->HasHandPickedUp) << "read before this step's move";
  EXPECT_EQ(Stored(keys::HasHandPickedUp), 0);

  stick_->Release();
  run_->Frames(1);
  EXPECT_TRUE(digging_->HasHandPickedUp);
  EXPECT_EQ(Stored(keys::HasHandPickedUp), 1);
  EXPECT_EQ(Stored(keys::HasHandDropedDown), 0);

  // The other pose works the same way: 341 - 1 = 340 is reached in one frame and flagged in the
  // next, and the picked-up key from before has to be stored back as 0.
  SetPitch(bucket_, 341);
  stick_->SetAxis("Horizontal", -1);
  run_->Frames(1);
  stick_->Release();
  run_->Frames(1);
  EXPECT_EQ(digging_->handX, 340);
  EXPECT_EQ(Stored(keys::HasHandPickedUp), 0);
  EXPECT_EQ(Stored(keys::HasHandDropedDown), 1);
}

TEST_F(ExcavatorArmTest, AJoystickSetInTheLevelIsKeptAndAMissingOneIsReported) {
  GameObject& other = run_->GetWorld().CreateGameObject("ExcavatorControl2");
  Joystick& otherStick = other.AddComponent<Joystick>();
  ExcavatorControllsDigging& second = other.AddComponent<ExcavatorControllsDigging>();
  second.JoyStick = *stick_;
  // No joystick is set and its object carries none, so the lookup comes up empty; the log line
  // must name both the component and the object.
  ExcavatorControlls& lost =
      run_->GetWorld().CreateGameObject("Loose").AddComponent<ExcavatorControlls>();
  otherStick.SetAxis("Vertical", 1);
  run_->Frames(1);
  EXPECT_EQ(second.JoyStick.Get(), stick_);
  EXPECT_EQ(second.HorizontalMovement, 0)
      << "reads the joystick it was given, not its own object's";
  EXPECT_FALSE(lost.JoyStick);
  EXPECT_TRUE(log_->Contains("ExcavatorControlls on 'Loose' has no joystick"));
}

}  // namespace
}  // namespace gw::test
