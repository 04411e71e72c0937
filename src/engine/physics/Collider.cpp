/*
 * Keeps a collider in the run's PhysicsWorld while it is enabled, and passes changes of its
 * settings to its BulletWorld entry.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Run.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace gw {

namespace {
PhysicsWorld* WorldIfAny() {
  Run* run = Run::CurrentOrNull();
  return run ? run->Find<PhysicsWorld>() : nullptr;
}
}  // namespace

Collider::Collider() {
  if (Run* run = Run::CurrentOrNull()) run->Get<PhysicsWorld>();
}

Rigidbody* Collider::AttachedRigidbody() const {
  return GetGameObject().GetComponentInParent<Rigidbody>();
}

// Needs entry_ and its listener's world to be set; this only marks and queues the entry, and the
// next sync reads the new settings.
void Collider::Changed() { entry_->listener.world->Changed(*entry_); }

void Collider::OnEnable() { Run::Current().Get<PhysicsWorld>().Add(*this); }

void Collider::OnDisable() {
  // Does nothing when there is no current run or it has no PhysicsWorld.
  if (PhysicsWorld* world = WorldIfAny()) world->Remove(*this);
}

GameObject& Collision::GetGameObject() const { return collider->GetGameObject(); }
Transform& Collision::GetTransform() const { return collider->GetTransform(); }
const std::string& Collision::Tag() const { return collider->Tag(); }

}  // namespace gw
