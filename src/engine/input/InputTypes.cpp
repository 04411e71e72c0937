#include "engine/input/InputTypes.h"

#include "engine/reflect/Registry.h"

namespace gw {

void RegisterInputTypes(Registry&) {}

}  // namespace gw
