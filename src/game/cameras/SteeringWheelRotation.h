#pragma once
// The excavator cab's steering wheel: follows the driver's steering, a little restless at
// speed, turning less the faster the machine goes.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace gw {

class Rigidbody;

class SteeringWheelRotation : public Behaviour {
 public:
  float lowestSpeedAtSteer = 45.0f;
  float steerWheelRotateFactor = 1.0f;
  float lowSpeedSteerAngle = 32.0f;
  float highSpeedSteerAngle = 1.0f;
  float steerWheelAngle = 0.0f;
  Ref<Transform> steerWheel;
  bool controlled = true;
  Ref<Rigidbody> RB;  // the vehicle's body

  void Start() override;
  void Update() override;

 private:
  // The steering input of the machine tagged "Excavator", -1..1 (0 when there is none).
  float SteerInput() const;

  float angleChangeTimer_ = 0.0f;
  float steerwheelOffset_ = 0.0f;
  float currentSteerAngle_ = 0.0f;
  float speed_ = 0.0f;  // km/h
  float timer_ = 0.0f;
  float oldAngle_ = 0.0f;
  float newAngle_ = 0.0f;
  Quat rot_ = QuatIdentity;  // the wheel's rest rotation
};

}  // namespace gw
