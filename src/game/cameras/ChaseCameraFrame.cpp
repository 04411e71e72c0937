/*
 * Copies this machine's framing values to the driving camera, but only while that camera targets
 * this object, so several machines can each carry a frame.
 */
#include "game/cameras/ChaseCameraFrame.h"

#include "engine/core/World.h"
#include "engine/vehicle/DrivingCamera.h"

namespace gw {

void ChaseCameraFrame::Apply() {
  // The search repeats on later calls until a camera is found.
  if (!camera_) camera_ = GetWorld().FindObjectOfType<DrivingCamera>(true);
  DrivingCamera* camera = camera_.Get();
  if (!camera || camera->target.Get() != &GetGameObject()) return;
  camera->distance = distance;
  camera->height = height;
  camera->lookAtHeight = lookAtHeight;
  camera->lookAhead = lookAhead;
}

}  // namespace gw
