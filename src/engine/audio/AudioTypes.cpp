#include "engine/audio/AudioTypes.h"

#include "engine/reflect/Registry.h"

namespace gw {

void RegisterAudioTypes(Registry&) {}

}  // namespace gw
