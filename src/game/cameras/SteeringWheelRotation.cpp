/*
 * Turns the cab's wheel from the excavator's steering, the body's speed and a random wobble. Start
 * stores the rest rotation and Update applies the whole angle to it, so turns do not pile up from
 * frame to frame.
 */
#include "game/cameras/SteeringWheelRotation.h"

#include <glm/geometric.hpp>

#include "engine/core/Run.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"

namespace gw {

void SteeringWheelRotation::Start() {
  if (Transform* wheel = steerWheel.Get()) rot_ = wheel->LocalRotation();
}

float SteeringWheelRotation::SteerInput() const {
  GameObject* excavator = GetWorld().FindWithTag("Excavator");
  auto* vehicle = excavator ? excavator->GetComponent<VehicleController>() : nullptr;
  return vehicle ? vehicle->steerInput : 0.0f;
}

void SteeringWheelRotation::Update() {
  Transform* wheel = steerWheel.Get();
  if (!controlled || !wheel) return;
  const float dt = GetWorld().GetTime().deltaTime;
  Random& random = GetRun().GetRandom();

  speed_ = RB ? glm::length(RB->velocity) * 3.6f : 0.0f;
  // Picks a new wobble every 0.2 to 1 seconds; at 10 km/h it is at most 4 degrees either way.
  if (angleChangeTimer_ < 0.0f) {
    steerwheelOffset_ = random.Range(-0.4f, 0.4f) * speed_;
    angleChangeTimer_ += random.Range(0.2f, 1.0f);
  }
  // Dividing by 3.6 gives metres per second, the unit of lowestSpeedAtSteer. At 22.5 with the
  // defaults, full steering gives 16.5 degrees, which becomes 165 at the wheel.
  currentSteerAngle_ =
      Lerp(lowSpeedSteerAngle, highSpeedSteerAngle, (speed_ / 3.6f) / lowestSpeedAtSteer) *
      SteerInput();

  timer_ += dt * steerWheelRotateFactor;
  newAngle_ = Lerp(oldAngle_, currentSteerAngle_ * 10.0f + steerwheelOffset_, timer_);
  wheel->SetLocalRotation(rot_ * AngleAxis(newAngle_, vec3::Up));
  if (newAngle_ == oldAngle_) timer_ = 0.0f;
  oldAngle_ = newAngle_;
  angleChangeTimer_ -= dt;
}

}  // namespace gw
