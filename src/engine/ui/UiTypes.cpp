#include "engine/ui/UiTypes.h"

#include "engine/reflect/Registry.h"

namespace gw {

void RegisterUiTypes(Registry&) {}

}  // namespace gw
