// Costs of the core runtime against their floors:
//   - per-frame Update dispatch of 10 000 behaviours vs a plain loop of virtual calls;
//   - scheduled calls with 10 000 pending;
//   - loading a 10 000-object scene file vs parsing the same YAML alone (and linearity).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <yaml-cpp/yaml.h>

#include "engine/core/Run.h"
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
  Registry::Global().Class<Empty>("BenchEmpty").Field("value", &Empty::value).Method("Ping", &Empty::Ping);
  return true;
}();

constexpr int kCount = 10000;

void BM_DispatchUpdate(benchmark::State& state) {
  gw::Run run;
  World& w = run.GetWorld();
  for (int i = 0; i < kCount; ++i) w.CreateGameObject("o").AddComponent<Empty>();
  w.RunPendingStarts();
  for (auto _ : state) w.DispatchUpdate();
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_DispatchUpdate);

void BM_PlainVirtualLoop(benchmark::State& state) {
  // The floor: a bare loop of virtual Update calls over the same components.
  gw::Run run;
  World& w = run.GetWorld();
  std::vector<Component*> list;
  for (int i = 0; i < kCount; ++i) list.push_back(&w.CreateGameObject("o").AddComponent<Empty>());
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
BENCHMARK(BM_PlainVirtualLoop);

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

std::string SceneText(int objects) {
  std::ostringstream s;
  s << "objects:\n";
  for (int i = 0; i < objects; ++i) {
    s << "  - name: Obj" << i << "\n    position: [" << i << ", 0, 1.5]\n    components:\n"
      << "      - {type: BenchEmpty, value: " << i << "}\n";
  }
  return s.str();
}

struct SceneDir {
  std::filesystem::path dir;
  explicit SceneDir(int objects) {
    dir = std::filesystem::temp_directory_path() / ("gw-bench-scene-" + std::to_string(objects));
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "catalog.yaml") << "first: Big\nscenes:\n  Big: big.yaml\n";
    std::ofstream(dir / "scenes" / "big.yaml") << SceneText(objects);
  }
  ~SceneDir() { std::filesystem::remove_all(dir); }
};

void BM_LoadScene(benchmark::State& state) {
  SceneDir d(static_cast<int>(state.range(0)));
  gw::Run run;
  SceneManager& sm = run.Get<SceneManager>();
  sm.Open(d.dir);
  for (auto _ : state) {
    // A fresh file cache each time: the load includes reading and parsing the file.
    sm.Open(d.dir);
    sm.LoadSceneNow("Big");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadScene)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ParseYamlAlone(benchmark::State& state) {
  std::string text = SceneText(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    YAML::Node n = YAML::Load(text);
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseYamlAlone)->Arg(10000)->Unit(benchmark::kMillisecond);

// Collects per-benchmark times so the ratios can be printed at the end.
class Ratios : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (auto& r : runs) times[r.benchmark_name()] = r.GetAdjustedRealTime();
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
  auto ratio = [&](const char* a, const char* b) {
    return t.count(a) && t.count(b) && t[b] > 0 ? t[a] / t[b] : 0.0;
  };
  std::printf("\ndispatch / plain virtual loop: %.2fx (goal <= 1.5x)\n",
              ratio("BM_DispatchUpdate", "BM_PlainVirtualLoop"));
  std::printf("scene load / bare YAML parse (10 000 objects): %.2fx (goal <= 2x)\n",
              ratio("BM_LoadScene/10000", "BM_ParseYamlAlone/10000"));
  std::printf("scene load 10 000 / 1 000 objects: %.2fx (10x is linear)\n",
              ratio("BM_LoadScene/10000", "BM_LoadScene/1000"));
  benchmark::Shutdown();
}
