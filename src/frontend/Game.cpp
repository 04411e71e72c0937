#include "frontend/Game.h"

#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/PrefsSystem.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Sprites.h"
#include "frontend/FrameStats.h"
#include "frontend/StickControls.h"
#include "game/GameTypes.h"
#include "game/app/LevelStart.h"
#include "game/profile/QualitySettingsDropDown.h"

namespace gw {

namespace fs = std::filesystem;

Game::Game(GameOptions options) : options_(std::move(options)) {
  RegisterAllTypes();
  if (options_.assetsDir.empty()) options_.assetsDir = Files::FindApplicationDataPath();
  if (options_.dataDir.empty()) options_.dataDir = Files::DefaultPersistentDataPath();
  Run::Options ro;
  ro.seed = options_.seed;
  ro.clock = std::make_unique<VirtualClock>(options_.frameSeconds);
  run_ = std::make_unique<Run>(std::move(ro));
  Files& files = run_->Get<Files>();
  files.SetPersistentDataPath(options_.dataDir);
  files.SetApplicationDataPath(options_.assetsDir);
  // First of the systems, so that a frame's time runs from the very start of the frame.
  run_->Get<FrameStats>();
  if (!options_.startTime.empty()) {
    if (auto t = LocalClock::Parse(options_.startTime))
      run_->Get<LocalClock>().StartAt(*t);
    else
      Log::Error("The start time \"{}\" is not YYYY-MM-DD HH:MM:SS; the machine's clock is used",
                 options_.startTime);
  }
  // The bindings move the joysticks before anything of the frame reads them (and before a
  // recorder compares them with the last frame's).
  run_->Get<StickControls>();
}

Game::~Game() = default;

SceneManager& Game::Scenes() { return run_->Get<SceneManager>(); }
Prefs& Game::Store() { return run_->Get<PrefsSystem>().Store(); }

bool Game::Start() {
  std::error_code ec;
  fs::create_directories(options_.dataDir, ec);
  if (ec)
    Log::Error("Cannot create the data directory {}: {}", options_.dataDir.string(), ec.message());
  // The store comes first: everything after it may read saved progress.
  run_->Get<PrefsSystem>().OpenFile(options_.dataDir / "prefs.sqlite3");
  // The saved graphics quality holds from the first frame on, not only once the settings
  // panel opens.
  QualityLevels::ApplySaved(*run_);
  LoadMaterialLooks(options_.assetsDir / "settings" / "Materials.yaml", run_->Get<Materials>());
  run_->Get<Sprites>().AddDirectory(options_.assetsDir / "sprites");
  // The one binding of keys and controllers, the window's and the headless runner's alike.
  run_->Get<StickControls>().Load(options_.assetsDir / "settings" / "Controls.yaml");
  SceneManager& scenes = Scenes();
  scenes.SetStoredIntReader([this](std::string_view key) { return Store().GetInt(key); });
  scenes.SetLevelChooser([this](std::string_view key, int levels) {
    return LevelStart::SelectedIndex(*run_, key, levels);
  });
  if (!scenes.Open(options_.assetsDir)) {
    Log::Error("No usable scene catalog in {}", options_.assetsDir.string());
    return false;
  }
  return scenes.LoadSceneNow(scenes.GetCatalog().first);
}

}  // namespace gw
