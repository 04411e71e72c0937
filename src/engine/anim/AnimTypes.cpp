#include "engine/anim/AnimTypes.h"

#include "engine/reflect/Registry.h"

namespace gw {

void RegisterAnimTypes(Registry&) {}

}  // namespace gw
