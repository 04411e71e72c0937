#include "game/jobs/JobTypes.h"

#include "engine/reflect/Registry.h"

namespace gw {

void RegisterJobTypes(Registry&) {}

}  // namespace gw
