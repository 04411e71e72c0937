#pragma once
// A rail counter: rails that reach it are set free of whatever carries them; from the sixth
// on, each tells the controller, two seconds later, that the task is done.

#include "engine/core/Component.h"

namespace gw {

class Collider;

class RailCheck : public Behaviour {
 public:
  void OnTriggerEnter(Collider& other) override;

 private:
  int railCount_ = 0;
};

}  // namespace gw
