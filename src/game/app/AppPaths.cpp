/*
 * Hands out the run's AppPaths and builds settings file paths from its assets folder.
 */
#include "game/app/AppPaths.h"

#include "engine/core/Run.h"

namespace gw {

AppPaths& AppPaths::Get() { return Run::Current().Get<AppPaths>(); }

std::filesystem::path AppPaths::Settings(std::string_view name) {
  return Get().assets / "settings" / (std::string(name) + ".yaml");
}

}  // namespace gw
