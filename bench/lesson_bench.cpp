// Whole games, headless: the lessons that run the most every frame (excavator 1: the drive
// with its fail volume among the cones and the zone; excavator 5: the coins and the clock;
// dump truck 0: the drive into its zone) opened from the lesson list as a player opens them,
// started by their buttons, then their machine driven about (ahead turning right, ahead turning
// left, backing up; five seconds each) for 6000 frames. Beside them farming level 0 driven the
// same way, the task levels' frame the lessons are held to. Prints each one's median mean
// frame and worst frame over three plays.
//
// Goal: the busiest lesson's mean frame <= 0.25 ms.

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "BenchRoad.h"
#include "engine/core/Run.h"
#include "engine/scene/SceneManager.h"
#include "engine/vehicle/Joystick.h"
#include "frontend/Driver.h"
#include "frontend/Game.h"
#include "game/app/PrefsKeys.h"
#include "game/app/SavedProgress.h"

namespace {

using gw::bench::Play;

constexpr int kFrames = 6000;
constexpr int kRepetitions = 3;
constexpr double kMeanGoalMs = 0.25;

struct Level {
  const char* name;
  const char* modeButton;
  const char* listButton;       // the list's button of the level
  const char* scene;            // the scene it opens
  std::vector<std::string> go;  // what starts it, once the scene is open
  bool lesson;
};

gw::bench::LevelFigures PlayLevel(const gw::GameOptions& options, const Level& l) {
  gw::bench::LevelFigures f;
  gw::Game game(options);
  std::ostringstream echo;
  if (!game.Start()) return f;
  gw::Driver driver(game, echo);
  gw::SavedProgress().SetInt(gw::keys::UnlockedLevelsCount, 10);
  gw::bench::SeedReturningPlayer();
  gw::SavedProgress().SetInt(gw::keys::UnlockedLevelsCountExcTraining, 10);
  gw::SavedProgress().SetInt(gw::keys::UnlockedLevelsCountTruckTraining, 5);
  if (!Play(driver, "wait 1.5") || !Play(driver, "click Canvas/StartButton") ||
      !Play(driver, "wait 2.5") ||
      !Play(driver, std::string("click Canvas/Modes/") + l.modeButton) || !Play(driver, "wait 0.2"))
    return f;
  if (std::string(l.listButton).find("TruckLessons") != std::string::npos &&
      !Play(driver, "click Canvas/TrainingPages/NextButton"))
    return f;
  if (!Play(driver, std::string("click ") + l.listButton) || !Play(driver, "wait 8") ||
      !Play(driver, std::string("expect scene ") + l.scene))
    return f;
  for (const std::string& line : l.go)
    if (!Play(driver, line)) return f;
  gw::Run& run = game.GetRun();
  const gw::bench::FrameTimes times = gw::bench::DriveFrames(run, driver, kFrames);
  f.meanMs = times.meanMs;
  f.worstMs = times.worstMs;
  f.ok = true;
  return f;
}

}  // namespace

int main() {
  const std::filesystem::path dataDir =
      std::filesystem::temp_directory_path() / ("gw-bench-lessons-" + std::to_string(::getpid()));
  gw::GameOptions options;
  options.assetsDir = std::filesystem::path(GW_SOURCE_DIR) / "assets";
  options.dataDir = dataDir;
  const std::vector<Level> levels = {
      {"excavator lesson 1 (drive, cones)",
       "TrainingButton",
       "Canvas/TrainingPages/Page0/ExcavatorLessons/Level2",
       "ExcavatorTraining",
       {"click Canvas/HUD/StartEngineBtnForL2", "wait 0.5", "click Canvas/HUD/CamChangeForL2"},
       true},
      {"excavator lesson 5 (coins, clock)",
       "TrainingButton",
       "Canvas/TrainingPages/Page0/ExcavatorLessons/Level6",
       "ExcavatorTraining",
       {"click Canvas/HUD/StartEngineBtn"},
       true},
      {"dump-truck lesson 0 (drive)",
       "TrainingButton",
       "Canvas/TrainingPages/Page1/TruckLessons/Level1",
       "DumpTruckTraining",
       {"click Canvas/HUD/StartEngineBtn"},
       true},
      {"farming 0 (tractor)",
       "FarmingButton",
       "Canvas/LevelList/SimpleButtons/Level1",
       "Gameplay",
       {"click Canvas/HUD/StartEngineBtn"},
       false},
  };
  const gw::bench::Busiest busiest = gw::bench::PrintLevelTable<Level>(
      levels, dataDir, kRepetitions, [&](const Level& l) { return PlayLevel(options, l); },
      [](const Level& l) { return l.lesson; });
  std::printf(
      "busiest lesson: %s, mean %.4f ms (goal <= %.2f; medians of %d plays of %d "
      "frames)\n",
      busiest.name.c_str(), busiest.meanMs, kMeanGoalMs, kRepetitions, kFrames);
  return busiest.meanMs >= 0 ? 0 : 1;
}
