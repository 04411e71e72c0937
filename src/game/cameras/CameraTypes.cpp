/*
 * Describes the camera components to the registry by pairing name strings with member pointers,
 * one chain per type. The strings are separate from the C++ identifiers, so renaming a member
 * leaves its registered name as it was. Private working state, such as angles, timers and cached
 * references, is not listed. Some listed fields are also written by the components while they run,
 * so a registered value is not always a fixed setting.
 */
#include "game/cameras/CameraTypes.h"

#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Registry.h"
#include "game/cameras/AimCamera.h"
#include "game/cameras/ChaseCameraFrame.h"
#include "game/cameras/DragMouseConfig.h"
#include "game/cameras/DragMouseOrbit.h"
#include "game/cameras/RotationToandFro.h"
#include "game/cameras/ScreenShotScript.h"
#include "game/cameras/SkyboxRotation.h"
#include "game/cameras/SteeringWheelRotation.h"
#include "game/cameras/VehicleCameraChange.h"

namespace gw {

// In DragMouseOrbit, distance is live state: LateUpdate clamps it to distanceMin and distanceMax
// and shortens it when the view is blocked. With the default limits, a distance of 20 becomes 15.
// The horizontal drag is also scaled by distance: xSpeed 2, distance 5 and a mouse axis of 1 add 2
// * 5 * 0.02 = 0.2 degrees per frame.
void RegisterCameraTypes(Registry& r) {
  // Layermask: a set of layer bits (1 << layer), as the physics queries take it.
  r.Class<DragMouseOrbit>("DragMouseOrbit")
      .Field("target", &DragMouseOrbit::target)
      .Field("distance", &DragMouseOrbit::distance)
      .Field("xSpeed", &DragMouseOrbit::xSpeed)
      .Field("ySpeed", &DragMouseOrbit::ySpeed)
      .Field("yMinLimit", &DragMouseOrbit::yMinLimit)
      .Field("yMaxLimit", &DragMouseOrbit::yMaxLimit)
      .Field("distanceMin", &DragMouseOrbit::distanceMin)
      .Field("distanceMax", &DragMouseOrbit::distanceMax)
      .Field("smoothTime", &DragMouseOrbit::smoothTime)
      .Field("Layermask", &DragMouseOrbit::Layermask)
      .Method("CameraSet", &DragMouseOrbit::CameraSet);
  // Only distance has a lower bound; the other three may be negative. Apply copies all four on
  // each Update while the driving camera follows this machine, so a changed value shows up on the
  // next one.
  r.Class<ChaseCameraFrame>("ChaseCameraFrame")
      .Field("distance", &ChaseCameraFrame::distance, FieldHint("metres").AtLeast(0))
      .Field("height", &ChaseCameraFrame::height, FieldHint("metres"))
      .Field("lookAtHeight", &ChaseCameraFrame::lookAtHeight, FieldHint("metres"))
      .Field("lookAhead", &ChaseCameraFrame::lookAhead, FieldHint("metres"));
  // The casts are needed because a pointer to an inherited member has the base class's type, here
  // GroundCounter, while this chain describes DragMouseConfig.
  r.Class<DragMouseConfig>("DragMouseConfig")
      .Field("Distance", &DragMouseConfig::Distance, FieldHint("metres").AtLeast(0))
      // The ground counter's fields, seen as the record's own.
      .Field("checkGrounds", static_cast<bool DragMouseConfig::*>(&DragMouseConfig::checkGrounds))
      .Field("groundCount", static_cast<int DragMouseConfig::*>(&DragMouseConfig::groundCount))
      .Method("SetDistance", &DragMouseConfig::SetDistance);
  // The orbit radius here is zoomDistance; in DragMouseOrbit the field with that role is distance.
  r.Class<AimCamera>("AimCamera")
      .Field("target", &AimCamera::target)
      .Field("zoomDistance", &AimCamera::zoomDistance)
      .Field("distance", &AimCamera::distance)
      .Field("yMinLimit", &AimCamera::yMinLimit)
      .Field("yMaxLimit", &AimCamera::yMaxLimit)
      .Field("panWeight", &AimCamera::panWeight)
      .Field("loc_x", &AimCamera::loc_x)
      .Field("loc_y", &AimCamera::loc_y)
      .Field("x", &AimCamera::x)
      .Field("y", &AimCamera::y);
  // Both references may stay empty: without steerWheel, Update returns early, and without RB the
  // speed counts as 0, which selects lowSpeedSteerAngle.
  r.Class<SteeringWheelRotation>("SteeringWheelRotation")
      .Field("lowestSpeedAtSteer", &SteeringWheelRotation::lowestSpeedAtSteer)
      .Field("steerWheelRotateFactor", &SteeringWheelRotation::steerWheelRotateFactor)
      .Field("lowSpeedSteerAngle", &SteeringWheelRotation::lowSpeedSteerAngle)
      .Field("highSpeedSteerAngle", &SteeringWheelRotation::highSpeedSteerAngle)
      .Field("steerWheelAngle", &SteeringWheelRotation::steerWheelAngle)
      .Field("steerWheel", &SteeringWheelRotation::steerWheel)
      .Field("controlled", &SteeringWheelRotation::controlled)
      .Field("RB", &SteeringWheelRotation::RB);
  // No bound is set, so a negative speed turns the sky the other way. The default of 1 takes six
  // minutes for a full turn.
  r.Class<SkyboxRotation>("SkyboxRotation")
      .Field("RotationSpeed", &SkyboxRotation::RotationSpeed, FieldHint("degrees per second"));
  // Start is the one place that reads these two fields, so they must be set before it runs. An
  // AnimationTime of 1 gives a full swing of two seconds.
  r.Class<RotationToandFro>("RotationToandFro")
      .Field("Rotation", &RotationToandFro::Rotation)
      .Field("AnimationTime", &RotationToandFro::AnimationTime,
             FieldHint("seconds each way").AtLeast(0));
  // CameraChange is the method that advances the mode; calling one of the other three by name
  // leaves the mode as it is. Callers must use the spelling "Funcion" where it is registered so.
  r.Class<VehicleCameraChange>("VehicleCameraChange")
      .Field("MainCamera", &VehicleCameraChange::MainCamera)
      .Field("ExcavatorInnerCam", &VehicleCameraChange::ExcavatorInnerCam)
      .Field("ExcavatorSideCam", &VehicleCameraChange::ExcavatorSideCam)
      .Field("TruckInnerCam", &VehicleCameraChange::TruckInnerCam)
      .Field("TruckSideCam", &VehicleCameraChange::TruckSideCam)
      .Field("BulldozerInnerCam", &VehicleCameraChange::BulldozerInnerCam)
      .Field("BulldozerSideCam", &VehicleCameraChange::BulldozerSideCam)
      .Field("CraneInnerCam", &VehicleCameraChange::CraneInnerCam)
      .Field("CraneSideCam", &VehicleCameraChange::CraneSideCam)
      .Field("MixerInnerCam", &VehicleCameraChange::MixerInnerCam)
      .Field("MixerSideCam", &VehicleCameraChange::MixerSideCam)
      .Method("CameraChange", &VehicleCameraChange::CameraChange)
      .Method("RccCamFunction", &VehicleCameraChange::RccCamFunction)
      .Method("AimCamFuncion", &VehicleCameraChange::AimCamFuncion)
      .Method("SideCamFuncion", &VehicleCameraChange::SideCamFuncion);
  // These names cover the whole enum; a value added to RotationAxes needs an entry here too.
  r.Enum<RotationAxes>("RotationAxes", {{"MouseXAndY", RotationAxes::MouseXAndY},
                                        {"MouseX", RotationAxes::MouseX},
                                        {"MouseY", RotationAxes::MouseY}});
  // FixedUpdate overwrites TakingScreenShots from the private recording flag, so a value set from
  // outside lasts only until the next physics step. VideoRecordingFPS counts as at least 1; the
  // default of 12 captures roughly every 0.083 seconds of game time.
  r.Class<ScreenShotScript>("ScreenShotScript")
      .Field("ImagePrefix", &ScreenShotScript::ImagePrefix)
      .Field("resolutionX", &ScreenShotScript::resolutionX)
      .Field("CurrentTime", &ScreenShotScript::CurrentTime)
      .Field("TakingScreenShots", &ScreenShotScript::TakingScreenShots)
      .Field("VideoRecordingFPS", &ScreenShotScript::VideoRecordingFPS)
      .Field("AllowMovement", &ScreenShotScript::AllowMovement)
      .Field("axes", &ScreenShotScript::axes)
      .Field("sensitivityX", &ScreenShotScript::sensitivityX)
      .Field("sensitivityY", &ScreenShotScript::sensitivityY)
      .Field("MoveSpeed", &ScreenShotScript::MoveSpeed, FieldHint("metres per second"))
      .Field("ZoomAmount", &ScreenShotScript::ZoomAmount)
      .Field("MaxZoom", &ScreenShotScript::MaxZoom)
      .Field("ZoomSpeed", &ScreenShotScript::ZoomSpeed)
      .Field("LockCurser", &ScreenShotScript::LockCurser)
      .Method("TakeScreenShot", &ScreenShotScript::TakeScreenShot);
}

}  // namespace gw
