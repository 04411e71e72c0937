#include "game/machines/GroundCounter.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/app/SceneLookup.h"

namespace gw {

void GroundCounter::CheckGroundCount() {
  if (!checkGrounds) return;
  Log::Info("ground count: {}", groundCount);
  // Cleared before the call: a level without a controller must not report every frame.
  checkGrounds = false;
  auto* self = dynamic_cast<Component*>(this);
  if (!self) return;
  CallController(self->GetWorld(), kControllerObject, "TaskHandler");
}

GroundCounter* FindGroundCounter(const GameObject& part) {
  return part.GetComponentInParent<GroundCounter>();
}

}  // namespace gw
