#pragma once
// Where the game's files are: the assets (application data) and the player's data.

#include <filesystem>
#include <string_view>

namespace gw {

struct AppPaths {
  std::filesystem::path assets;
  std::filesystem::path data;

  // The run's paths (set by the front-end when the game starts).
  static AppPaths& Get();
  // assets/settings/<name>.yaml
  static std::filesystem::path Settings(std::string_view name);
};

}  // namespace gw
