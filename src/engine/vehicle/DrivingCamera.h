#pragma once
// The driving camera: follows its target vehicle from behind and above, smoothly.
//
// Switched on and off with the component's enabled flag. A new target is taken up at once
// (the camera jumps behind it); after that the camera swings and rises after the vehicle
// with the damping rates below. Without a target the camera stays where it is.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace gw {

class DrivingCamera : public Behaviour {
 public:
  Ref<GameObject> target;
  float distance = 8.0f;         // behind the target
  float height = 3.5f;           // above the target
  float lookAtHeight = 1.0f;     // the point looked at, above the target's origin
  float lookAhead = 0.0f;        // and ahead of it, along the way the camera faces
  float rotationDamping = 3.0f;  // per second
  float heightDamping = 2.0f;    // per second

  void SetTarget(GameObject* vehicle) { target = vehicle; }
  void ClearTarget() { target.Reset(); }

  void LateUpdate() override;

 private:
  const GameObject* followed_ = nullptr;
  float yaw_ = 0.0f;
  float height_ = 0.0f;
};

}  // namespace gw
