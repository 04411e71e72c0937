#pragma once
// How the driving camera frames this machine: how far behind and how high above it the camera
// rides and how high above the machine's origin it looks, set per machine so that the tool at
// the front and what it works on stay in view. While the scene's driving camera follows this
// machine, it takes these values.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gw {

class DrivingCamera;

class ChaseCameraFrame : public Behaviour {
 public:
  float distance = 8.0f;      // behind the machine
  float height = 3.5f;        // above it
  float lookAtHeight = 1.0f;  // the point looked at, above the machine's origin
  float lookAhead = 0.0f;     // and ahead of it

  // Gives the driving camera this frame when it follows this machine.
  void Apply();

  void Update() override { Apply(); }

 private:
  Ref<DrivingCamera> camera_;
};

}  // namespace gw
