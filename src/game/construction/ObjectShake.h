#pragma once
// The shake of a medium rock while a tool grinds it, and its disappearance once it is broken.
//
// A shake is about the rock's resting place: a tool calls Shake in every physics step it
// works the rock, and a shake under way keeps the origin it took when it began (taking the
// shaken pose as the next origin would walk the rock away, into the ground or over). When
// the shake has died down the rock is put back at rest.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace gw {

class ObjectShake : public Behaviour {
 public:
  float shake_decay = 0.002f;    // intensity lost per frame
  float shake_intensity = 0.3f;  // intensity a shake starts with
  int life = 1;                  // set in the level; 0: the rock is gone

  // Starts a shake about where the rock rests now, or keeps one under way at full strength.
  void Shake();
  bool Shaking() const { return intensity_ > 0; }

  void Update() override;

 private:
  Vec3 originPosition_{0, 0, 0};
  Quat originRotation_ = QuatIdentity;
  float intensity_ = 0;
};

}  // namespace gw
