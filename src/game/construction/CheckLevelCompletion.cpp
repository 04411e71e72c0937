/*
 * Checks the task counters of whatever enters the trigger and marks a task done when its count
 * equals kPerTask. Road vehicles are judged by covered ground, hooks by rails and rail patches.
 * The flags are only ever set here, not cleared.
 */
#include "game/construction/CheckLevelCompletion.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/construction/CollectRail.h"
#include "game/machines/GroundCounter.h"

namespace gw {

void CheckLevelCompletion::OnTriggerEnter(Collider& other) {
  Log::Info("check task completion on vehicle tag{}", other.Tag());
  GameObject& go = other.GetGameObject();
  bool dumper = other.CompareTag("Dumper");
  if (dumper || other.CompareTag("Truck") || other.CompareTag("RoadRoller")) {
    if (GroundCounter* counter = FindGroundCounter(go)) {
      if (dumper) Log::Info("check task completion {}", counter->groundCount);
      if (counter->groundCount == kPerTask) counter->checkGrounds = true;
    }
  }
  if (other.CompareTag("Hook")) {
    // The search includes parents, so the tagged collider may sit below the object that holds the
    // counts.
    if (CollectRail* hook = go.GetComponentInParent<CollectRail>()) {
      if (hook->railCount == kPerTask) hook->railsHasSet = true;
      if (hook->railPatchCount == kPerTask) hook->railsPatchHasSet = true;
    }
  }
}

}  // namespace gw
