/*
 * Forwards the static queries and settings to the physics world of the current run and keeps no
 * state of its own. The overloads with and without a hit share one world query, and a linecast is
 * turned into a raycast of limited length.
 */
#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/core/Run.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace gw {

namespace {
// Looked up on every call and not cached, so a call follows whichever run is current.
PhysicsWorld& Current() { return Run::Current().Get<PhysicsWorld>(); }
}  // namespace

// These three accessors dereference collider, which is null in a default RaycastHit, so use them
// only after a query has reported a hit.
Rigidbody* RaycastHit::GetRigidbody() const { return collider->AttachedRigidbody(); }
GameObject& RaycastHit::GetGameObject() const { return collider->GetGameObject(); }
Transform& RaycastHit::GetTransform() const { return collider->GetTransform(); }

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggers triggers) {
  return Current().Raycast(origin, direction, maxDistance, layerMask, triggers, &hit);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                      QueryTriggers triggers) {
  // The null hit asks for the yes or no answer alone.
  return Current().Raycast(origin, direction, maxDistance, layerMask, triggers, nullptr);
}

std::vector<RaycastHit> Physics::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                            int layerMask, QueryTriggers triggers) {
  return Current().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

bool Physics::Linecast(Vec3 start, Vec3 end, RaycastHit& hit, int layerMask,
                       QueryTriggers triggers) {
  // The direction is not normalized here; the length goes along separately as the maximum
  // distance. From (0, 0, 0) to (3, 0, 4) the direction is (3, 0, 4) and the limit 5.
  return Current().Raycast(start, end - start, glm::length(end - start), layerMask, triggers, &hit);
}

bool Physics::Linecast(Vec3 start, Vec3 end, int layerMask, QueryTriggers triggers) {
  return Current().Raycast(start, end - start, glm::length(end - start), layerMask, triggers,
                           nullptr);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  Current().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  return Current().GetIgnoreLayerCollision(layerA, layerB);
}

Vec3 Physics::Gravity() { return Current().Gravity(); }
void Physics::SetGravity(Vec3 gravity) { Current().SetGravity(gravity); }
// Unlike gravity, this default is a plain field of the world, read and written directly.
bool Physics::QueriesHitTriggers() { return Current().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { Current().queriesHitTriggers = hit; }

}  // namespace gw
