/*
 * Jitters a rock about a stored rest pose with fading strength, puts it back when the shake ends,
 * and hides it at life 0.
 */
#include "game/construction/ObjectShake.h"

#include "engine/core/GameObject.h"
#include "engine/core/Run.h"

namespace gw {

void ObjectShake::Shake() {
  if (!Shaking()) {
    originPosition_ = GetTransform().Position();
    originRotation_ = GetTransform().Rotation();
  }
  intensity_ = shake_intensity;
}

void ObjectShake::Update() {
  if (intensity_ > 0) {
    Random& random = GetRun().GetRandom();
    GetTransform().SetPosition(originPosition_ + random.InsideUnitSphere() * intensity_);
    auto jitter = [&] { return random.Range(-intensity_, intensity_) * 0.2f; };
    const Quat& o = originRotation_;
    float w = o.w + jitter(), x = o.x + jitter(), y = o.y + jitter(), z = o.z + jitter();
    GetTransform().SetRotation(Quat(w, x, y, z));
    // Counted per frame, not per second: from 0.3 at 0.002 a frame, a shake lasts about 150 frames
    // after the last Shake call.
    intensity_ -= shake_decay;
    if (!Shaking()) GetTransform().SetPositionAndRotation(originPosition_, originRotation_);
  }
  if (life == 0 && GetGameObject().ActiveSelf()) GetGameObject().SetActive(false);
}

}  // namespace gw
