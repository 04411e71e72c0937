// Costs of the core runtime against their floors:
//   - per-frame Update dispatch of 10 000 behaviours vs a plain loop of virtual calls;
//   - scheduled calls with 10 000 pending;
//   - loading a scene file of 1 000 to 60 000 crop patches (14 MB; scene files stop at 16 MiB)
//     on a fresh cache vs yaml-cpp's event parser with a do-nothing handler on the same file
//     (and linearity).
// Load ratios are of medians of repetitions; the dispatch ratio is the median of paired blocks
// (see PairedRatio).

#include <benchmark/benchmark.h>
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/parser.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "engine/core/Run.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/SceneManager.h"
#include "game/GameTypes.h"

namespace gw {
namespace {

class Empty : public Behaviour {
 public:
  int value = 0;
  void Update() override {}
  void Ping() {}
};

const bool registered = [] {
  RegisterAllTypes();
  Registry::Global()
      .Class<Empty>("BenchEmpty")
      .Field("value", &Empty::value)
      .Method("Ping", &Empty::Ping);
  return true;
}();

constexpr int kCount = 10000;

// One world of 10 000 started behaviours that both halves of the dispatch ratio run over, so
// they call the same components at the same addresses and differ only in how the calls are
// found.
struct DispatchWorld {
  gw::Run run;
  std::vector<Component*> components;
  DispatchWorld() {
    World& w = run.GetWorld();
    for (int i = 0; i < kCount; ++i)
      components.push_back(&w.CreateGameObject("o").AddComponent<Empty>());
    w.RunPendingStarts();
  }
  static DispatchWorld& Get() {
    static DispatchWorld world;
    return world;
  }
};

void BM_DispatchUpdate(benchmark::State& state) {
  World& w = DispatchWorld::Get().run.GetWorld();
  for (auto _ : state) w.DispatchUpdate();
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_DispatchUpdate)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_PlainVirtualLoop(benchmark::State& state) {
  // The floor: a bare loop of virtual Update calls over the same components.
  const std::vector<Component*>& list = DispatchWorld::Get().components;
  // Called through a member pointer the optimiser cannot see, as the world calls it, so
  // the compiler cannot turn the virtual calls into inlined empty bodies.
  void (Component::*fn)() = &Component::Update;
  benchmark::DoNotOptimize(fn);
  benchmark::DoNotOptimize(list.data());
  for (auto _ : state) {
    for (Component* c : list) (c->*fn)();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_PlainVirtualLoop)->Repetitions(9)->ReportAggregatesOnly(true);

// The ratio itself is taken from paired blocks rather than from the two benchmarks' medians:
// on a shared machine the speed of memory drifts over seconds, and the two benchmarks run
// seconds apart. Each pair times a block of passes of each kind back to back, the first of
// the two alternating, and the ratio printed is the median of the pairs' ratios.
struct PairedRatio {
  double dispatchNs = 0, plainNs = 0, ratio = 0;
};

PairedRatio MeasureDispatchAgainstPlainLoop() {
  DispatchWorld& d = DispatchWorld::Get();
  World& w = d.run.GetWorld();
  void (Component::*fn)() = &Component::Update;
  benchmark::DoNotOptimize(fn);
  auto dispatch = [&] { w.DispatchUpdate(); };
  auto plain = [&] {
    for (Component* c : d.components) (c->*fn)();
    benchmark::ClobberMemory();
  };
  auto block = [](auto&& pass) {
    constexpr int kPasses = 100;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kPasses; ++i) pass();
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count() /
           kPasses;
  };
  std::vector<double> ds, ps, rs;
  for (int pair = 0; pair < 101; ++pair) {
    double a, b;
    if (pair % 2) {
      a = block(dispatch);
      b = block(plain);
    } else {
      b = block(plain);
      a = block(dispatch);
    }
    ds.push_back(a);
    ps.push_back(b);
    rs.push_back(a / b);
  }
  auto median = [](std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
  };
  return {median(ds), median(ps), median(rs)};
}

void BM_InvokeWith10000Pending(benchmark::State& state) {
  gw::Run run;
  World& w = run.GetWorld();
  std::vector<Empty*> comps;
  for (int i = 0; i < kCount; ++i) comps.push_back(&w.CreateGameObject("o").AddComponent<Empty>());
  // 10 000 calls pending far in the future, then one call scheduled and run per iteration.
  for (auto* c : comps) c->Invoke("Ping", 1e6f);
  double now = 0;
  for (auto _ : state) {
    comps[0]->Invoke("Ping", 0);
    w.GetScheduler().RunDue(now);
  }
  state.counters["pending"] = static_cast<double>(w.GetScheduler().Pending());
}
BENCHMARK(BM_InvokeWith10000Pending);

// A scene of `patches` crop patches (and a row object per ten), written by bench/make_scene.py.
struct SceneDir {
  std::filesystem::path dir;
  explicit SceneDir(long patches) {
    dir = std::filesystem::temp_directory_path() / ("gw-bench-scene-" + std::to_string(patches));
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "catalog.yaml") << "first: Big\nscenes:\n  Big: big.yaml\n";
    const std::string command = "python3 '" GW_SOURCE_DIR "/bench/make_scene.py' --patches " +
                                std::to_string(patches) + " '" + File().string() + "'";
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "failed: %s\n", command.c_str());
  }
  std::filesystem::path File() const { return dir / "scenes" / "big.yaml"; }
  ~SceneDir() { std::filesystem::remove_all(dir); }
};

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void BM_LoadScene(benchmark::State& state) {
  SceneDir d(state.range(0));
  std::unique_ptr<gw::Run> run;
  for (auto _ : state) {
    // A fresh run each time, so no parsed file is cached: the load reads and parses the
    // file, builds the objects and opens the scene. Tearing the last one down is not timed.
    state.PauseTiming();
    run.reset();
    run = std::make_unique<gw::Run>();
    run->Get<SceneManager>().Open(d.dir);
    state.ResumeTiming();
    if (!run->Get<SceneManager>().LoadSceneNow("Big")) state.SkipWithError("load failed");
  }
  run.reset();
  state.counters["objects"] = static_cast<double>(state.range(0) + state.range(0) / 10);
}
BENCHMARK(BM_LoadScene)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(60000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The floor: reading the same file and running yaml-cpp's event parser over it with a
// handler that does nothing.
class NullHandler final : public YAML::EventHandler {
 public:
  void OnDocumentStart(const YAML::Mark&) override {}
  void OnDocumentEnd() override {}
  void OnNull(const YAML::Mark&, YAML::anchor_t) override {}
  void OnAlias(const YAML::Mark&, YAML::anchor_t) override {}
  void OnScalar(const YAML::Mark&, const std::string&, YAML::anchor_t,
                const std::string& value) override {
    benchmark::DoNotOptimize(value.data());
  }
  void OnSequenceStart(const YAML::Mark&, const std::string&, YAML::anchor_t,
                       YAML::EmitterStyle::value) override {}
  void OnSequenceEnd() override {}
  void OnMapStart(const YAML::Mark&, const std::string&, YAML::anchor_t,
                  YAML::EmitterStyle::value) override {}
  void OnMapEnd() override {}
};

void BM_YamlEvents(benchmark::State& state) {
  SceneDir d(state.range(0));
  for (auto _ : state) {
    std::stringstream text(ReadAll(d.File()));
    YAML::Parser parser(text);
    NullHandler handler;
    while (parser.HandleNextDocument(handler)) {
    }
  }
}
BENCHMARK(BM_YamlEvents)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(60000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// Collects per-benchmark times so the ratios can be printed at the end.
class Ratios : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (auto& r : runs) {
      // "BM_X/10/repeats:5_median" -> "BM_X/10_median"
      std::string name = r.benchmark_name();
      if (size_t at = name.find("/repeats:"); at != std::string::npos) {
        const size_t end = name.find('_', at);
        name.erase(at, end == std::string::npos ? std::string::npos : end - at);
      }
      times[name] = r.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace
}  // namespace gw

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  gw::Ratios reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto& t = reporter.times;
  auto med = [&](const std::string& name) {
    auto it = t.find(name + "_median");
    return it == t.end() ? 0.0 : it->second;
  };
  auto over = [&](const std::string& a, const std::string& b) {
    return med(b) > 0 ? med(a) / med(b) : 0.0;
  };
  std::printf("\n(medians of repetitions)\n");
  const gw::PairedRatio dispatch = gw::MeasureDispatchAgainstPlainLoop();
  std::printf(
      "dispatch of 10 000 behaviours / plain virtual loop: %.2fx (goal <= 1.3x; median of 101 "
      "paired blocks, %.0f / %.0f us a pass)\n",
      dispatch.ratio, dispatch.dispatchNs / 1000, dispatch.plainNs / 1000);
  for (const char* n : {"1000", "10000", "60000"})
    std::printf("scene load / yaml-cpp events, %6s patches, fresh cache: %.2fx (goal <= 1.5x)\n", n,
                over(std::string("BM_LoadScene/") + n, std::string("BM_YamlEvents/") + n));
  std::printf("scene load 10 000 / 1 000: %.1fx (10x is linear), 60 000 / 10 000: %.1fx (6x)\n",
              over("BM_LoadScene/10000", "BM_LoadScene/1000"),
              over("BM_LoadScene/60000", "BM_LoadScene/10000"));
  benchmark::Shutdown();
}
