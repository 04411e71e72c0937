#include "engine/platform/PlatformTypes.h"

#include "engine/reflect/Registry.h"

namespace gw {

// The platform's services (store, HTTP, files, app services, capture) are run services
// reached from code; none of them is a component that scenes place.
void RegisterPlatformTypes(Registry&) {}

}  // namespace gw
