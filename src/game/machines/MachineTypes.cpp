#include "game/machines/MachineTypes.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "engine/vehicle/Joystick.h"
#include "game/machines/ExcavatorControlls.h"
#include "game/machines/TruckTipper.h"

namespace gw {

void RegisterMachineTypes(Registry& r) {
  using Swing = ExcavatorControlls;
  r.Class<Swing>("ExcavatorControlls")
      .Field("JoyStick", &Swing::JoyStick)
      .Field("TouchPad", &Swing::TouchPad)
      .Field("VerticalMovement", &Swing::VerticalMovement)
      .Field("HorizontalMovement", &Swing::HorizontalMovement)
      .Field("VerticalTouchPadMovement", &Swing::VerticalTouchPadMovement)
      .Field("HorizontalTouchPadMovement", &Swing::HorizontalTouchPadMovement)
      .Field("Excavator", &Swing::Excavator)
      .Field("FullArm", &Swing::FullArm)
      .Field("UpperLimitFullArmAngle", &Swing::UpperLimitFullArmAngle)
      .Field("LowerLimitFullArmAngle", &Swing::LowerLimitFullArmAngle)
      .Field("LastFullArmAngle", &Swing::LastFullArmAngle)
      .Field("ExcBase", &Swing::ExcBase)
      .Field("LastBaseAngle", &Swing::LastBaseAngle)
      .Field("FingerDown", &Swing::FingerDown)
      .Field("speed", &Swing::speed);

  using Digging = ExcavatorControllsDigging;
  r.Class<Digging>("ExcavatorControllsDigging")
      .Field("JoyStick", &Digging::JoyStick)
      .Field("VerticalMovement", &Digging::VerticalMovement)
      .Field("HorizontalMovement", &Digging::HorizontalMovement)
      .Field("ExcavatorHand", &Digging::ExcavatorHand)
      .Field("MaxExcavatorHandAngleSingleTime", &Digging::MaxExcavatorHandAngleSingleTime)
      .Field("ExcavatorHandAngleLimitLower", &Digging::ExcavatorHandAngleLimitLower)
      .Field("ExcavatorHandAngleLimitUpper", &Digging::ExcavatorHandAngleLimitUpper)
      .Field("ExcavatorHandNormalizedValue", &Digging::ExcavatorHandNormalizedValue)
      .Field("ExcavatorArm", &Digging::ExcavatorArm)
      .Field("MaxExcavatorArmAngleSingleTime", &Digging::MaxExcavatorArmAngleSingleTime)
      .Field("ExcavatorArmAngleLimitLower", &Digging::ExcavatorArmAngleLimitLower)
      .Field("ExcavatorArmAngleLimitUpper", &Digging::ExcavatorArmAngleLimitUpper)
      .Field("speed", &Digging::speed)
      .Field("LastHandAngle", &Digging::LastHandAngle)
      .Field("LastArmAngle", &Digging::LastArmAngle)
      .Field("FingerDown", &Digging::FingerDown)
      .Field("handX", &Digging::handX)
      .Field("HasHandPickedUp", &Digging::HasHandPickedUp)
      .Field("HasHandDropedDown", &Digging::HasHandDropedDown);

  r.Class<TruckTipper>("TruckTipper")
      .Field("JoyStick", &TruckTipper::JoyStick)
      .Field("Bed", &TruckTipper::Bed)
      .Field("Load", &TruckTipper::Load)
      .Field("DropPoint", &TruckTipper::DropPoint)
      .Field("MaxAngle", &TruckTipper::MaxAngle)
      .Field("ReleaseAngle", &TruckTipper::ReleaseAngle)
      .Field("speed", &TruckTipper::speed)
      .Field("SlideTime", &TruckTipper::SlideTime);
}

}  // namespace gw
