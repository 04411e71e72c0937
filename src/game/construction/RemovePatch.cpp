/*
 * Counts this marker when a RoadRoller collider enters, and hides it only if the controller call
 * succeeds.
 */
#include "game/construction/RemovePatch.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/construction/ConstructionState.h"

namespace gw {

void RemovePatch::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("RoadRoller")) return;
  // Raised first, so the new count is in place when TaskChecker runs.
  ++ConstructionState::Of(GetRun()).countMarkers;
  if (!CallController(GetWorld(), kControllerObject, "TaskChecker")) return;
  GetGameObject().SetActive(false);
}

}  // namespace gw
