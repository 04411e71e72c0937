#pragma once

namespace gw {

class Registry;

// Registers the classes of game/farming/: the field machines, harvest and transport, and the trails
// of tools and wheels (none yet).
void RegisterFarmingTypes(Registry& r);

}  // namespace gw
