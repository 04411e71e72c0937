#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Run.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace gw {

Collider::Collider() = default;

// The physics world exists from the first collider on, so that it can prepare a staged scene's
// colliders before any of them is enabled.
void Collider::Attached() {
  if (Run* run = GetWorld().RunIfAny()) run->Get<PhysicsWorld>();
}

Rigidbody* Collider::AttachedRigidbody() const {
  return GetGameObject().GetComponentInParent<Rigidbody>();
}

// Needs entry_ and its listener's world to be set; this only marks and queues the entry, and the
// next sync reads the new settings.
void Collider::Changed() { entry_->listener.world->Changed(*entry_); }

void Collider::OnEnable() { GetRun().Get<PhysicsWorld>().Add(*this); }

void Collider::OnDisable() {
  if (PhysicsWorld* world = GetRun().Find<PhysicsWorld>()) world->Remove(*this);
}

GameObject& Collision::GetGameObject() const { return collider->GetGameObject(); }
Transform& Collision::GetTransform() const { return collider->GetTransform(); }
const std::string& Collision::Tag() const { return collider->Tag(); }

}  // namespace gw
