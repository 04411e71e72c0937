#pragma once
// An arcade vehicle on a dynamic rigid body.
//
// Each physics step, while the driver controls it (`canControl`) and its engine runs, the
// "Vertical" axis is throttle (negative: brake, then reverse) and "Horizontal" steers. The
// body collides with the world like any other: it pushes rocks and is stopped by walls, and
// `speed` reports what the body actually does. The model keeps the vehicle upright (following
// the slope of the ground under it), turns it like a car of wheel base `wheelBase`, and gives
// it grip sideways; it drives only on the ground. When it first finds its Rigidbody it sets
// the body's colliders to no friction: the grip comes from the model, not from the contact.
//
// Axes come from `joystick` and nothing else: without one, or while it is hidden, the vehicle
// gets no input.

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/vehicle/Joystick.h"

namespace gw {

class Rigidbody;

class VehicleController : public Behaviour {
 public:
  bool canControl = false;    // the driver control flag: input drives the vehicle only while set
  bool engineRunning = true;  // no drive while off; the vehicle rolls to a stop
  float maxSpeed = 40.0f;     // km/h, forward
  float maxReverseSpeed = 12.0f;     // km/h
  float acceleration = 6.0f;         // m/s² at full throttle
  float brakeDeceleration = 12.0f;   // m/s² at full brake
  float rollingDeceleration = 2.0f;  // m/s² off the throttle
  float maxSteerAngle = 30.0f;       // degrees at full lock
  float steerSpeed = 4.0f;           // how fast the steering follows the stick, per second
  float wheelBase = 3.0f;            // metres
  float grip = 8.0f;                 // sideways slide fades at this rate, per second
  // The ground is looked for below the vehicle's origin, within this distance.
  float groundCheckDistance = 1.5f;
  Ref<Joystick> joystick;
  std::string throttleAxis = "Vertical";
  std::string steerAxis = "Horizontal";

  // State, refreshed every physics step.
  float speed = 0.0f;          // km/h, along the vehicle's heading (never negative)
  float steerInput = 0.0f;     // -1..1
  float throttleInput = 0.0f;  // 0..1
  float brakeInput = 0.0f;     // 0..1
  bool grounded = false;

  // Starts a stopped engine or stops a running one.
  void KillOrStartEngine();
  void StartEngine() { engineRunning = true; }
  void KillEngine() { engineRunning = false; }
  void SetCanControl(bool controlled) { canControl = controlled; }
  // Signed speed along the heading, metres per second.
  float ForwardSpeed() const { return forwardSpeed_; }

  void Start() override;
  void FixedUpdate() override;

 private:
  // The body, found (and set up) the first time it is there.
  Rigidbody* Body();
  float ReadAxis(const std::string& axis) const;
  void FindGround(const Rigidbody& body);

  Ref<Rigidbody> body_;
  float forwardSpeed_ = 0.0f;
  Vec3 groundNormal_{0, 1, 0};
};

}  // namespace gw
