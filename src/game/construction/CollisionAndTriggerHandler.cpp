/*
 * Each side answers a matching contact by disarming itself, running its bound events and
 * scheduling its own re-arm by name.
 */
#include "game/construction/CollisionAndTriggerHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace gw {

// Both names must match the strings passed to Invoke below.
void CollisionAndTriggerHandler::resetTriggerBool() { isTriggerToBeCalled = true; }
void CollisionAndTriggerHandler::resetColliderBool() { isCollisionToBeCalled = true; }

void CollisionAndTriggerHandler::OnTriggerEnter(Collider& other) {
  if (!isTriggerToBeCalled || !other.CompareTag(comparingTag)) return;
  Log::Info("Trigger Called");
  // Disarmed before the callbacks run, so a contact they cause cannot fire this side again.
  isTriggerToBeCalled = false;
  Invoke("resetTriggerBool", kRearmDelay);
  triggerCallBack.Invoke();
  if (isDestroyAfterTrigger) GetWorld().Destroy(*this);
}

void CollisionAndTriggerHandler::OnCollisionEnter(Collision& collision) {
  if (!isCollisionToBeCalled || collision.Tag() != comparingTag) return;
  Log::Info("Collision called");
  isCollisionToBeCalled = false;
  collisionCallBack.Invoke();
  Invoke("resetColliderBool", kRearmDelay);
  // Comes last, after the callbacks have run.
  if (isDestroyAfterCollision) GetWorld().Destroy(*this);
}

}  // namespace gw
