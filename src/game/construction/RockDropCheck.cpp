/*
 * Raises and logs a shared count whenever this object collides with something tagged Terrain.
 */
#include "game/construction/RockDropCheck.h"

#include "engine/core/Log.h"
#include "engine/physics/Collision.h"
#include "game/construction/ConstructionState.h"

namespace gw {

// Returns a reference, so the increment below changes the state's own field.
int& RockDropCheck::FallCount() { return ConstructionState::Current().FallCount; }

void RockDropCheck::OnCollisionEnter(Collision& collision) {
  if (collision.Tag() != "Terrain") return;
  Log::Info("{}", ++FallCount());
}

}  // namespace gw
