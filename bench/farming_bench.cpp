// The farm's busiest level, headless: farming level 6 (the harvest: a field of 960 touching
// crop patches, the cutter head mounted and lowered, the tractor's and trails' builders in the
// scene) opened from its level list as a player opens it, then driven about for 6000 frames
// (ahead turning right, ahead turning left, backing up; five seconds each) and left through
// the pause screen's Home. Beside it the cheapest fair floor: farming level 0, the same scene
// and machines without a field. Then the trails on their own: a wheel track and an open furrow
// driven in a circle for ten minutes of game time, the cost of a frame in the second minute and in
// the tenth. Prints medians of three plays: mean and worst frame, the worst frame of leaving the
// level, and the peak memory of the process.
//
// Goals: the harvest's mean frame <= 0.25 ms, worst <= 1 ms, peak memory <= 64 MB, leaving
// <= 4 ms; a trail frame late in the drive costs what one early does.

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "BenchRoad.h"
#include "engine/core/Run.h"
#include "engine/core/World.h"
#include "engine/vehicle/Joystick.h"
#include "frontend/Driver.h"
#include "frontend/Game.h"
#include "game/GameTypes.h"
#include "game/app/PrefsKeys.h"
#include "game/app/SavedProgress.h"
#include "game/farming/TrailEmitter.h"
#include "game/farming/TrialOriginal.h"

namespace {

using gw::bench::Median;
using gw::bench::Play;

constexpr int kFrames = 6000;
constexpr int kRepetitions = 3;

struct Figures {
  double meanMs = 0, worstMs = 0, leaveMs = 0;
  bool ok = false;
};

Figures PlayLevel(const gw::GameOptions& options, int level, bool harvest) {
  Figures f;
  gw::Game game(options);
  std::ostringstream echo;
  if (!game.Start()) return f;
  gw::Driver driver(game, echo);
  gw::SavedProgress().SetInt(gw::keys::UnlockedLevelsCount, 10);
  gw::bench::SeedReturningPlayer();
  const std::vector<std::string> road = {
      "wait 1.5",
      "click Canvas/StartButton",
      "wait 2.5",
      "click Canvas/Modes/FarmingButton",
      "wait 0.2",
      "click Canvas/LevelList/SimpleButtons/Level" + std::to_string(level + 1),
      "wait 8",
      "expect scene Gameplay",
      "click Canvas/HUD/StartEngineBtn",
      "wait 0.5"};
  for (const std::string& line : road)
    if (!Play(driver, line)) return f;
  if (harvest)
    for (const char* line : {"hold Canvas/HUD/VehicleControlsObj Vertical 0.4", "wait 1.2",
                             "hold Canvas/HUD/VehicleControlsObj Vertical 0", "wait 1.5",
                             "click Canvas/HUD/HarvestMenu/CutterAttachBtn", "wait 1.2",
                             "click Canvas/HUD/HarvestMenu/CutterUpDownBtn", "wait 1"})
      if (!Play(driver, line)) return f;
  gw::Run& run = game.GetRun();
  const gw::bench::FrameTimes times = gw::bench::DriveFrames(run, driver, kFrames);
  f.meanMs = times.meanMs;
  f.worstMs = times.worstMs;
  // Leaving: the pause screen's Home, then the frames until the next scene is open.
  // (a level lost against a fence leaves through its fail screen's Home instead)
  std::string error;
  if (driver.Execute(std::string_view("click Canvas/HUD/PauseButton"), error)) {
    if (!Play(driver, "click Canvas/PauseScreen/Home")) return f;
  } else if (!Play(driver, "click Canvas/GameFailScreen/Home")) {
    return f;
  }
  for (int i = 0; i < 300; ++i) {
    const auto begin = std::chrono::steady_clock::now();
    run.Frame();
    f.leaveMs = std::max(f.leaveMs, gw::bench::MsSince(begin));
  }
  f.ok = true;
  return f;
}

// Mean frame (ms) of the second and the last minute of ten minutes of a wheel and a furrow
// driving in circles: both past the time the oldest samples begin to fade away.
std::pair<double, double> TrailCost() {
  gw::RegisterAllTypes();
  gw::Run run;
  gw::World& world = run.GetWorld();
  gw::GameObject& wheel = world.CreateGameObject("Wheel");
  wheel.AddComponent<gw::TrialOriginal>().lifeTime = 8;
  gw::TrailEmitter& furrow = wheel.AddComponent<gw::TrailEmitter>();
  furrow.decayTime = 40;
  furrow.NewTrail();
  constexpr int kMinute = 3600;
  double first = 0, last = 0;
  for (int i = 0; i < 10 * kMinute; ++i) {
    const float a = 0.005f * static_cast<float>(i);
    wheel.GetTransform().SetPositionAndRotation({30 * std::sin(a), 0, 30 * std::cos(a)},
                                                glm::angleAxis(a, gw::Vec3{0, 1, 0}));
    const auto begin = std::chrono::steady_clock::now();
    run.Frame();
    const double ms = gw::bench::MsSince(begin);
    if (i >= kMinute && i < 2 * kMinute) first += ms;  // the furrow full-grown (40 s) by then
    if (i >= 9 * kMinute) last += ms;
  }
  return {first / kMinute, last / kMinute};
}

}  // namespace

int main() {
  const std::filesystem::path dataDir =
      std::filesystem::temp_directory_path() / ("gw-bench-farm-" + std::to_string(::getpid()));
  gw::GameOptions options;
  options.assetsDir = std::filesystem::path(GW_SOURCE_DIR) / "assets";
  options.dataDir = dataDir;
  struct Case {
    const char* name;
    int level;
    bool harvest;
  } cases[] = {{"farming 6 (harvest, 960 patches)", 6, true},
               {"farming 0 (floor: no field)", 0, false}};
  std::printf("%-34s %14s %10s %10s\n", "level", "mean frame ms", "worst ms", "leave ms");
  for (const Case& c : cases) {
    std::vector<double> mean, worst, leave;
    for (int rep = 0; rep < kRepetitions; ++rep) {
      std::filesystem::remove_all(dataDir);
      const Figures f = PlayLevel(options, c.level, c.harvest);
      if (!f.ok) break;
      mean.push_back(f.meanMs);
      worst.push_back(f.worstMs);
      leave.push_back(f.leaveMs);
    }
    if (mean.size() != kRepetitions) {
      std::printf("%-34s could not be played\n", c.name);
      continue;
    }
    std::printf("%-34s %14.4f %10.3f %10.3f\n", c.name, Median(mean), Median(worst), Median(leave));
  }
  std::filesystem::remove_all(dataDir);
  const auto [early, late] = TrailCost();
  std::printf("trails: mean frame %.4f ms in the second minute, %.4f ms in the tenth\n", early,
              late);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak memory: %.1f MB (goal <= 64)\n", static_cast<double>(usage.ru_maxrss) / 1024);
  return 0;
}
