#include "engine/platform/PlatformTypes.h"

#include "engine/reflect/Registry.h"

namespace gw {

void RegisterPlatformTypes(Registry&) {}

}  // namespace gw
