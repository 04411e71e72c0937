#include "game/tasks/TaskTypes.h"

#include "engine/reflect/Registry.h"

namespace gw {

void RegisterTaskTypes(Registry&) {}

}  // namespace gw
