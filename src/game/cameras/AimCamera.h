#pragma once
// A second orbit camera on a sphere around its target: dragging turns it freely (no pitch
// limits), and nothing turns while "left alt" is held.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace gw {

class AimCamera : public Behaviour {
 public:
  Ref<Transform> target;
  float zoomDistance = 5.0f;  // the orbit radius
  // Kept for levels that set them; the camera does not read them.
  float distance = 10.0f;
  float yMinLimit = -20.0f;
  float yMaxLimit = 80.0f;
  float panWeight = 0.5f;
  float loc_x = 0.0f;
  float loc_y = 0.0f;
  float x = 0.0f;
  float y = 0.0f;

  void Update() override;

 private:
  float theta_ = 0.0f;  // radians
  float fai_ = 0.0f;    // radians
  Vec2 f0Dir_{0, 0};    // this frame's angle change, degrees
  Vec3 upVal_{0, 0, 0};
};

}  // namespace gw
