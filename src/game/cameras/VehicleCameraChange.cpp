/*
 * Passes a single true flag around a ring of three, one step per call.
 */
#include "game/cameras/VehicleCameraChange.h"

#include "game/app/PrefsKeys.h"
#include "game/app/SavedProgress.h"

namespace gw {

void VehicleCameraChange::Start() {
  Prefs& store = SavedProgress(GetRun());
  SelectedLevelNum_ = SavedIndex(store, keys::SelectedLevel, SavedCount(store, keys::TotalLevels));
}

void VehicleCameraChange::CameraChange() {
  // The else-if chain matters: separate ifs would each see the flag just set and run the whole
  // ring in one press.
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
