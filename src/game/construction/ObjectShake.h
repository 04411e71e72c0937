#pragma once
// The shake of a medium rock while a tool grinds it, and its disappearance once it is broken.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace gw {

class ObjectShake : public Behaviour {
 public:
  float shake_decay = 0.002f;    // intensity lost per frame
  float shake_intensity = 0.3f;  // intensity a shake starts with
  int life = 1;                  // set in the level; 0: the rock is gone

  // Starts a shake about where the rock is now.
  void Shake();

  void Update() override;

 private:
  Vec3 originPosition_{0, 0, 0};
  Quat originRotation_ = QuatIdentity;
  float intensity_ = 0;
};

}  // namespace gw
