#pragma once
// A road-roller marker: the roller passing over it counts it and removes it, and the controller
// checks whether every marker is gone.

#include "engine/core/Component.h"

namespace gw {

class Collider;

class RemovePatch : public Behaviour {
 public:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace gw
