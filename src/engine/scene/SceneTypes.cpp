/*
 * Registers no types: the function body is empty and the registry goes unused.
 */
#include "engine/scene/SceneTypes.h"

#include "engine/reflect/Registry.h"

namespace gw {

void RegisterSceneTypes(Registry&) {}

}  // namespace gw
