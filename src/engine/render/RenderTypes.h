#pragma once

namespace gw {

class Registry;

// Registers this module's component classes, enums and records.
void RegisterRenderTypes(Registry& r);

}  // namespace gw
