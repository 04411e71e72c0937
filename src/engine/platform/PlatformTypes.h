#pragma once

namespace gw {

class Registry;

// Registers this module's component classes, enums and records.
void RegisterPlatformTypes(Registry& r);

}  // namespace gw
