/*
 * Copies the persistent data directory into PPath once, at start.
 */
#include "game/ads/PersistanceStoragePath.h"

#include "engine/core/Run.h"
#include "engine/platform/Files.h"

namespace gw {

void PersistanceStoragePath::Start() {
  PPath = GetRun().Get<Files>().PersistentDataPath().string();
}

}  // namespace gw
