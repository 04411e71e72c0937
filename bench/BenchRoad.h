#pragma once
// What the level benchmarks share: they play the game by script lines as a returning player (the
// company named, the day's reward claimed), drive the level's joystick in a fixed pattern while
// timing frames, and report medians.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Run.h"
#include "engine/vehicle/Joystick.h"
#include "frontend/Driver.h"
#include "game/ads/LocalDateTime.h"
#include "game/app/PrefsKeys.h"
#include "game/app/SavedProgress.h"

namespace gw::bench {

// One script line; a line that fails says why on stderr.
inline bool Play(Driver& driver, const std::string& line) {
  std::string error;
  if (driver.Execute(std::string_view(line), error)) return true;
  std::fprintf(stderr, "%s: %s\n", line.c_str(), error.c_str());
  return false;
}

// Before the first menu: so that it opens on its buttons, not on a first start's dialogs.
inline void SeedReturningPlayer() {
  Prefs& store = SavedProgress();
  store.SetString(keys::CompanyName, "Bench Works");
  store.SetString(keys::DriverName, "Bench Driver");
  store.SetString(keys::LastSavedTime, LocalDateTime::ToText(LocalDateTime::Now()));
}

inline double MsSince(std::chrono::steady_clock::time_point begin) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
      .count();
}

struct FrameTimes {
  double meanMs = 0, worstMs = 0;
};

// `frames` frames with the driving joystick (when the HUD has one) pushed ahead and to either
// side in turn, five seconds each, and then back: the machine moves, turns and meets things.
inline FrameTimes DriveFrames(Run& run, Driver& driver, int frames) {
  Joystick* joystick = nullptr;
  if (GameObject* pad = driver.Resolve("Canvas/HUD/VehicleControlsObj"))
    joystick = pad->GetComponent<Joystick>();
  const float pattern[][2] = {{1, 0.4f}, {1, -0.4f}, {-1, 0}};
  FrameTimes t;
  double total = 0;
  for (int i = 0; i < frames; ++i) {
    if (joystick && i % 300 == 0) {
      const auto& p = pattern[(i / 300) % 3];
      joystick->SetAxis("Vertical", p[0]);
      joystick->SetAxis("Horizontal", p[1]);
    }
    const auto begin = std::chrono::steady_clock::now();
    run.Frame();
    const double ms = MsSince(begin);
    total += ms;
    t.worstMs = std::max(t.worstMs, ms);
  }
  t.meanMs = frames > 0 ? total / frames : 0;
  return t;
}

inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n == 0 ? -1 : n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// A played level's frame figures; `ok` is false when the road to it failed.
struct LevelFigures {
  double meanMs = 0, worstMs = 0;
  bool ok = false;
};

// Plays each named level `repetitions` times from a fresh data directory and prints a row of
// the medians of its mean and worst frames. The busiest of the levels `counts` picks is
// returned with its name (a mean of -1 when none could be played).
struct Busiest {
  double meanMs = -1;
  std::string name;
};
template <class Level>
Busiest PrintLevelTable(const std::vector<Level>& levels, const std::filesystem::path& dataDir,
                        int repetitions, const std::function<LevelFigures(const Level&)>& play,
                        const std::function<bool(const Level&)>& counts) {
  std::printf("%-34s %14s %10s\n", "level", "mean frame ms", "worst ms");
  Busiest busiest;
  for (const Level& l : levels) {
    std::vector<double> mean, worst;
    for (int rep = 0; rep < repetitions; ++rep) {
      std::filesystem::remove_all(dataDir);
      const LevelFigures f = play(l);
      if (!f.ok) break;
      mean.push_back(f.meanMs);
      worst.push_back(f.worstMs);
    }
    if (static_cast<int>(mean.size()) != repetitions) {
      std::printf("%-34s could not be played\n", l.name);
      continue;
    }
    std::printf("%-34s %14.4f %10.3f\n", l.name, Median(mean), Median(worst));
    if (counts(l) && Median(mean) > busiest.meanMs) busiest = {Median(mean), l.name};
  }
  std::filesystem::remove_all(dataDir);
  return busiest;
}

}  // namespace gw::bench
