/*
 * Enters Transform in the registry, paired with Component.
 */
#include "engine/core/EngineTypes.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"

namespace gw {

void RegisterCoreTypes(Registry& r) { r.Class<Transform, Component>("Transform"); }

}  // namespace gw
