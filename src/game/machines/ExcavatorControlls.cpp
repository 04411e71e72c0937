#include "game/machines/ExcavatorControlls.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/vehicle/Joystick.h"
#include "game/app/PrefsKeys.h"
#include "game/app/SavedProgress.h"

namespace gw {

namespace {

constexpr float kCatchBand = 10;
// Just short of a full turn: a joint turning down through 0 lands here, never on a negative.
constexpr float kBelowZero = 359.99f;

// Wraps only in the direction of travel, so a joint at 0 does not jump when turned up.
float Wrap(float angle, float input) {
  if (angle < 0 && input < 0) return kBelowZero;
  if (angle > 360 && input > 0) return 0;
  return angle;
}

void TakeOwnJoystick(const Component& self, std::string_view component, Ref<Joystick>& joystick) {
  if (joystick) return;
  joystick = self.GetComponent<Joystick>();
  if (!joystick)
    Log::Warning("{} on '{}' has no joystick: set its JoyStick or add a Joystick to the object",
                 component, self.Name());
}

float Pitch(const GameObject* joint) {
  return joint ? joint->GetTransform().LocalEulerAngles().x : 0;
}

// Turns `joint` one step about its local x axis, keeping its other two angles; returns the
// angle it was given.
float TurnPitch(GameObject& joint, float input, float speed, float upper, float lower) {
  Transform& transform = joint.GetTransform();
  const Vec3 euler = transform.LocalEulerAngles();
  const float angle = StepJoint(euler.x, input, speed, upper, lower);
  transform.SetLocalEulerAngles({angle, euler.y, euler.z});
  return angle;
}

}  // namespace

float StepJoint(float angle, float input, float speed, float upper, float lower) {
  float a = Wrap(angle + input * speed, input);
  if (input < 0 && upper - kCatchBand < a && a < upper) a = upper;
  if (input > 0 && lower < a && a < lower + kCatchBand) a = lower;
  return a;
}

float StepSwing(float angle, float input, float speed) {
  return Wrap(angle + input * speed, input);
}

void ExcavatorControlls::Start() { TakeOwnJoystick(*this, "ExcavatorControlls", JoyStick); }

void ExcavatorControlls::FixedUpdate() {
  const Joystick* stick = JoyStick.Get();
  if (!stick) return;
  VerticalMovement = stick->GetAxis("Vertical");
  HorizontalMovement = stick->GetAxis("Horizontal");
  if (HorizontalMovement == 0 && FingerDown) {
    if (const GameObject* base = ExcBase.Get())
      LastBaseAngle = base->GetTransform().LocalEulerAngles().y;
    LastFullArmAngle = Pitch(FullArm.Get());
  }
  FingerDown = HorizontalMovement != 0;

  GameObject* boom = FullArm.Get();
  if (boom && VerticalMovement != 0)
    TurnPitch(*boom, VerticalMovement, speed, UpperLimitFullArmAngle, LowerLimitFullArmAngle);
  if (GameObject* base = ExcBase.Get(); base && HorizontalMovement != 0) {
    Transform& transform = base->GetTransform();
    const Vec3 euler = transform.LocalEulerAngles();
    transform.SetLocalEulerAngles(
        {euler.x, StepSwing(euler.y, HorizontalMovement, speed), euler.z});
  }
}

void ExcavatorControllsDigging::Start() {
  TakeOwnJoystick(*this, "ExcavatorControllsDigging", JoyStick);
}

void ExcavatorControllsDigging::FixedUpdate() {
  // From the angle of the previous step: the flags lag the bucket by one physics step.
  HasHandPickedUp = 50 <= handX && handX <= 90;
  HasHandDropedDown = 330 <= handX && handX <= 350;

  const Joystick* stick = JoyStick.Get();
  if (!stick) return;
  VerticalMovement = stick->GetAxis("Horizontal");
  HorizontalMovement = stick->GetAxis("Vertical");
  if (HorizontalMovement == 0 && FingerDown) {
    LastArmAngle = Pitch(ExcavatorArm.Get());
    LastHandAngle = Pitch(ExcavatorHand.Get());
  }
  FingerDown = HorizontalMovement != 0;

  GameObject* bucket = ExcavatorHand.Get();
  if (bucket && VerticalMovement != 0) {
    handX = TurnPitch(*bucket, VerticalMovement, speed, ExcavatorHandAngleLimitUpper,
                      ExcavatorHandAngleLimitLower);
    const float range = ExcavatorHandAngleLimitUpper - ExcavatorHandAngleLimitLower;
    // Equal limits leave no range to normalise over; the value stays where it was.
    if (range != 0) ExcavatorHandNormalizedValue = (handX - ExcavatorHandAngleLimitLower) / range;
  }
  GameObject* arm = ExcavatorArm.Get();
  if (arm && HorizontalMovement != 0)
    TurnPitch(*arm, HorizontalMovement, speed, ExcavatorArmAngleLimitUpper,
              ExcavatorArmAngleLimitLower);
}

void ExcavatorControllsDigging::LateUpdate() {
  Prefs& store = SavedProgress(GetRun());
  store.SetInt(keys::HasHandPickedUp, HasHandPickedUp ? 1 : 0);
  store.SetInt(keys::HasHandDropedDown, HasHandDropedDown ? 1 : 0);
}

}  // namespace gw
