#include "game/farming/FarmingTypes.h"

#include "engine/reflect/Registry.h"

namespace gw {

void RegisterFarmingTypes(Registry&) {}

}  // namespace gw
