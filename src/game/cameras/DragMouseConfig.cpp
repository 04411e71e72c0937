/*
 * Passes this vehicle's orbit distance to the orbit camera, which requests it when enabled.
 */
#include "game/cameras/DragMouseConfig.h"

#include "engine/core/World.h"
#include "game/cameras/DragMouseOrbit.h"

namespace gw {

void DragMouseConfig::SetDistance() {
  if (auto* orbit = GetWorld().FindObjectOfType<DragMouseOrbit>()) orbit->distance = Distance;
}

}  // namespace gw
