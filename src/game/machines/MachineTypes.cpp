/*
 * Describes the two excavator joystick components and the truck tipper to the registry, one
 * chained call per class. Each entry pairs a name string with a member pointer and, for the
 * tunable values, a hint that states unit and range. The string is separate from the pointer, so
 * renaming a C++ member leaves the registered name as it was.
 */
#include "game/machines/MachineTypes.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "engine/vehicle/Joystick.h"
#include "game/machines/ExcavatorControlls.h"
#include "game/machines/TruckTipper.h"

namespace gw {

void RegisterMachineTypes(Registry& r) {
  // Joint limits are local Euler angles. A joint may turn no more per step than its stops'
  // catching band (10 degrees), or it could jump past a stop.
  const FieldHint kAngle = FieldHint("degrees").Range(0, 360);
  // Both excavator classes share this hint, so a new range applies to both. By its unit, a setting
  // of 4 at half axis asks for 2 degrees per step; the top value of 10 at a full unit of axis just
  // equals the catching band.
  const FieldHint kJointSpeed = FieldHint("degrees per physics step per unit of axis").Range(0, 10);

  using Swing = ExcavatorControlls;
  // Only the two arm limits and the speed carry a hint; the other fields, the last angles among
  // them, are registered with no stated unit or range.
  r.Class<Swing>("ExcavatorControlls")
      .Field("JoyStick", &Swing::JoyStick)
      .Field("TouchPad", &Swing::TouchPad)
      .Field("VerticalMovement", &Swing::VerticalMovement)
      .Field("HorizontalMovement", &Swing::HorizontalMovement)
      .Field("VerticalTouchPadMovement", &Swing::VerticalTouchPadMovement)
      .Field("HorizontalTouchPadMovement", &Swing::HorizontalTouchPadMovement)
      .Field("Excavator", &Swing::Excavator)
      .Field("FullArm", &Swing::FullArm)
      .Field("UpperLimitFullArmAngle", &Swing::UpperLimitFullArmAngle, kAngle)
      .Field("LowerLimitFullArmAngle", &Swing::LowerLimitFullArmAngle, kAngle)
      .Field("LastFullArmAngle", &Swing::LastFullArmAngle)
      .Field("ExcBase", &Swing::ExcBase)
      .Field("LastBaseAngle", &Swing::LastBaseAngle)
      .Field("FingerDown", &Swing::FingerDown)
      .Field("speed", &Swing::speed, kJointSpeed);

  using Digging = ExcavatorControllsDigging;
  // The hand and the arm each have their own pair of limits, all four in the same 0 to 360 range.
  r.Class<Digging>("ExcavatorControllsDigging")
      .Field("JoyStick", &Digging::JoyStick)
      .Field("VerticalMovement", &Digging::VerticalMovement)
      .Field("HorizontalMovement", &Digging::HorizontalMovement)
      .Field("ExcavatorHand", &Digging::ExcavatorHand)
      .Field("MaxExcavatorHandAngleSingleTime", &Digging::MaxExcavatorHandAngleSingleTime)
      .Field("ExcavatorHandAngleLimitLower", &Digging::ExcavatorHandAngleLimitLower, kAngle)
      .Field("ExcavatorHandAngleLimitUpper", &Digging::ExcavatorHandAngleLimitUpper, kAngle)
      .Field("ExcavatorHandNormalizedValue", &Digging::ExcavatorHandNormalizedValue)
      .Field("ExcavatorArm", &Digging::ExcavatorArm)
      .Field("MaxExcavatorArmAngleSingleTime", &Digging::MaxExcavatorArmAngleSingleTime)
      .Field("ExcavatorArmAngleLimitLower", &Digging::ExcavatorArmAngleLimitLower, kAngle)
      .Field("ExcavatorArmAngleLimitUpper", &Digging::ExcavatorArmAngleLimitUpper, kAngle)
      .Field("speed", &Digging::speed, kJointSpeed)
      .Field("LastHandAngle", &Digging::LastHandAngle)
      .Field("LastArmAngle", &Digging::LastArmAngle)
      .Field("FingerDown", &Digging::FingerDown)
      .Field("handX", &Digging::handX)
      .Field("HasHandPickedUp", &Digging::HasHandPickedUp)
      .Field("HasHandDropedDown", &Digging::HasHandDropedDown);

  // The two angle ranges are independent, yet tilt is clamped to MaxAngle: with MaxAngle 50 and
  // ReleaseAngle 60 the load would never slide. MaxAngle must not go below 0, because std::clamp
  // needs its lower bound to be no greater than its upper. A SlideTime of 0 is valid and puts the
  // load at the drop point on the first Update of the slide.
  r.Class<TruckTipper>("TruckTipper")
      .Field("JoyStick", &TruckTipper::JoyStick)
      .Field("Bed", &TruckTipper::Bed)
      .Field("Load", &TruckTipper::Load)
      .Field("DropPoint", &TruckTipper::DropPoint)
      .Field("MaxAngle", &TruckTipper::MaxAngle, FieldHint("degrees").Range(0, 90))
      .Field("ReleaseAngle", &TruckTipper::ReleaseAngle, FieldHint("degrees").Range(0, 90))
      .Field("speed", &TruckTipper::speed, FieldHint("degrees per physics step").AtLeast(0))
      .Field("SlideTime", &TruckTipper::SlideTime, FieldHint("seconds").AtLeast(0));
}

}  // namespace gw
