#pragma once
// A vehicle's orbit-camera record: the orbit distance wanted for this vehicle, and the
// ground patches it has covered (GroundCounter: `checkGrounds`, `groundCount`, counted by the
// construction sensors).

#include "engine/core/Component.h"
#include "game/machines/GroundCounter.h"

namespace gw {

class DragMouseConfig : public Behaviour, public GroundCounter {
 public:
  float Distance = 5.0f;

  // Gives the scene's orbit camera (the first one found) this vehicle's distance.
  void SetDistance();

  void Update() override { CheckGroundCount(); }
};

}  // namespace gw
