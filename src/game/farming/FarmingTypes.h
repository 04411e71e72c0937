#pragma once

namespace gw {

class Registry;

// Registers the classes of game/farming/: the field machines, harvest and transport, and the trails
// of tools and wheels and the crop patches and fields they work.
void RegisterFarmingTypes(Registry& r);

}  // namespace gw
