/*
 * Forwards scene queries and physics settings to the PhysicsWorld of the given world's run and
 * keeps no state of its own. The Raycast and Linecast overloads all end in one
 * PhysicsWorld::Raycast, where a null hit pointer means the caller wants only yes or no.
 */
#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/core/Run.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace gw {

namespace {
// Get makes the PhysicsWorld when the run has none yet, so settings can be written before the
// first step.
PhysicsWorld& Of(World& world) { return world.GetRun().Get<PhysicsWorld>(); }
}  // namespace

// These three dereference collider, which is null in a default RaycastHit, so they need a hit that
// a query has filled in.
Rigidbody* RaycastHit::GetRigidbody() const { return collider->AttachedRigidbody(); }
GameObject& RaycastHit::GetGameObject() const { return collider->GetGameObject(); }
Transform& RaycastHit::GetTransform() const { return collider->GetTransform(); }

// On a miss `hit` keeps its old contents.
bool Physics::Raycast(World& world, Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggers triggers) {
  return Of(world).Raycast(origin, direction, maxDistance, layerMask, triggers, &hit);
}

bool Physics::Raycast(World& world, Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                      QueryTriggers triggers) {
  return Of(world).Raycast(origin, direction, maxDistance, layerMask, triggers, nullptr);
}

std::vector<RaycastHit> Physics::RaycastAll(World& world, Vec3 origin, Vec3 direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggers triggers) {
  return Of(world).RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

bool Physics::Linecast(World& world, Vec3 start, Vec3 end, RaycastHit& hit, int layerMask,
                       QueryTriggers triggers) {
  // The direction goes on unnormalised, with the line's length as the reach: (1,0,0) to (1,3,4)
  // gives direction (0,3,4) and maxDistance 5.
  return Of(world).Raycast(start, end - start, glm::length(end - start), layerMask, triggers, &hit);
}

bool Physics::Linecast(World& world, Vec3 start, Vec3 end, int layerMask, QueryTriggers triggers) {
  return Of(world).Raycast(start, end - start, glm::length(end - start), layerMask, triggers,
                           nullptr);
}

void Physics::IgnoreLayerCollision(World& world, int layerA, int layerB, bool ignore) {
  Of(world).IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(World& world, int layerA, int layerB) {
  return Of(world).GetIgnoreLayerCollision(layerA, layerB);
}

Vec3 Physics::Gravity(World& world) { return Of(world).Gravity(); }
void Physics::SetGravity(World& world, Vec3 gravity) { Of(world).SetGravity(gravity); }
void Physics::StageHidden(GameObject& root) { Of(root.GetWorld()).StageHidden(root); }
bool Physics::HiddenStaged(World& world) { return Of(world).HiddenStaged(); }
bool Physics::QueriesHitTriggers(World& world) { return Of(world).queriesHitTriggers; }
// Each UseGlobal query reads this anew, so a change counts from the next query.
void Physics::SetQueriesHitTriggers(World& world, bool hit) { Of(world).queriesHitTriggers = hit; }

}  // namespace gw
