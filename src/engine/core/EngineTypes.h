#pragma once

namespace gw {

class Registry;

// Registers the core's own classes (Transform); called by RegisterEngineTypes.
void RegisterCoreTypes(Registry& r);

}  // namespace gw
