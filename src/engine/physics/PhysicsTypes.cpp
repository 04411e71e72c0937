#include "engine/physics/PhysicsTypes.h"

#include "engine/reflect/Registry.h"

namespace gw {

void RegisterPhysicsTypes(Registry&) {}

}  // namespace gw
