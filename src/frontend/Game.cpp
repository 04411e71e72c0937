#include "frontend/Game.h"

#include <cstdlib>
#include <system_error>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/PrefsSystem.h"
#include "engine/scene/SceneManager.h"
#include "game/GameTypes.h"

namespace gw {

namespace fs = std::filesystem;

fs::path FindAssetsDir() {
  if (const char* env = std::getenv("GW_ASSETS"); env && *env) return env;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  for (fs::path dir = ec ? fs::current_path() : exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
    if (fs::exists(dir / "assets" / "scenes" / "catalog.yaml")) return dir / "assets";
    if (dir == dir.parent_path()) break;
  }
  return fs::current_path() / "assets";
}

fs::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "groundwork";
  if (const char* home = std::getenv("HOME"); home && *home)
    return fs::path(home) / ".local" / "share" / "groundwork";
  return fs::current_path() / "groundwork-data";
}

Game::Game(GameOptions options) : options_(std::move(options)) {
  RegisterAllTypes();
  if (options_.assetsDir.empty()) options_.assetsDir = FindAssetsDir();
  if (options_.dataDir.empty()) options_.dataDir = DefaultDataDir();
  Run::Options ro;
  ro.seed = options_.seed;
  if (options_.realClock)
    ro.clock = std::make_unique<RealClock>();
  else
    ro.clock = std::make_unique<VirtualClock>(options_.frameSeconds);
  run_ = std::make_unique<Run>(std::move(ro));
}

Game::~Game() = default;

SceneManager& Game::Scenes() { return run_->Get<SceneManager>(); }
Prefs& Game::Store() { return run_->Get<PrefsSystem>().Store(); }

bool Game::Start() {
  std::error_code ec;
  fs::create_directories(options_.dataDir, ec);
  if (ec) Log::Error("Cannot create the data directory {}: {}", options_.dataDir.string(), ec.message());
  // The store comes first: everything after it may read saved progress.
  run_->Get<PrefsSystem>().OpenFile(options_.dataDir / "prefs.sqlite3");
  SceneManager& scenes = Scenes();
  scenes.SetStoredIntReader([this](std::string_view key) { return Store().GetInt(key); });
  if (!scenes.Open(options_.assetsDir)) {
    Log::Error("No usable scene catalog in {}", options_.assetsDir.string());
    return false;
  }
  return scenes.LoadSceneNow(scenes.GetCatalog().first);
}

}  // namespace gw
