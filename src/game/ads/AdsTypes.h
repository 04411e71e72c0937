#pragma once

namespace gw {

class Registry;

// Registers the ad layer's components, enums and records.
void RegisterAdsTypes(Registry& r);

}  // namespace gw
