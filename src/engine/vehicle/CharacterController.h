#pragma once
// A person on foot on a dynamic capsule body.
//
// Each physics step, while `canControl` is set, the "Vertical" axis walks forward (negative:
// backwards, slower) and "Horizontal" turns on the spot. The body is upright and its
// colliders have no friction: the walk sets the body's velocity along the ground, gravity
// keeps it there, and solid colliders (rocks, walls, machines) stop it like any other body.
// A ledge no higher than `stepHeight` in the walking direction is stepped onto; a taller one
// is a wall. Off the ground the body only falls.
//
// Axes come from `joystick` and nothing else: without one, or while it is hidden, the person
// stands.

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/vehicle/Joystick.h"

namespace gw {

class CapsuleCollider;
class Rigidbody;

class CharacterController : public Behaviour {
 public:
  bool canControl = true;
  float walkSpeed = 3.5f;            // m/s at full stick
  float backwardSpeed = 1.5f;        // m/s at full stick back
  float turnSpeed = 120.0f;          // degrees per second at full stick
  float acceleration = 12.0f;        // m/s², towards the wanted speed (also to stop)
  float stepHeight = 0.35f;          // metres: the highest ledge walked onto
  float groundCheckDistance = 0.2f;  // below the feet: further down is in the air
  Ref<Joystick> joystick;
  std::string walkAxis = "Vertical";
  std::string turnAxis = "Horizontal";

  // State, refreshed every physics step.
  bool grounded = false;
  float walkInput = 0.0f;  // -1..1
  float turnInput = 0.0f;  // -1..1
  float speed = 0.0f;      // m/s along the heading, signed

  void SetCanControl(bool controlled) { canControl = controlled; }

  void Start() override;
  void FixedUpdate() override;

 private:
  Rigidbody* Body();
  float ReadAxis(const std::string& axis) const;
  // The capsule's world radius and the height of its bottom and top above the origin.
  void Shape(float& radius, float& bottom, float& top) const;
  bool FindGround(const Rigidbody& body, float radius, float bottom);
  // Lifts the body onto a ledge ahead (`direction`), when one low enough is there.
  void StepUp(Rigidbody& body, Vec3 direction, float radius, float bottom, float top);

  Ref<Rigidbody> body_;
  Ref<CapsuleCollider> capsule_;
};

}  // namespace gw
