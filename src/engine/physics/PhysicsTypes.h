#pragma once

namespace gw {

class Registry;

// Registers this module's component classes, enums and records.
void RegisterPhysicsTypes(Registry& r);

}  // namespace gw
