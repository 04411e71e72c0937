#pragma once
// Turns a vehicle's wheels with its speed: every frame each direct child of this object
// rolls about its own x axis (the axle) by the distance the vehicle moved over the wheel's
// radius, forward or back. Put the wheels' looks under one object with this component; a
// wheel's own rotation should be the axle's (left to right), its tyre drawn by its children.
//
// The vehicle is `vehicle` when set, else the VehicleController of this object's parents.
// Looks only: nothing physical turns.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gw {

class VehicleController;

class WheelSpin : public Behaviour {
 public:
  Ref<VehicleController> vehicle;
  float radius = 0.5f;  // metres, of the wheels rolled

  // Degrees the wheels have turned so far (wrapped to 0..360).
  float Angle() const { return angle_; }

  void Update() override;

 private:
  VehicleController* Vehicle();
  float angle_ = 0;
};

}  // namespace gw
