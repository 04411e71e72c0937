#pragma once
// The camera button of the road-site machines: cycles driving camera -> aim camera -> side
// camera -> driving camera. Only the mode flags change; the mode operations switch nothing.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace gw {

class VehicleCameraChange : public Behaviour {
 public:
  Ref<GameObject> MainCamera;
  Ref<GameObject> ExcavatorInnerCam;
  Ref<GameObject> ExcavatorSideCam;
  Ref<GameObject> TruckInnerCam;
  Ref<GameObject> TruckSideCam;
  Ref<GameObject> BulldozerInnerCam;
  Ref<GameObject> BulldozerSideCam;
  Ref<GameObject> CraneInnerCam;
  Ref<GameObject> CraneSideCam;
  Ref<GameObject> MixerInnerCam;
  Ref<GameObject> MixerSideCam;

  void Start() override;
  void CameraChange();
  void RccCamFunction() {}
  void AimCamFuncion() {}
  void SideCamFuncion() {}

  // The mode now: 0 driving, 1 aim, 2 side.
  int Mode() const { return RccCam_ ? 0 : AimCam_ ? 1 : 2; }

 private:
  bool RccCam_ = true;
  bool AimCam_ = false;
  bool SideCam_ = false;
  int SelectedLevelNum_ = 0;
};

}  // namespace gw
