/*
 * Drives the vehicle by rewriting its body's velocity, not by applying forces. Each physics step
 * takes the body from Body(), reads the stick, and asks FindGround() for the ground and its
 * normal. The velocity is then split along the heading, sideways and the rest; throttle, brake and
 * grip change the first two, and the sum is written back with a yaw rate. In the air or on a
 * kinematic body, the step updates the reported state and leaves the body alone.
 */
#include "engine/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Run.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace gw {

namespace {
// Metres per second to km/h: 10 m/s is 36 km/h. Limits are divided by it, the reported speed
// multiplied.
constexpr float kKmh = 3.6f;
constexpr float kProbeHeight = 1.0f;  // rays start this far above the origin
constexpr float kAlignRate = 10.0f;   // per second, towards the ground's slope
}  // namespace

void VehicleController::KillOrStartEngine() { engineRunning = !engineRunning; }

void VehicleController::Start() {
  if (!Body()) Log::Warning("VehicleController on {} has no Rigidbody; it will not move", Name());
}

// Looked up again each step until a body exists, so one added after Start() is still picked up.
// The cached reference then skips the setup below.
Rigidbody* VehicleController::Body() {
  if (Rigidbody* body = body_.Get()) return body;
  Rigidbody* body = GetComponent<Rigidbody>();
  if (!body) return nullptr;
  body_ = body;
  // Upright: the model turns the body about its up axis and follows the ground's slope.
  body->constraints |=
      RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;
  for (Collider* c : GetGameObject().GetComponentsInChildren<Collider>(true))
    if (!c->IsTrigger() && c->AttachedRigidbody() == body) c->SetFriction(0.0f);
  return body;
}

float VehicleController::ReadAxis(const std::string& axis) const {
  const Joystick* j = joystick.Get();
  return j ? j->GetAxis(axis) : 0.0f;
}

void VehicleController::FindGround(const Rigidbody& body) {
  const Transform& t = GetTransform();
  const Vec3 from = t.Position() + vec3::Up * kProbeHeight;
  grounded = false;
  for (const RaycastHit& hit :
       Physics::RaycastAll(GetWorld(), from, -vec3::Up, kProbeHeight + groundCheckDistance,
                           Physics::DefaultRaycastLayers, QueryTriggers::Ignore)) {
    // The ray can cross the vehicle's own colliders, which must not count as ground.
    if (hit.GetRigidbody() == &body) continue;
    grounded = true;
    groundNormal_ = hit.normal;
    return;
  }
  // Level again, so that no old slope outlives the contact.
  groundNormal_ = vec3::Up;
}

void VehicleController::FixedUpdate() {
  Rigidbody* body = Body();
  if (!body) return;
  Transform& t = GetTransform();
  const float dt = GetRun().GetTime().deltaTime;

  const bool driving = canControl && engineRunning;
  // A stopped engine silences the throttle only; the steering still follows the stick.
  const float throttleAxisValue = driving ? ReadAxis(throttleAxis) : 0.0f;
  const float steerTarget = canControl ? ReadAxis(steerAxis) : 0.0f;
  // With steerSpeed 4 and a 0.02 s step the steering moves by at most 0.08, so centre to full lock
  // takes 0.25 s.
  steerInput = MoveTowards(steerInput, std::clamp(steerTarget, -1.0f, 1.0f), steerSpeed * dt);

  if (body->isKinematic) {  // held by the game
    forwardSpeed_ = speed = 0.0f;
    throttleInput = brakeInput = 0.0f;
    return;
  }

  FindGround(*body);
  Vec3 forward = t.Forward();
  Vec3 up = t.Up();
  Vec3 right = t.Right();
  const Vec3 v = body->velocity;
  float vForward = glm::dot(v, forward);
  float vSide = glm::dot(v, right);
  // What is left, such as falling speed, goes back unchanged so that gravity keeps working.
  const Vec3 vUp = v - forward * vForward - right * vSide;
  forwardSpeed_ = vForward;
  speed = std::abs(vForward) * kKmh;

  // Throttle against the direction of travel brakes first, then drives the other way.
  throttleInput = brakeInput = 0.0f;
  // At 5 m/s a stick of -0.5 gives brakeInput 0.5; once the speed is within 0.1 m/s of zero, the
  // same stick gives throttleInput 0.5 in reverse.
  if (throttleAxisValue > 0 && vForward < -0.1f)
    brakeInput = throttleAxisValue;
  else if (throttleAxisValue < 0 && vForward > 0.1f)
    brakeInput = -throttleAxisValue;
  else
    throttleInput = std::abs(throttleAxisValue);

  if (!grounded) return;  // in the air the body only falls

  if (brakeInput > 0) {
    vForward = MoveTowards(vForward, 0.0f, brakeDeceleration * brakeInput * dt);
  } else if (throttleInput > 0) {
    const float direction = throttleAxisValue > 0 ? 1.0f : -1.0f;
    const float limit = (direction > 0 ? maxSpeed : maxReverseSpeed) / kKmh;
    // 40 km/h is about 11.1 m/s. A vehicle already faster, say from a slope, eases down to the
    // limit; the clamp alone would cut its speed at once.
    if (std::abs(vForward) < limit)
      vForward =
          std::clamp(vForward + direction * acceleration * throttleInput * dt, -limit, limit);
    else
      vForward = MoveTowards(vForward, direction * limit, rollingDeceleration * dt);
  } else {
    vForward = MoveTowards(vForward, 0.0f, rollingDeceleration * dt);
  }
  // Exponential, so the fade does not depend on the step length: grip 8 over 0.02 s keeps about
  // 85% of the slide.
  vSide *= std::exp(-grip * dt);
  const float steerRadians = steerInput * maxSteerAngle * Deg2Rad;
  // Turning needs motion, and reversing flips it. At 5 m/s, 30 degrees and a 3 m base this is 5 *
  // 0.577 / 3, about 0.96 rad/s. The floor of 0.1 prevents a division by zero.
  const float yawRate = vForward * std::tan(steerRadians) / std::max(wheelBase, 0.1f);

  // Follow the ground's slope; the yaw stays the body's own.
  const Vec3 flatForward = forward - groundNormal_ * glm::dot(forward, groundNormal_);
  // A heading almost parallel to the normal leaves no direction to look along, so the rotation is
  // kept.
  if (glm::length(flatForward) > 1e-4f) {
    const Quat slope = LookRotation(flatForward, groundNormal_);
    const Quat rotation = Slerp(t.Rotation(), slope, 1.0f - std::exp(-kAlignRate * dt));
    // Tiny corrections are not written. After a real one the axes are read again, so that the
    // velocity below follows the new slope.
    if (Angle(rotation, t.Rotation()) > 0.01f) {
      t.SetRotation(rotation);
      forward = t.Forward();
      right = t.Right();
      up = t.Up();
    }
  }
  body->velocity = forward * vForward + right * vSide + vUp;
  body->angularVelocity = up * yawRate;
}

}  // namespace gw
