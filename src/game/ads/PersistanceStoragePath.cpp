#include "game/ads/PersistanceStoragePath.h"

#include "game/ads/AdsPaths.h"

namespace gw {

void PersistanceStoragePath::Start() { PPath = AdsPaths::Get().persistent.string(); }

}  // namespace gw
