// Cost of one ad event decision: the weight draw, the delay gate and the fallback along a
// 10-network failure stack in which no sandbox network has an ad ready (the longest path).
//
// Goal: under 5 µs per decision. Prints the median of its own timed batches at the end.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/core/Run.h"
#include "engine/platform/AdNetworks.h"
#include "game/ads/AdInitializer.h"
#include "game/ads/AdInitializerState.h"
#include "game/ads/AdvertisementHandler.h"

namespace {

using gw::AdvertisementType;

struct Setup {
  gw::Run run;
  gw::AdvertisementEvent event;

  Setup() {
    run.GetLog().ClearSinks();
    gw::AdSandboxSettings none;
    std::string error;
    gw::ApplyAdSandboxOptions("none-ready", none, error);
    run.Get<gw::AdNetworks>().Configure(none);
    gw::AdInitializer::LoadAds();
    gw::AdInitializerState::Get().AD_SHOW_DELAY = -1;  // every decision passes the gate
    using T = AdvertisementType;
    gw::AdvertisementHandler::GetInstance().FailureStack = {
        T::Vungle,     T::UnityAd, T::AppLovin, T::AdColony, T::Admob,
        T::Chartboost, T::Vungle,  T::UnityAd,  T::AppLovin, T::AdColony};
    event.DefinedName = gw::AdvertisementEventType::GameComplete;
    event.Advertisements = {{T::UnityAd, "UnityAd", 50, 0, 0}, {T::Admob, "Admob", 50, 0, 0}};
    event.RefreshRanges();
  }

  void Decide() {
    gw::AdInitializerState::Get().CurrentFailureIndex = 0;
    gw::AdInitializer::ShowAdWithAdEvent(gw::AdInitializer::GetRandomAdTypeShownThisTime(event));
    run.Get<gw::AdNetworks>().ClearReadinessTests();
  }
};

void BM_AdEventDecision(benchmark::State& state) {
  Setup setup;
  for (auto _ : state) setup.Decide();
}
BENCHMARK(BM_AdEventDecision)->Repetitions(5)->ReportAggregatesOnly(true);

double MedianNanoseconds() {
  Setup setup;
  constexpr int Batches = 51, PerBatch = 2000;
  std::vector<double> perDecision;
  for (int b = 0; b < Batches; ++b) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < PerBatch; ++i) setup.Decide();
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    perDecision.push_back(took.count() / PerBatch);
  }
  std::nth_element(perDecision.begin(), perDecision.begin() + Batches / 2, perDecision.end());
  return perDecision[Batches / 2];
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const double median = MedianNanoseconds();
  std::printf("ad event decision: median %.0f ns (goal: under 5000 ns) %s\n", median,
              median < 5000 ? "OK" : "TOO SLOW");
  return 0;
}
