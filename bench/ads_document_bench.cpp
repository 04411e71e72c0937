// Cost of reading and applying an advertisement settings document of 1 000 events.
//
// Goal: parsing, checking and applying the document costs at most three times pugixml's bare
// parse of the same text (it is read once, at start).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/core/Run.h"
#include "engine/platform/Files.h"
#include "game/ads/AdvertisementHandler.h"

namespace {

const char* const EventNames[] = {"GameStart",
                                  "PlayButtonPress",
                                  "SelectionScene",
                                  "GameplayStart",
                                  "GamePause",
                                  "GameComplete",
                                  "GameFail",
                                  "GameplayHome",
                                  "MainMenuExitDialogue",
                                  "GameplayExitDialogue"};
const char* const Networks[] = {"UnityAd",  "Admob",  "Chartboost", "AppLovin",
                                "AdColony", "Vungle", "IconAd"};

// A server document as the settings server writes them, with `events` events of three
// networks each, and one of every other element.
std::string Document(int events) {
  std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Vortelquads_SERVER>\n";
  text += "  <ApplicationBrandName Value=\"Acme\" />\n  <AdShowDelay Value=\"45\" />\n";
  text += "  <AdvertisementIcons>\n    <DelayPerAd Value=\"5\" />\n    <Icons>\n";
  for (int i = 0; i < 5; ++i)
    text += "      <I" + std::to_string(i) + "><Icon Value=\"https://cdn.example/icon" +
            std::to_string(i) + ".png\" /><PlayStoreURL Value=\"market://details?id=a" +
            std::to_string(i) + "\" /></I" + std::to_string(i) + ">\n";
  text += "    </Icons>\n  </AdvertisementIcons>\n";
  for (int i = 0; i < events; ++i) {
    text += "  <Advertisement Name=\"" + std::string(EventNames[i % 10]) + "\">\n";
    text += "    <SkipCount>" + std::to_string(i % 4) + "</SkipCount>\n";
    for (int n = 0; n < 3; ++n)
      text += "    <AdvertisementType Name=\"" + std::string(Networks[(i + n) % 7]) +
              "\">\n      <Percentage>" + std::to_string(10 + (i * 7 + n * 13) % 50) +
              "</Percentage>\n    </AdvertisementType>\n";
    text += "  </Advertisement>\n";
  }
  text += "  <FailureStack>\n";
  for (const char* n : Networks)
    text += "    <AdvertisementType Name=\"" + std::string(n) + "\" />\n";
  text +=
      "  </FailureStack>\n  <AdvertisementIDs>\n    <AdvertisementID Name=\"Admob\">\n"
      "      <AdvertisementIDName Name=\"AdmobAdUnitBannerID\"><Value>ca-app-pub-1/2</Value>"
      "</AdvertisementIDName>\n      <AdvertisementIDName Name=\"AdmobAdUnitInterstetialID\">"
      "<Value>ca-app-pub-1/3</Value></AdvertisementIDName>\n    </AdvertisementID>\n"
      "  </AdvertisementIDs>\n  <UpdateVersionDialogue><SkipCount>2</SkipCount><Text>Update"
      "</Text><LiveVersion Value=\"1.4\" /></UpdateVersionDialogue>\n"
      "  <PrivacyDialogue><Text>Privacy</Text><PrivacyURL>https://example.org/p</PrivacyURL>"
      "</PrivacyDialogue>\n</Vortelquads_SERVER>\n";
  return text;
}

// The handler neither reads nor writes the player's settings copies here.
void NoFiles(gw::Run& run) {
  run.Get<gw::Files>().SetPersistentDataPath({});
  run.Get<gw::Files>().SetApplicationDataPath({});
}

const std::string& Text() {
  static const std::string text = Document(1000);
  return text;
}

void BM_PugixmlBareParse(benchmark::State& state) {
  const std::string& text = Text();
  for (auto _ : state) {
    pugi::xml_document doc;
    benchmark::DoNotOptimize(doc.load_buffer(text.data(), text.size()));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PugixmlBareParse);

void BM_AdsDocumentParseAndApply(benchmark::State& state) {
  const std::string& text = Text();
  gw::Run run;
  NoFiles(run);
  gw::AdvertisementHandler& handler = gw::AdvertisementHandler::GetInstance();
  for (auto _ : state) {
    const bool ok =
        handler.LoadAdsSettingsFromXMLDocument(gw::AdvertisementHandler::ReadFileFromXMLData(text));
    if (!ok) state.SkipWithError("document refused");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["events"] = static_cast<double>(handler.AdEvents.size());
}
BENCHMARK(BM_AdsDocumentParseAndApply);

// Nanoseconds per call of `fn` over one short round.
template <class F>
double RoundNanoseconds(F&& fn) {
  const int calls = 10;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < calls; ++i) fn();
  const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
  return took.count() / calls;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The two costs, medians of many rounds taken in turns so that both see the same machine load.
void PrintRatio() {
  const std::string& text = Text();
  gw::Run run;
  NoFiles(run);
  gw::AdvertisementHandler& handler = gw::AdvertisementHandler::GetInstance();
  std::vector<double> bare, full;
  for (int round = 0; round < 31; ++round) {
    bare.push_back(RoundNanoseconds([&] {
      pugi::xml_document doc;
      benchmark::DoNotOptimize(doc.load_buffer(text.data(), text.size()));
    }));
    full.push_back(RoundNanoseconds([&] {
      benchmark::DoNotOptimize(handler.LoadAdsSettingsFromXMLDocument(
          gw::AdvertisementHandler::ReadFileFromXMLData(text)));
    }));
  }
  const double bareMedian = Median(bare), fullMedian = Median(full);
  std::printf(
      "1000-event document (%zu bytes), medians of %zu rounds: pugixml bare parse %.0f us, "
      "parse+check+apply %.0f us, ratio %.2f (goal <= 3)\n",
      text.size(), bare.size(), bareMedian / 1000, fullMedian / 1000, fullMedian / bareMedian);
}

}  // namespace

int main(int argc, char** argv) {
  // Blocks of a few hundred kilobytes (the parser's copy of the text) stay in the heap: both
  // loops then measure the parsing, not the kernel mapping and unmapping them every iteration.
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintRatio();
  return 0;
}
