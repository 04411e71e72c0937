#include "game/ads/AdsTypes.h"

#include "engine/reflect/Registry.h"

namespace gw {

void RegisterAdsTypes(Registry&) {}

}  // namespace gw
