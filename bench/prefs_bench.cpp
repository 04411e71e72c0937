// Cost of the prefs store on the paths the game hits every frame.
//
// Goals: SetInt on an existing key costs at most twice an assignment into a plain
// std::unordered_map<std::string, int>; an hour at 60 fps with 20 keys set every frame commits
// at most one write transaction per simulated second.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"

namespace {

namespace fs = std::filesystem;

// The keys the game rewrites every frame.
std::vector<std::string> FrameKeys() {
  // The four integer keys must stay in front: ReportSimulatedHour picks SetInt or SetFloat by
  // index. With four prefixes times four channels added below, the list holds 20 keys.
  std::vector<std::string> keys = {"TotalCoins", "HasHandPickedUp", "HasHandDropedDown",
                                   "SelectedLevel"};
  for (const char* prefix : {"MainColor", "SecondaryColor", "TextColor", "SecondaryTextColor"}) {
    for (const char* channel : {"R", "G", "B", "A"}) keys.push_back(std::string(prefix) + channel);
  }
  return keys;
}

// Every key is stored once before the timed loop, so no timed call pays for an insertion, and the
// growing value makes each write a real change.
void BM_PrefsSetIntExisting(benchmark::State& state) {
  gw::Prefs prefs;
  std::vector<std::string> keys = FrameKeys();
  for (const std::string& key : keys) prefs.SetInt(key, 0);
  int value = 0;
  size_t n = 0;
  for (auto _ : state) {
    prefs.SetInt(keys[n], ++value);
    n = n + 1 == keys.size() ? 0 : n + 1;
  }
  benchmark::DoNotOptimize(prefs.GetInt(keys[0]));
}
BENCHMARK(BM_PrefsSetIntExisting);

void BM_UnorderedMapAssign(benchmark::State& state) {
  std::unordered_map<std::string, int> map;
  std::vector<std::string> keys = FrameKeys();
  for (const std::string& key : keys) map[key] = 0;
  int value = 0;
  size_t n = 0;
  for (auto _ : state) {
    map[keys[n]] = ++value;
    // Makes the compiler treat the stored value as observable, so it cannot drop or merge the
    // assignments.
    benchmark::ClobberMemory();
    n = n + 1 == keys.size() ? 0 : n + 1;
  }
  benchmark::DoNotOptimize(map[keys[0]]);
}
BENCHMARK(BM_UnorderedMapAssign);

// Nanoseconds per call of `set`, best of several runs to keep noise out of the ratio.
template <class Set>
double NanosPerSet(Set&& set) {
  constexpr int Calls = 5'000'000;
  double best = 1e30;
  for (int run = 0; run < 7; ++run) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < Calls; ++i) set(i);
    std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    // Interference only adds time, so the minimum is the steadiest estimate.
    best = std::min(best, took.count() / Calls);
  }
  return best;
}

void ReportSetCost() {
  std::vector<std::string> keys = FrameKeys();
  gw::Prefs prefs;
  std::unordered_map<std::string, int> map;
  for (const std::string& key : keys) {
    prefs.SetInt(key, 0);
    map[key] = 0;
  }
  const size_t count = keys.size();
  // Both lambdas pay for the same modulo and key lookup in the vector, so that overhead sits in
  // both figures of the ratio.
  double prefsNs = NanosPerSet([&](int i) { prefs.SetInt(keys[i % count], i); });
  double mapNs = NanosPerSet([&](int i) {
    map[keys[i % count]] = i;
    benchmark::ClobberMemory();
  });
  std::printf(
      "SetInt on an existing key: %.2f ns, unordered_map assignment: %.2f ns, "
      "ratio %.2f (goal <= 2)\n",
      prefsNs, mapNs, prefsNs / mapNs);
}

void ReportSimulatedHour() {
  // The process id and a random number keep simultaneous or repeated runs from sharing a database.
  fs::path dir = fs::temp_directory_path() / ("gw_prefs_bench_" + std::to_string(getpid()) + "_" +
                                              std::to_string(std::random_device{}()));
  fs::create_directories(dir);
  constexpr int Fps = 60;
  constexpr int Seconds = 3600;
  std::vector<std::string> keys = FrameKeys();
  uint64_t transactions = 0;
  auto start = std::chrono::steady_clock::now();
  {
    auto prefs = gw::Prefs::Open(dir / "prefs.db");
    for (int frame = 0; frame < Fps * Seconds; ++frame) {
      for (size_t k = 0; k < keys.size(); ++k) {
        if (k < 4) {
          prefs->SetInt(keys[k], frame + static_cast<int>(k));
        } else {
          // The value steps through 0 to 1 and differs from the previous frame's, so every key
          // changes every frame. Frame 300 with k = 4 gives 304 % 256 = 48, stored as about 0.188.
          prefs->SetFloat(keys[k], static_cast<float>((frame + k) % 256) / 255.0f);
        }
      }
      // Time comes from the frame number, not the real clock: frame 90 ticks at 1.5 s, so the hour
      // runs as fast as the store allows.
      prefs->Tick(static_cast<double>(frame) / Fps);
    }
    // Read while the store is still open. Its destruction at the end of this block falls inside
    // the measured time but not in this count, and comes before the directory is removed.
    transactions = prefs->WriteTransactions();
  }
  std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::printf(
      "simulated hour at %d fps, %zu keys per frame: %llu write transactions, "
      "%.4f per simulated second (goal <= 1), %.2f s of real time\n",
      Fps, keys.size(), static_cast<unsigned long long>(transactions),
      static_cast<double>(transactions) / Seconds, took.count());
  // With an error code, a failed removal does not throw and is ignored.
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // These reports run whatever benchmark filter was given, and a missed goal shows only in the
  // printed text, not in the exit code.
  ReportSetCost();
  ReportSimulatedHour();
  return 0;
}
