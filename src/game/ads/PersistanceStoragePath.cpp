/*
 * Copies the persistent data directory into PPath when the component starts.
 */
#include "game/ads/PersistanceStoragePath.h"

#include "engine/platform/Files.h"

namespace gw {

void PersistanceStoragePath::Start() { PPath = Files::Current().PersistentDataPath().string(); }

}  // namespace gw
