// Whole games, headless: each task level (farming 0, 3 and 9, road-site 0 to 9) opened from
// its level list as a player opens it, its engine started, then its machine driven about (ahead
// turning right, ahead turning left, backing up; five seconds each) for 6000 frames: the
// controller, the clock, the tank and the physics of the level, every frame. Beside them the
// first construction level driven the same way, the frame the task levels are held to.
// Prints each level's median mean frame and worst frame over three plays.
//
// Goal: the busiest task level's mean frame <= 0.25 ms.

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
  int level;
  bool engineButton;  // the task levels' vehicles wait for it
  // Lines played after the engine button, before the frames are counted: the way to the
  // level's busiest moment.
  std::vector<std::string> before = {};
};

// The road excavator driven to a ground point "X Z".
std::string ExcavatorTo(const std::string& point) {
  return "drive Vehicles/RoadExcavator with Canvas/HUD/VehicleControlsObj to " + point +
         " within 1.5 for 40";
}

gw::bench::LevelFigures PlayLevel(const gw::GameOptions& options, const Level& l) {
  gw::bench::LevelFigures f;
  gw::Game game(options);
  std::ostringstream echo;
  if (!game.Start()) return f;
  gw::Driver driver(game, echo);
  gw::SavedProgress().SetInt(gw::keys::UnlockedLevelsCount, 10);
  gw::bench::SeedReturningPlayer();
  if (!Play(driver, "wait 1.5") || !Play(driver, "click Canvas/StartButton") ||
      !Play(driver, "wait 2.5") ||
      !Play(driver, std::string("click Canvas/Modes/") + l.modeButton) ||
      !Play(driver, "wait 0.2") ||
      !Play(driver, "click Canvas/LevelList/SimpleButtons/Level" + std::to_string(l.level + 1)) ||
      !Play(driver, "wait 8") || !Play(driver, "expect scene Gameplay") ||
      !Play(driver, "expect active Levels/Level" + std::to_string(l.level)))
    return f;
  if (l.engineButton && !Play(driver, "click Canvas/HUD/StartEngineBtn")) return f;
  for (const std::string& line : l.before)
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
      std::filesystem::temp_directory_path() / ("gw-bench-tasks-" + std::to_string(::getpid()));
  gw::GameOptions options;
  options.assetsDir = std::filesystem::path(GW_SOURCE_DIR) / "assets";
  options.dataDir = dataDir;
  const std::vector<Level> levels = {
      {"farming 0 (tractor)", "FarmingButton", 0, true},
      {"farming 3 (tractor and trolley)", "FarmingButton", 3, true},
      {"farming 9 (harvester)", "FarmingButton", 9, true},
      {"road site 0 (excavator)", "RoadConstructionButton", 0, true},
      {"road site 8 (crane)", "RoadConstructionButton", 8, true},
      // Up to the house's front with the arm lowering as the count starts: the half knocked
      // down, its loose blocks falling and settling, are counted.
      {"road site 1 (excavator, house)",
       "RoadConstructionButton",
       1,
       true,
       {ExcavatorTo("3 -6"), ExcavatorTo("8 -2"), ExcavatorTo("8 3.5"),
        "click Canvas/HUD/Level1Controls/WorkBtn", "hold Canvas/HUD/ExcavatorControl1 Vertical 1"}},
      {"road site 7 (mixer truck)", "RoadConstructionButton", 7, true},
      {"road site 2 (loader)", "RoadConstructionButton", 2, true},
      {"road site 3 (dump truck)", "RoadConstructionButton", 3, true},
      {"road site 9 (excavator digging)", "RoadConstructionButton", 9, true},
      {"road site 4 (hook, pipes)", "RoadConstructionButton", 4, true},
      {"road site 5 (hook, pillars)", "RoadConstructionButton", 5, true},
      {"road site 6 (hook, trench box)", "RoadConstructionButton", 6, true},
      {"construction 0 (crusher)", "TrainConstructionButton", 0, false},
  };
  const gw::bench::Busiest busiest = gw::bench::PrintLevelTable<Level>(
      levels, dataDir, kRepetitions, [&](const Level& l) { return PlayLevel(options, l); },
      [](const Level& l) { return l.engineButton; });
  std::printf(
      "busiest task level: %s, mean %.4f ms (goal <= %.2f; medians of %d plays of %d "
      "frames)\n",
      busiest.name.c_str(), busiest.meanMs, kMeanGoalMs, kRepetitions, kFrames);
  return busiest.meanMs >= 0 ? 0 : 1;
}
