/*
 * Loads the ad settings on first use and keeps them in a holder belonging to the run. Later calls
 * return the same object, so what the setters change stays visible to every later reader in that
 * run.
 */
#include "game/ads/ZUNTSettings.h"

#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Run.h"
#include "engine/platform/Files.h"
#include "engine/scene/SettingsFile.h"

namespace gw {

namespace {
struct ZUNTSettingsHolder {
  std::optional<ZUNTSettings> record;
};
}  // namespace

ZUNTSettings& ZUNTSettings::Get() {
  auto& holder = Run::Current().Get<ZUNTSettingsHolder>();
  if (!holder.record) {
    ZUNTSettings s;
    std::vector<SceneError> errors;
    const auto& assets = Run::Current().Get<Files>().ApplicationDataPath();
    const auto file = assets / "settings" / "ZUNT Ids.yaml";
    if (!assets.empty() && LoadSettings(file, s, errors) == SettingsResult::Invalid) {
      Log::Error("ZUNT Ids settings are malformed ({}); using the defaults",
                 errors.front().ToString());
      // Starts afresh, so no value read before the error survives.
      s = ZUNTSettings();
    }
    holder.record = std::move(s);
  }
  return *holder.record;
}

}  // namespace gw
