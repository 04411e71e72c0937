#pragma once

namespace gw {

class Registry;

// Registers this module's component classes, enums and records.
void RegisterInputTypes(Registry& r);

}  // namespace gw
