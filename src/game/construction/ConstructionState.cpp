/*
 * Reaches the shared construction state through a run and finds the level controller by object
 * name.
 */
#include "game/construction/ConstructionState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Run.h"
#include "engine/core/World.h"

namespace gw {

ConstructionState& ConstructionState::Of(Run& run) { return run.Get<ConstructionState>(); }
ConstructionState& ConstructionState::Current() { return Of(Run::Current()); }

ConstructionController* FindConstructionController(World& world, std::string_view objectName) {
  GameObject* go = world.Find(objectName);
  // The parent search lets the name belong to a child of the controller's object.
  return go ? go->GetComponentInParent<ConstructionController>() : nullptr;
}

}  // namespace gw
