#pragma once
// Where the ad layer keeps and finds its files, for the run: the player's persistent data
// directory (the downloaded settings copy) and the application's assets (the "ZUNT Ids"
// resource and the shipped settings copy under settings/). The front-end sets both at start;
// tests point them at temporary directories.

#include <filesystem>
#include <string>
#include <string_view>

namespace gw {

struct AdsPaths {
  std::filesystem::path persistent;
  std::filesystem::path assets;

  // The run's paths.
  static AdsPaths& Get();
};

// `name` reduced to one safe path component: letters, digits, '.', '-' and '_' are kept, any
// other byte becomes '_', leading dots are dropped (no "..", no hidden file) and the result is
// at most 128 bytes; an empty result is "unnamed".
std::string SafeFileComponent(std::string_view name);

}  // namespace gw
