// Whole games, headless, one per construction level: the level is opened from the level list
// as a player opens it, then its machine is driven about the site (ahead, turning both ways,
// backing up) for 6000 frames. Prints for every level the mean and the worst frame of game
// logic plus physics, and the longest frame of changing into the level's scene (the loading
// scene, then the construction scene, loaded in the background); then the peak resident
// memory of the process. The busiest level is the one the goals are read from.
//
// Goals: mean frame <= 0.25 ms (1.5 % of 16.67 ms), worst frame <= 1 ms, memory <= 64 MB,
// longest frame while changing scenes <= 4 ms (also for a background load of a generated
// 300 KB scene).
//
// The background load's parser: the longest loading frame with the parser on its worker
// thread (8 KB of text a frame) against parsing each file whole on the main thread, for the
// real construction scene and for the generated one. Loading frames are measured in the
// process's cpu time, which counts the worker's parsing (the main thread waits for it) and
// not the other programs of a shared machine.

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "BenchRoad.h"
#include "engine/core/Run.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"
#include "engine/vehicle/Joystick.h"
#include "frontend/Driver.h"
#include "frontend/Game.h"
#include "game/GameTypes.h"
#include "game/app/PrefsKeys.h"
#include "game/app/SavedProgress.h"

namespace {

using gw::bench::Play;

constexpr int kLevels = 6;
constexpr int kFrames = 6000;
constexpr double kMeanGoalMs = 0.25;
constexpr double kWorstGoalMs = 1.0;
constexpr double kChangeGoalMs = 4.0;
constexpr double kMemoryGoalMb = 64.0;

using Clock = std::chrono::steady_clock;

double PeakResidentMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

double CpuMs(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Wall time of one frame; `cpu` gets the time this thread spent on it (which the other
// programs on a shared machine do not stretch), `processCpu` that of every thread of the
// process (the background parser's worker runs while this thread waits for it).
double TimedFrame(gw::Run& run, double* cpu = nullptr, double* processCpu = nullptr) {
  const double cpuBegin = CpuMs(CLOCK_THREAD_CPUTIME_ID);
  const double processBegin = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
  const auto begin = Clock::now();
  run.Frame();
  const double wall = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
  if (cpu) *cpu = CpuMs(CLOCK_THREAD_CPUTIME_ID) - cpuBegin;
  if (processCpu) *processCpu = CpuMs(CLOCK_PROCESS_CPUTIME_ID) - processBegin;
  return wall;
}

struct LevelFigures {
  int level = 0;
  double meanMs = 0, worstMs = 0, worstCpuMs = 0, changeMs = 0;
  double changeCpuMs = 0;  // the longest change frame in the process's cpu time
  int changeFrames = 0;
  bool ok = false;
};

LevelFigures PlayLevel(const gw::GameOptions& options, int level, int frames = kFrames,
                       bool parseOnWorker = true) {
  LevelFigures f;
  f.level = level;
  gw::Game game(options);
  std::ostringstream echo;
  if (!game.Start()) return f;
  game.GetRun().Get<gw::SceneManager>().SetParseOnWorker(parseOnWorker);
  gw::Driver driver(game, echo);
  gw::SavedProgress().SetInt(gw::keys::UnlockedLevelsCount, level + 1);
  gw::bench::SeedReturningPlayer();
  if (!Play(driver, "wait 1.5") || !Play(driver, "click Canvas/StartButton") ||
      !Play(driver, "wait 2.5") || !Play(driver, "click Canvas/Modes/TrainConstructionButton") ||
      !Play(driver, "wait 0.2") ||
      !Play(driver, "click Canvas/LevelList/SimpleButtons/Level" + std::to_string(level + 1)))
    return f;
  // The change: the loading scene, then the level's scene loaded in the background.
  gw::Run& run = game.GetRun();
  gw::SceneManager& scenes = run.Get<gw::SceneManager>();
  const bool diagnose = std::getenv("GW_BENCH_FRAMES") != nullptr;
  auto changeFrame = [&] {
    double cpu = 0, processCpu = 0;
    const double ms = TimedFrame(run, &cpu, &processCpu);
    f.changeCpuMs = std::max(f.changeCpuMs, processCpu);
    if (diagnose && ms > 2) {
      const auto& st = run.Get<gw::PhysicsWorld>().LastStep();
      std::fprintf(stderr,
                   "  level %d change frame %d (%s): %.2f ms wall, %.2f cpu; last step sync %.2f, "
                   "bullet %.2f, contacts %.2f\n",
                   level, f.changeFrames, scenes.ActiveSceneName().c_str(), ms, cpu, st.sync * 1e3,
                   st.simulate * 1e3, st.dispatch * 1e3);
    }
    f.changeMs = std::max(f.changeMs, ms);
    ++f.changeFrames;
  };
  for (int i = 0; i < 60 * 15 && scenes.ActiveSceneName() != "Gameplay"; ++i) changeFrame();
  for (int i = 0; i < 30; ++i) changeFrame();
  f.changeFrames -= 30;
  if (!Play(driver, "wait 6") || !Play(driver, "expect scene Gameplay") ||
      !Play(driver, "expect active Levels/Level" + std::to_string(level)))
    return f;
  gw::Joystick* joystick = nullptr;
  if (gw::GameObject* pad = driver.Resolve("Canvas/HUD/VehicleControlsObj"))
    joystick = pad->GetComponent<gw::Joystick>();
  // Ahead turning right, ahead turning left, then backing up straight; five seconds each.
  const float pattern[][2] = {{1, 0.4f}, {1, -0.4f}, {-1, 0}};
  double total = 0;
  for (int i = 0; i < frames; ++i) {
    if (joystick && i % 300 == 0) {
      const auto& p = pattern[(i / 300) % 3];
      joystick->SetAxis("Vertical", p[0]);
      joystick->SetAxis("Horizontal", p[1]);
    }
    double cpu = 0;
    const double ms = TimedFrame(run, &cpu);
    total += ms;
    f.worstMs = std::max(f.worstMs, ms);
    f.worstCpuMs = std::max(f.worstCpuMs, cpu);
  }
  f.meanMs = total / frames;
  f.ok = true;
  return f;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// Longest frame (the process's cpu time) of a background load into a generated scene of
// about `bytes` bytes of text (bench/make_scene.py), from the frame that asks for it to the
// first frame of the scene.
double BackgroundLoadWorstMs(long bytes, bool parseOnWorker = true) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("gw-bench-load-" + std::to_string(::getpid()));
  fs::create_directories(dir / "scenes");
  {
    std::ofstream(dir / "scenes" / "catalog.yaml")
        << "first: Empty\nscenes:\n  Empty: empty.yaml\n  Big: big.yaml\n";
    std::ofstream(dir / "scenes" / "empty.yaml") << "objects: []\n";
  }
  const std::string command = "python3 '" GW_SOURCE_DIR "/bench/make_scene.py' --bytes " +
                              std::to_string(bytes) + " '" +
                              (dir / "scenes" / "big.yaml").string() + "'";
  double worst = -1;
  if (std::system(command.c_str()) == 0) {
    gw::Run run;
    gw::SceneManager& scenes = run.Get<gw::SceneManager>();
    scenes.SetParseOnWorker(parseOnWorker);
    scenes.Open(dir);
    scenes.LoadSceneNow("Empty");
    run.Frame();
    auto op = scenes.LoadSceneAsync("Big");
    // Until the first frame of the new scene has run too (its objects' first physics step).
    std::vector<std::pair<double, int>> frames;
    for (int i = 0; i < 100000 && op; ++i) {
      const bool last = op->IsDone();
      double cpu = 0;
      TimedFrame(run, nullptr, &cpu);
      frames.push_back({cpu, i});
      if (last) break;
    }
    if (std::getenv("GW_BENCH_FRAMES")) {
      const auto& st = run.Get<gw::PhysicsWorld>().LastStep();
      std::fprintf(stderr, "  last step: sync %.2f ms, bullet %.2f ms, contacts %.2f ms\n",
                   st.sync * 1e3, st.simulate * 1e3, st.dispatch * 1e3);
    }
    std::sort(frames.rbegin(), frames.rend());
    worst = frames.empty() ? -1 : frames.front().first;
    if (std::getenv("GW_BENCH_FRAMES"))
      for (size_t i = 0; i < 5 && i < frames.size(); ++i)
        std::fprintf(stderr, "  frame %d of %zu: %.2f ms cpu\n", frames[i].second, frames.size(),
                     frames[i].first);
    if (!op || op->Failed() || scenes.ActiveSceneName() != "Big") worst = -1;
  }
  fs::remove_all(dir);
  return worst;
}

// The parser on its worker against each file parsed whole on the main thread: medians of
// `repetitions` loads of the longest loading frame, for the construction scene (changing into
// level 0 from the level list) and the generated 300 KB scene.
void PrintParsers(const gw::GameOptions& options, int repetitions) {
  struct Way {
    const char* name;
    bool onWorker;
  };
  const Way ways[] = {{"parser thread, 8 KB a frame", true},
                      {"whole files on the main thread", false}};
  std::printf("longest loading frame, ms of cpu (goal <= %.1f; medians of %d loads):\n",
              kChangeGoalMs, repetitions);
  std::printf("  %-32s %22s %22s\n", "", "construction scene", "generated 300 KB scene");
  for (const Way& way : ways) {
    std::vector<double> real, big;
    for (int rep = 0; rep < repetitions; ++rep) {
      std::filesystem::remove_all(options.dataDir);
      const LevelFigures f = PlayLevel(options, 0, 1, way.onWorker);
      if (f.ok) real.push_back(f.changeCpuMs);
      big.push_back(BackgroundLoadWorstMs(300000, way.onWorker));
    }
    std::filesystem::remove_all(options.dataDir);
    std::printf("  %-32s %22.2f %22.2f\n", way.name, real.empty() ? -1.0 : Median(real),
                Median(big));
  }
}

}  // namespace

// With the argument "load", prints only the figure of the background load of a generated
// scene; with "change", only the longest frame changing into each level (to profile them);
// with "parse", only the parser on its worker against whole files on the main thread.
int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "load") {
    gw::RegisterAllTypes();  // as the game does when it starts
    std::vector<double> big;
    for (int rep = 0; rep < 5; ++rep) big.push_back(BackgroundLoadWorstMs(300000));
    std::printf(
        "longest frame of a background load of a generated 300 KB scene: %.2f ms (goal <= "
        "%.1f; median of 5)\n",
        Median(big), kChangeGoalMs);
    return 0;
  }
  const std::filesystem::path dataDir = std::filesystem::temp_directory_path() /
                                        ("gw-bench-construction-" + std::to_string(::getpid()));
  gw::GameOptions options;
  options.assetsDir = std::filesystem::path(GW_SOURCE_DIR) / "assets";
  options.dataDir = dataDir;
  if (argc == 2 && std::string_view(argv[1]) == "parse") {
    PrintParsers(options, 5);
    return 0;
  }
  if (argc == 2 && std::string_view(argv[1]) == "change") {
    double change = 0;
    for (int level = 0; level < kLevels; ++level) {
      std::vector<double> ms;
      for (int rep = 0; rep < 3; ++rep) {
        std::filesystem::remove_all(dataDir);
        const LevelFigures f = PlayLevel(options, level, 1);
        if (f.ok) ms.push_back(f.changeMs);
      }
      if (!ms.empty()) change = std::max(change, Median(ms));
    }
    std::filesystem::remove_all(dataDir);
    std::printf("longest frame changing into the construction scene: %.2f ms (goal <= %.1f)\n",
                change, kChangeGoalMs);
    return 0;
  }
  // Each level played kRepetitions times; its figures are the medians.
  constexpr int kRepetitions = 3;
  std::vector<LevelFigures> all;
  for (int level = 0; level < kLevels; ++level) {
    std::vector<double> mean, worst, worstCpu, change;
    LevelFigures f;
    for (int rep = 0; rep < kRepetitions; ++rep) {
      std::filesystem::remove_all(dataDir);
      f = PlayLevel(options, level);
      if (!f.ok) break;
      mean.push_back(f.meanMs);
      worst.push_back(f.worstMs);
      worstCpu.push_back(f.worstCpuMs);
      change.push_back(f.changeMs);
    }
    if (f.ok) {
      f.meanMs = Median(mean);
      f.worstMs = Median(worst);
      f.worstCpuMs = Median(worstCpu);
      f.changeMs = Median(change);
    }
    all.push_back(f);
  }
  std::filesystem::remove_all(dataDir);
  std::vector<double> big;
  for (int rep = 0; rep < kRepetitions; ++rep) big.push_back(BackgroundLoadWorstMs(300000));
  std::printf("%6s %14s %10s %14s %22s\n", "level", "mean frame ms", "worst ms", "worst cpu ms",
              "longest change frame");
  const LevelFigures* busiest = nullptr;
  for (const LevelFigures& f : all) {
    if (!f.ok) {
      std::printf("%6d   could not be played\n", f.level);
      continue;
    }
    std::printf("%6d %14.4f %10.3f %14.3f %17.2f ms (%d frames)\n", f.level, f.meanMs, f.worstMs,
                f.worstCpuMs, f.changeMs, f.changeFrames);
    if (!busiest || f.meanMs > busiest->meanMs) busiest = &f;
  }
  if (!busiest) return 1;
  double change = 0;
  for (const LevelFigures& f : all) change = std::max(change, f.changeMs);
  std::printf(
      "busiest: level %d, %d frames: mean %.4f ms (goal <= %.2f), worst %.3f ms wall, "
      "%.3f ms cpu (goal <= %.1f)\n",
      busiest->level, kFrames, busiest->meanMs, kMeanGoalMs, busiest->worstMs, busiest->worstCpuMs,
      kWorstGoalMs);
  std::printf("longest frame changing into the construction scene: %.2f ms (goal <= %.1f)\n",
              change, kChangeGoalMs);
  std::printf(
      "longest frame of a background load of a generated 300 KB scene: %.2f ms (goal <= "
      "%.1f)\n",
      Median(big), kChangeGoalMs);
  std::printf("(figures are medians of %d plays)\n", kRepetitions);
  PrintParsers(options, kRepetitions);
  std::printf("peak resident memory %.1f MB (goal <= %.0f MB)\n", PeakResidentMb(), kMemoryGoalMb);
  return 0;
}
