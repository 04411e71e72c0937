/*
 * Collects what game code asks of a body between physics steps. Pose targets, forces and the wake
 * request only land in fields, for BulletWorld to pick up at the next step; a later pose replaces
 * an earlier one, while forces add up.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Run.h"
#include "engine/physics/PhysicsWorld.h"

namespace gw {

void Rigidbody::MovePosition(Vec3 position) {
  movePosition_ = position;
  hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(Quat rotation) {
  moveRotation_ = glm::normalize(rotation);
  hasMoveRotation_ = true;
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force:
      force_ += force;
      break;
    case ForceMode::Acceleration:
      // Scaled by the mass at the time of the call: with mass 2, an acceleration of (0,3,0) adds a
      // force of (0,6,0), and changing mass afterwards does not rescale it.
      force_ += force * mass;
      break;
    case ForceMode::Impulse:
      impulse_ += force;
      break;
    case ForceMode::VelocityChange:
      impulse_ += force * mass;
      break;
  }
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
  // Acceleration and velocity-change torques are taken per unit of mass, not of inertia.
  switch (mode) {
    case ForceMode::Force:
      torque_ += torque;
      break;
    case ForceMode::Acceleration:
      torque_ += torque * mass;
      break;
    case ForceMode::Impulse:
      angularImpulse_ += torque;
      break;
    case ForceMode::VelocityChange:
      angularImpulse_ += torque * mass;
      break;
  }
}

bool Rigidbody::IsSleeping() const {
  PhysicsWorld* world = GetRun().Find<PhysicsWorld>();
  return world && world->IsSleeping(*this);
}

void Rigidbody::WakeUp() { wake_ = true; }

void Rigidbody::OnEnable() { GetRun().Get<PhysicsWorld>().Add(*this); }

void Rigidbody::OnDisable() {
  // Find, unlike Get in OnEnable, does not make a world just to leave it.
  if (PhysicsWorld* world = GetRun().Find<PhysicsWorld>()) world->Remove(*this);
}

}  // namespace gw
