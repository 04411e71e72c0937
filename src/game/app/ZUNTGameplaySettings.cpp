/*
 * Loads the gameplay settings on first use and stores them in the run, so later calls return the
 * same record and the static setters change it for the rest of that run.
 */
#include "game/app/ZUNTGameplaySettings.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Run.h"
#include "engine/platform/Files.h"
#include "engine/scene/SettingsFile.h"

namespace gw {

namespace {
struct GameplaySettingsHolder {
  std::optional<ZUNTGameplaySettings> record;
};
}  // namespace

ZUNTGameplaySettings& ZUNTGameplaySettings::Get() {
  auto& holder = Run::Current().Get<GameplaySettingsHolder>();
  if (!holder.record) {
    ZUNTGameplaySettings s;
    std::vector<SceneError> errors;
    auto file =
        Run::Current().Get<Files>().ApplicationDataPath() / "settings" / "GameplaySettings.yaml";
    if (LoadSettings(file, s, errors) == SettingsResult::Invalid) {
      Log::Error("GameplaySettings are malformed ({}); using the defaults",
                 errors.front().ToString());
      // Replaces the whole record, so values read before the error do not mix with defaults.
      s = ZUNTGameplaySettings();
    }
    holder.record = std::move(s);
  }
  return *holder.record;
}

}  // namespace gw
