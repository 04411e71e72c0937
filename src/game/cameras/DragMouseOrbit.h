#pragma once
// The orbit camera: the player turns it around the current vehicle by dragging a finger
// across the open scene. The turn glides on after the finger lifts and slows down; a view
// blocked by the level pulls the camera in front of the obstacle.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace gw {

class DragMouseOrbit : public Behaviour {
 public:
  Ref<Transform> target;  // set by the mode controllers
  float distance = 5.0f;
  float xSpeed = 2.0f;
  float ySpeed = 2.0f;
  float yMinLimit = -20.0f;  // lowest pitch, degrees
  float yMaxLimit = 80.0f;   // highest pitch, degrees
  float distanceMin = 0.5f;
  float distanceMax = 15.0f;
  float smoothTime = 2.0f;  // decay rate of the turn velocity
  int Layermask = 0;        // layers that block the view

  // Orbits `vehicle` from now on.
  void CameraSet(GameObject* vehicle);

  void OnEnable() override;
  void LateUpdate() override;

  // `angle` brought back into [-360, 360] once, then clamped to [min, max].
  static float ClampAngle(float angle, float min, float max);

 private:
  void ReadDrag();

  float rotationYAxis_ = 0.0f;  // yaw, degrees
  float rotationXAxis_ = 0.0f;  // pitch, degrees
  float velocityX_ = 0.0f;      // degrees per frame
  float velocityY_ = 0.0f;
  bool dragging_ = false;
};

}  // namespace gw
