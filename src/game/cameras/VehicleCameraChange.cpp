/*
 * Cycles three mode flags of which exactly one is set.
 */
#include "game/cameras/VehicleCameraChange.h"

#include "game/app/PrefsKeys.h"
#include "game/app/SavedProgress.h"

namespace gw {

void VehicleCameraChange::Start() {
  SelectedLevelNum_ = SavedProgress(GetRun()).GetInt(keys::SelectedLevel);
}

void VehicleCameraChange::CameraChange() {
  // The else-if chain limits a call to one step; separate ifs would run from driving through aim
  // and side back to driving.
  if (RccCam_) {
    RccCam_ = false;
    AimCam_ = true;
    AimCamFuncion();
  } else if (AimCam_) {
    AimCam_ = false;
    SideCam_ = true;
    SideCamFuncion();
  } else if (SideCam_) {
    SideCam_ = false;
    RccCam_ = true;
    RccCamFunction();
  }
}

}  // namespace gw
