/*
 * Keeps a smoothed yaw and height between frames and derives the camera's place from them, so
 * swing and rise lag while the horizontal distance stays fixed.
 */
#include "engine/vehicle/DrivingCamera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Run.h"
#include "engine/vehicle/CameraShaker.h"

namespace gw {

void DrivingCamera::LateUpdate() {
  GameObject* vehicle = target.Get();
  if (!vehicle) {
    // Forgetting the vehicle makes the next target, even the same one, snap instead of swing.
    followed_ = nullptr;
    return;
  }
  const Transform& t = vehicle->GetTransform();
  const Vec3 forward = t.Forward();
  const float wantedYaw = std::atan2(forward.x, forward.z) * Rad2Deg;
  const float wantedHeight = t.Position().y + height;
  if (followed_ != vehicle) {  // a new target: start right behind it
    followed_ = vehicle;
    yaw_ = wantedYaw;
    height_ = wantedHeight;
  } else {
    const float dt = GetRun().GetTime().deltaTime;
    // The exponential keeps the smoothing independent of frame rate: rate 3 and dt 0.1 cover 1 -
    // e^-0.3, about 26% of the remaining angle.
    yaw_ = LerpAngle(yaw_, wantedYaw, 1.0f - std::exp(-rotationDamping * dt));
    height_ = Lerp(height_, wantedHeight, 1.0f - std::exp(-heightDamping * dt));
  }
  const Vec3 facing = AngleAxis(yaw_, vec3::Up) * vec3::Forward;
  Vec3 position = t.Position() - facing * distance;
  position.y = height_;
  Transform& self = GetTransform();
  self.SetPosition(position);
  self.LookAt(t.Position() + vec3::Up * lookAtHeight + facing * lookAhead);
  if (CameraShaker* shaker = GetComponent<CameraShaker>()) shaker->BaseMoved();
}

}  // namespace gw
