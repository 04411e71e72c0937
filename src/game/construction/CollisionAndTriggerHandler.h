#pragma once
// A relay the level author wires in the scene: when an object with the chosen tag enters its
// trigger or collides with it, it calls the operations bound to the matching event list (for
// example the controller's LevelDidFailedNonStatic). Each side fires at most once every 3 s,
// and never again once it removed itself.

#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace gw {

class Collider;
struct Collision;

class CollisionAndTriggerHandler : public Behaviour {
 public:
  // Seconds before a side that fired may fire again.
  static constexpr float kRearmDelay = 3.0f;

  std::string comparingTag = "PlayerCar";
  bool isCollisionToBeCalled = false;
  bool isDestroyAfterCollision = false;
  EventList collisionCallBack;
  bool isTriggerToBeCalled = false;
  bool isDestroyAfterTrigger = false;
  EventList triggerCallBack;

  // Re-arm the trigger side / the collision side (scheduled by name).
  void resetTriggerBool();
  void resetColliderBool();

  void OnTriggerEnter(Collider& other) override;
  void OnCollisionEnter(Collision& collision) override;
};

}  // namespace gw
