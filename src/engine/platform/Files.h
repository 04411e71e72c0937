#pragma once
// Where the game's files live: the player's persistent data directory (saved progress,
// downloaded settings, screenshots) and the application data directory (assets/).
//
// Both have defaults found from the environment and can be overridden (the front-ends
// pass --data-dir and --assets). File names built from settings or player input go
// through SafeFileName before they touch the disk.

#include <filesystem>
#include <string>
#include <string_view>

namespace gw {

class Files {
 public:
  // The run's directories are run.Get<Files>().
  Files();

  const std::filesystem::path& PersistentDataPath() const { return persistent_; }
  const std::filesystem::path& ApplicationDataPath() const { return application_; }
  void SetPersistentDataPath(std::filesystem::path dir) { persistent_ = std::move(dir); }
  void SetApplicationDataPath(std::filesystem::path dir) { application_ = std::move(dir); }

  // A file directly in the persistent data directory; `name` is reduced by SafeFileName.
  std::filesystem::path PersistentFile(std::string_view name) const;

  // $XDG_DATA_HOME/groundwork, else ~/.local/share/groundwork, else ./groundwork-data.
  static std::filesystem::path DefaultPersistentDataPath();
  // $GW_ASSETS, else the first "assets" directory (holding scenes/catalog.yaml) next to the
  // program or above it (the source tree holds the build tree), else ./assets.
  static std::filesystem::path FindApplicationDataPath();

 private:
  std::filesystem::path persistent_;
  std::filesystem::path application_;
};

// `name` as one safe file name: only its last path component is kept, control characters
// and characters that are special to file systems become '_', leading dots and spaces
// go (no hidden files, no "." or ".."), at most 128 bytes remain; `fallback` when nothing
// does.
std::string SafeFileName(std::string_view name, std::string_view fallback = "file");

}  // namespace gw
