// A whole game, headless, playing construction level 2 (the excavator's turn, the busiest
// scene: six machines, the level's props and the HUD) for a fixed number of frames with the
// excavator driven ahead. Prints the mean cost of a frame of game logic plus physics and the
// peak resident memory of the process; the goals are under 0.25 ms a frame and under 64 MB.

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "engine/core/Run.h"
#include "engine/vehicle/Joystick.h"
#include "frontend/Driver.h"
#include "frontend/Game.h"
#include "game/app/PrefsKeys.h"
#include "game/app/SavedProgress.h"

namespace {

constexpr int kFrames = 6000;
constexpr double kFrameGoalMs = 0.25;
constexpr double kMemoryGoalMb = 64.0;

bool Play(gw::Driver& driver, const char* line) {
  std::string error;
  if (driver.Execute(std::string_view(line), error)) return true;
  std::fprintf(stderr, "%s: %s\n", line, error.c_str());
  return false;
}

double PeakResidentMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace

int main() {
  const std::filesystem::path dataDir = std::filesystem::temp_directory_path() /
                                        ("gw-bench-construction-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dataDir);
  gw::GameOptions options;
  options.assetsDir = std::filesystem::path(GW_SOURCE_DIR) / "assets";
  options.dataDir = dataDir;
  int status = 1;
  {
    gw::Game game(options);
    std::ostringstream echo;
    if (!game.Start()) return 1;
    gw::Driver driver(game, echo);
    // Levels 0 and 1 already done, so the list opens level 2.
    gw::SavedProgress().SetInt(gw::keys::UnlockedLevelsCount, 3);
    if (Play(driver, "wait 1.5") && Play(driver, "click Canvas/StartButton") &&
        Play(driver, "wait 2.5") && Play(driver, "click Canvas/LevelList/SimpleButtons/Level3") &&
        Play(driver, "wait 6.5") && Play(driver, "expect scene Gameplay") &&
        Play(driver, "expect active Levels/Level2")) {
      gw::Run& run = game.GetRun();
      if (gw::GameObject* pad = driver.Resolve("Canvas/HUD/VehicleControlsObj"))
        if (auto* joystick = pad->GetComponent<gw::Joystick>()) {
          joystick->SetAxis("Vertical", 1.0f);
          joystick->SetAxis("Horizontal", 0.3f);
        }
      const auto begin = std::chrono::steady_clock::now();
      run.Frames(kFrames);
      const auto end = std::chrono::steady_clock::now();
      const double meanMs =
          std::chrono::duration<double, std::milli>(end - begin).count() / kFrames;
      const double peakMb = PeakResidentMb();
      std::printf("construction level 2: %d frames, mean frame %.4f ms (goal < %.2f ms)\n",
                  kFrames, meanMs, kFrameGoalMs);
      std::printf("peak resident memory %.1f MB (goal < %.0f MB)\n", peakMb, kMemoryGoalMb);
      status = 0;
    }
  }
  std::filesystem::remove_all(dataDir);
  return status;
}
