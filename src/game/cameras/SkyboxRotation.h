#pragma once
// Turns the run's sky about the up axis at a steady speed.

#include "engine/core/Component.h"

namespace gw {

class SkyboxRotation : public Behaviour {
 public:
  float RotationSpeed = 1.0f;  // degrees per second

  void Start() override;
  void Update() override;

 private:
  float StartingRotation_ = 0.0f;
};

}  // namespace gw
