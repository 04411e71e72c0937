#pragma once
// The excavator's two arm joysticks. ExcavatorControlls swings the upper structure ("Horizontal")
// and raises or lowers the boom ("Vertical"); ExcavatorControllsDigging curls the bucket
// ("Horizontal") and moves the stick ("Vertical"), and publishes the bucket angle (`handX`) that
// the digging sensors read.
//
// Every joint turns `speed` degrees per physics step per unit of axis, so the arm moves as fast at
// any frame rate. Angles are local Euler angles in degrees, in [0, 360).
//
// A limited joint (boom, stick, bucket) has two one-sided stops with a 10-degree catching band:
// turning down (negative input) it cannot pass its upper limit from above, turning up (positive
// input) it cannot pass its lower limit from below. The limits may lie on either side of 0/360;
// the working range may run through the wrap. The swing has no limits.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gw {

class GameObject;
class Joystick;

// One step of a limited joint at `angle` with axis value `input`: the new angle, wrapped at
// 0/360 in the direction of travel and caught at `upper` or `lower` inside its band.
float StepJoint(float angle, float input, float speed, float upper, float lower);
// One step of the swing: the new angle, wrapped at 0/360 in the direction of travel only.
float StepSwing(float angle, float input, float speed);

class ExcavatorControlls : public Behaviour {
 public:
  Ref<Joystick> JoyStick;  // taken from this object when unset
  Ref<Joystick> TouchPad;  // not used
  float VerticalMovement = 0;
  float HorizontalMovement = 0;
  float VerticalTouchPadMovement = 0;    // not used
  float HorizontalTouchPadMovement = 0;  // not used
  Ref<GameObject> Excavator;             // reference only
  Ref<GameObject> FullArm;               // the boom, pitched about its local x axis
  float UpperLimitFullArmAngle = 0;
  float LowerLimitFullArmAngle = 0;
  float LastFullArmAngle = 0;  // recorded when the swing axis is released
  Ref<GameObject> ExcBase;     // the upper structure, turned about its local y axis
  float LastBaseAngle = 0;     // recorded when the swing axis is released
  bool FingerDown = false;     // the swing axis was off rest at the last physics step
  float speed = 1;

  void Start() override;
  void FixedUpdate() override;
};

class ExcavatorControllsDigging : public Behaviour {
 public:
  Ref<Joystick> JoyStick;                     // taken from this object when unset
  float VerticalMovement = 0;                 // the "Horizontal" axis: it drives the bucket
  float HorizontalMovement = 0;               // the "Vertical" axis: it drives the stick
  Ref<GameObject> ExcavatorHand;              // the bucket, pitched about its local x axis
  float MaxExcavatorHandAngleSingleTime = 0;  // not used
  float ExcavatorHandAngleLimitLower = 0;
  float ExcavatorHandAngleLimitUpper = 0;
  float ExcavatorHandNormalizedValue = 0;    // where handX lies from the lower to the upper limit
  Ref<GameObject> ExcavatorArm;              // the stick, pitched about its local x axis
  float MaxExcavatorArmAngleSingleTime = 0;  // not used
  float ExcavatorArmAngleLimitLower = 0;
  float ExcavatorArmAngleLimitUpper = 0;
  float speed = 1;
  float LastHandAngle = 0;         // recorded when the stick axis is released
  float LastArmAngle = 0;          // recorded when the stick axis is released
  bool FingerDown = false;         // the stick axis was off rest at the last physics step
  float handX = 0;                 // the bucket angle last set here; held while the bucket rests
  bool HasHandPickedUp = false;    // 50 <= handX <= 90
  bool HasHandDropedDown = false;  // 330 <= handX <= 350

  void Start() override;
  void FixedUpdate() override;
  void LateUpdate() override;
};

}  // namespace gw
