#pragma once
// A camera (or any object) that follows a target transform at an offset, smoothly.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace gw {

class FollowCamera : public Behaviour {
 public:
  Ref<Transform> target;
  Vec3 offset{0, 3, -6};         // where to be, in the target's frame (or the world's)
  bool relativeToTarget = true;  // offset in the target's frame
  float smoothSpeed = 5.0f;      // per second; 0 follows rigidly
  bool lookAtTarget = true;
  Vec3 lookOffset{0, 1, 0};  // the point looked at, from the target's origin

  void LateUpdate() override;
};

}  // namespace gw
