/*
 * Eases the object from its current position towards the target's offset point, then aims it and
 * has any shaker re-apply its offset.
 */
#include "engine/vehicle/FollowCamera.h"

#include <cmath>

#include "engine/core/Run.h"
#include "engine/core/Transform.h"
#include "engine/vehicle/CameraShaker.h"

namespace gw {

void FollowCamera::LateUpdate() {
  const Transform* t = target.Get();
  if (!t) return;
  Transform& self = GetTransform();
  const Vec3 wanted =
      relativeToTarget ? t->Position() + t->Rotation() * offset : t->Position() + offset;
  // Handled apart because a speed of 0 would give k = 0 below and the object would never move.
  if (smoothSpeed <= 0) {
    self.SetPosition(wanted);
  } else {
    const float dt = GetRun().GetTime().deltaTime;
    const float k = 1.0f - std::exp(-smoothSpeed * dt);
    self.SetPosition(self.Position() + (wanted - self.Position()) * k);
  }
  if (lookAtTarget) self.LookAt(t->Position() + lookOffset);
  if (CameraShaker* shaker = GetComponent<CameraShaker>()) shaker->BaseMoved();
}

}  // namespace gw
