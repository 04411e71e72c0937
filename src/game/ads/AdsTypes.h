#pragma once

namespace gw {

class Registry;

// Registers the ad layer's components, enums and records.
void RegisterAdsTypes(Registry& r);
// Only what the settings documents and the "ZUNT Ids" record need (the fuzz targets).
void RegisterAdsSettingsTypes(Registry& r);

}  // namespace gw
