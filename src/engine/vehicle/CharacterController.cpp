#include "engine/vehicle/CharacterController.h"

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
constexpr float kFootRay = 0.05f;    // the ledge probe runs this high above the feet
constexpr float kLookAhead = 0.15f;  // how far past the capsule's side ledges are looked for
constexpr float kLift = 0.02f;       // clearance left under the feet after a step up
constexpr float kWallSlope = 0.7f;   // a surface whose normal's up part is below this is a wall

// The nearest solid collider along a ray that is not part of `self`.
bool CastPast(const Rigidbody& self, Vec3 from, Vec3 direction, float length, RaycastHit& out) {
  for (const RaycastHit& hit :
       Physics::RaycastAll(self.GetWorld(), from, direction, length, Physics::DefaultRaycastLayers,
                           QueryTriggers::Ignore)) {
    if (hit.GetRigidbody() == &self) continue;
    out = hit;
    return true;
  }
  return false;
}
}  // namespace

void CharacterController::Start() {
  if (!Body()) Log::Warning("CharacterController on {} has no Rigidbody; it will not move", Name());
}

Rigidbody* CharacterController::Body() {
  if (Rigidbody* body = body_.Get()) return body;
  Rigidbody* body = GetComponent<Rigidbody>();
  if (!body) return nullptr;
  body_ = body;
  capsule_ = GetComponent<CapsuleCollider>();
  // Upright, turned by the walk alone; no friction: the walk sets the speed over the ground.
  body->constraints |= RigidbodyConstraints::FreezeRotation;
  for (Collider* c : GetGameObject().GetComponentsInChildren<Collider>(true))
    if (!c->IsTrigger() && c->AttachedRigidbody() == body) c->SetFriction(0.0f);
  return body;
}

float CharacterController::ReadAxis(const std::string& axis) const {
  const Joystick* j = joystick.Get();
  return j ? j->GetAxis(axis) : 0.0f;
}

void CharacterController::Shape(float& radius, float& bottom, float& top) const {
  const Vec3 scale = glm::abs(GetTransform().LossyScale());
  const CapsuleCollider* c = capsule_.Get();
  const float r = c ? c->Radius() : 0.5f;
  const float h = c ? c->Height() : 2.0f;
  const float centre = c ? c->Center().y : 0.0f;
  radius = r * std::max(scale.x, scale.z);
  const float half = std::max(h * scale.y * 0.5f, radius);
  bottom = centre * scale.y - half;
  top = centre * scale.y + half;
}

bool CharacterController::FindGround(const Rigidbody& body, float radius, float bottom) {
  const Vec3 from = GetTransform().Position() + vec3::Up * (bottom + radius);
  RaycastHit hit;
  grounded = CastPast(body, from, -vec3::Up, radius + groundCheckDistance, hit);
  return grounded;
}

void CharacterController::StepUp(Rigidbody& body, Vec3 direction, float radius, float bottom,
                                 float top) {
  const Vec3 origin = GetTransform().Position();
  const float reach = radius + kLookAhead;
  RaycastHit wall;
  if (!CastPast(body, origin + vec3::Up * (bottom + kFootRay), direction, reach, wall)) return;
  if (wall.normal.y >= kWallSlope) return;  // a slope the capsule walks up by itself
  // Taller than a step: something blocks the way just above the highest step too.
  RaycastHit above;
  const float overStep = bottom + stepHeight + kLift;
  if (CastPast(body, origin + vec3::Up * overStep, direction, reach, above)) return;
  // The ledge's top, just past its face.
  const Vec3 past = origin + direction * (wall.distance + 0.05f);
  RaycastHit ledge;
  if (!CastPast(body, past + vec3::Up * overStep, -vec3::Up, stepHeight + kLift, ledge)) return;
  if (ledge.normal.y < kWallSlope) return;
  const float rise = ledge.point.y - (origin.y + bottom);
  if (rise <= 0.0f || rise > stepHeight) return;
  // Room for the body on top.
  RaycastHit head;
  if (CastPast(body, origin + vec3::Up * top, vec3::Up, rise + kLift, head)) return;
  Transform& t = GetTransform();
  t.SetPosition(origin + vec3::Up * (rise + kLift));
  Vec3 v = body.velocity;
  v.y = std::max(v.y, 0.0f);
  body.velocity = v;
}

void CharacterController::FixedUpdate() {
  Rigidbody* body = Body();
  if (!body) return;
  Transform& t = GetTransform();
  const float dt = GetRun().GetTime().deltaTime;

  walkInput = canControl ? std::clamp(ReadAxis(walkAxis), -1.0f, 1.0f) : 0.0f;
  turnInput = canControl ? std::clamp(ReadAxis(turnAxis), -1.0f, 1.0f) : 0.0f;
  if (body->isKinematic) {  // held by the game
    speed = 0.0f;
    return;
  }

  float radius = 0, bottom = 0, top = 0;
  Shape(radius, bottom, top);
  const Vec3 v = body->velocity;
  if (!FindGround(*body, radius, bottom)) {  // in the air the body only falls
    speed = glm::dot(v, t.Forward());
    return;
  }

  if (turnInput != 0.0f)
    t.SetRotation(AngleAxis(turnInput * turnSpeed * dt, vec3::Up) * t.Rotation());
  body->angularVelocity = vec3::Zero;
  const Vec3 forward = t.Forward();
  const float wanted = walkInput >= 0 ? walkInput * walkSpeed : walkInput * backwardSpeed;
  const Vec3 flat{v.x, 0.0f, v.z};
  const Vec3 next = MoveTowards(flat, forward * wanted, acceleration * dt);
  body->velocity = Vec3{next.x, v.y, next.z};
  speed = glm::dot(next, forward);

  if (wanted != 0.0f) StepUp(*body, wanted > 0 ? forward : -forward, radius, bottom, top);
}

}  // namespace gw
