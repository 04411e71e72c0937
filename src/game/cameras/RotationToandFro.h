#pragma once
// Swings its object to the local rotation `Rotation` and back, forever, easing at both ends.

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/vehicle/Tween.h"

namespace gw {

class RotationToandFro : public Behaviour {
 public:
  Vec3 Rotation{0, 0, 0};      // Euler angles, degrees
  float AnimationTime = 1.0f;  // seconds each way

  void Start() override;
  void OnDestroy() override;

 private:
  TweenHandle tween_;
};

}  // namespace gw
