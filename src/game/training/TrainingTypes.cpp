#include "game/training/TrainingTypes.h"

#include "engine/reflect/Registry.h"

namespace gw {

void RegisterTrainingTypes(Registry&) {}

}  // namespace gw
