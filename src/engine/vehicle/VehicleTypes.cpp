/*
 * Describes the vehicle components to the registry: for each class a name, then its fields and
 * methods as pairs of text name and member pointer. Code that works through the registry sees a
 * component by these entries, as the driver's object dump does when it lists a class's fields. The
 * calls for one class are chained on what Class() returns, and no class's chain uses another's
 * result.
 */
#include "engine/vehicle/VehicleTypes.h"

#include "engine/reflect/Registry.h"
#include "engine/vehicle/CameraShaker.h"
#include "engine/vehicle/CharacterController.h"
#include "engine/vehicle/DrivingCamera.h"
#include "engine/vehicle/FollowCamera.h"
#include "engine/vehicle/Joystick.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/WheelSpin.h"

namespace gw {

// The text names stand apart from the C++ ones: renaming a member means changing only its pointer
// here, while changing a string changes the name that users of the registry must ask for.
void RegisterVehicleTypes(Registry& r) {
  r.Class<Joystick>("Joystick")
      .Field("deadZone", &Joystick::deadZone)
      .Field("label", &Joystick::label)
      .Method("Release", &Joystick::Release);
  // Only settings are listed. The values that each physics step recomputes (speed, steerInput,
  // throttleInput, brakeInput, grounded) are left out, so a new setting needs a line here and a
  // new state value does not. The axis names are settings too, but DriveTo() writes "Horizontal"
  // and "Vertical" whatever they say, so a vehicle given other names does not hear it.
  r.Class<VehicleController>("VehicleController")
      .Field("canControl", &VehicleController::canControl)
      .Field("engineRunning", &VehicleController::engineRunning)
      .Field("maxSpeed", &VehicleController::maxSpeed)
      .Field("maxReverseSpeed", &VehicleController::maxReverseSpeed)
      .Field("acceleration", &VehicleController::acceleration)
      .Field("brakeDeceleration", &VehicleController::brakeDeceleration)
      .Field("rollingDeceleration", &VehicleController::rollingDeceleration)
      .Field("maxSteerAngle", &VehicleController::maxSteerAngle)
      .Field("steerSpeed", &VehicleController::steerSpeed)
      .Field("wheelBase", &VehicleController::wheelBase)
      .Field("grip", &VehicleController::grip)
      .Field("groundCheckDistance", &VehicleController::groundCheckDistance)
      .Field("joystick", &VehicleController::joystick)
      .Field("throttleAxis", &VehicleController::throttleAxis)
      .Field("steerAxis", &VehicleController::steerAxis)
      .Method("KillOrStartEngine", &VehicleController::KillOrStartEngine)
      .Method("StartEngine", &VehicleController::StartEngine)
      .Method("KillEngine", &VehicleController::KillEngine)
      .Method("SetCanControl", &VehicleController::SetCanControl);
  // Has its own canControl and joystick, as the vehicle does, so a person and a machine can be
  // switched separately. Its axis names are walkAxis and turnAxis, and the same limit with
  // DriveTo() holds for them.
  r.Class<CharacterController>("CharacterController")
      .Field("canControl", &CharacterController::canControl)
      .Field("walkSpeed", &CharacterController::walkSpeed)
      .Field("backwardSpeed", &CharacterController::backwardSpeed)
      .Field("turnSpeed", &CharacterController::turnSpeed)
      .Field("acceleration", &CharacterController::acceleration)
      .Field("stepHeight", &CharacterController::stepHeight)
      .Field("groundCheckDistance", &CharacterController::groundCheckDistance)
      .Field("joystick", &CharacterController::joystick)
      .Field("walkAxis", &CharacterController::walkAxis)
      .Field("turnAxis", &CharacterController::turnAxis)
      .Method("SetCanControl", &CharacterController::SetCanControl);
  r.Class<DrivingCamera>("DrivingCamera")
      .Field("target", &DrivingCamera::target)
      .Field("distance", &DrivingCamera::distance)
      .Field("height", &DrivingCamera::height)
      .Field("lookAtHeight", &DrivingCamera::lookAtHeight)
      .Field("lookAhead", &DrivingCamera::lookAhead)
      .Field("rotationDamping", &DrivingCamera::rotationDamping)
      .Field("heightDamping", &DrivingCamera::heightDamping)
      .Method("SetTarget", &DrivingCamera::SetTarget)
      .Method("ClearTarget", &DrivingCamera::ClearTarget);
  r.Class<FollowCamera>("FollowCamera")
      .Field("target", &FollowCamera::target)
      .Field("offset", &FollowCamera::offset)
      .Field("relativeToTarget", &FollowCamera::relativeToTarget)
      .Field("smoothSpeed", &FollowCamera::smoothSpeed)
      .Field("lookAtTarget", &FollowCamera::lookAtTarget)
      .Field("lookOffset", &FollowCamera::lookOffset);
  // The turned angle is private state of the component and is not registered; only the source of
  // the speed and the wheel radius are.
  r.Class<WheelSpin>("WheelSpin")
      .Field("vehicle", &WheelSpin::vehicle)
      .Field("radius", &WheelSpin::radius);
  r.Class<CameraShaker>("CameraShaker")
      .Field("positionInfluence", &CameraShaker::positionInfluence)
      .Field("rotationInfluence", &CameraShaker::rotationInfluence);
}

}  // namespace gw
