// The ad event policy: skip counts, the weight draw, the delay gate in game time, the
// fallback along the failure stack, icon ads, the rewarded video and the network start's
// dialog decisions, played against the sandbox networks.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/AdNetworks.h"
#include "engine/platform/PrefsSystem.h"
#include "game/ads/AdInitializer.h"
#include "game/ads/AdInitializerState.h"
#include "game/ads/AdsFixture.h"
#include "game/ads/AdvertisementHandler.h"
#include "game/ads/HouseAdOverlay.h"
#include "game/ads/IconAdHandler.h"
#include "game/app/PrefsKeys.h"
#include "game/app/SavedProgress.h"
#include "game/profile/SoundController.h"

namespace gw {
namespace {

using T = AdvertisementType;
using E = AdvertisementEventType;

// Builds an event in memory, without a document, so a test can pick its type, weights and skip
// count. The raw name is taken from the type, so it is spelt as AdvertisementEventTypeName gives
// it; the skip counter's saved key, such as the one for "GameComplete", is looked up by such a
// name.
AdvertisementEvent MakeEvent(E type, std::vector<std::pair<T, int>> entries, int skipCount = 0) {
  AdvertisementEvent event;
  event.RawName = AdvertisementEventTypeName(type);
  event.DefinedName = type;
  event.SkipCount = skipCount;
  for (auto [t, weight] : entries)
    event.Advertisements.push_back({t, AdvertisementTypeName(t), weight, 0, 0});
  // The draw ranges follow from the weights, so they are worked out only after the last entry is
  // in. Weights 30 and 10 give the ranges 0 to 30 and 30 to 40, with a maximum of 40.
  event.RefreshRanges();
  return event;
}

// Holds what the policy tests share. The accessors look their object up on each call, so a test
// does not carry a reference from one run over a relaunch into the next.
class AdEventPolicy : public AdsFixture {
 protected:
  AdEventPolicy() { UseStore(); }

  // Saved progress in the temporary data directory, so that relaunches keep it.
  void UseStore() {
    // The directory has to exist before the store's file can be created in it. On a relaunch it is
    // already there and this does nothing.
    std::filesystem::create_directories(dir_ / "data");
    run_->Get<PrefsSystem>().OpenFile(dir_ / "data" / "prefs.sqlite3");
  }
  // The order matters: Relaunch comes first, because UseStore opens the file on the run that is
  // current. The file is not emptied, so counters and coins from before the call are still there
  // after it, and a looped test has to set the values it depends on.
  void RelaunchWithStore() {
    Relaunch();
    UseStore();
  }

  AdvertisementHandler& Handler() { return AdvertisementHandler::GetInstance(); }
  AdInitializerState& State() { return AdInitializerState::Get(); }
  AdNetworks& Ads() { return run_->Get<AdNetworks>(); }

  // The networks started with `options` applied to a sandbox where every network fills; no
  // minimum delay unless a test sets one.
  void StartNetworks(const std::string& options = "") {
    AdSandboxSettings settings;
    std::string error;
    // A failed ASSERT leaves only this helper, not the test that called it; the test then goes on
    // with networks that were not started.
    ASSERT_TRUE(ApplyAdSandboxOptions(options, settings, error)) << error;
    Ads().Configure(settings);
    AdInitializer::LoadAds();
    // Comes after LoadAds so that this value is the one in force when the test begins. Tests of
    // the gate set their own delay after StartNetworks for the same reason.
    State().AD_SHOW_DELAY = -1;
    // Drops any readiness checks made during the start, so that ReadinessTests() lists only what
    // the test itself sets off.
    Ads().ClearReadinessTests();
  }
  void SetEvents(std::vector<AdvertisementEvent> events) { Handler().AdEvents = std::move(events); }
  // Sets the clock directly, without running frames, so no component updates happen in between.
  void At(double gameSeconds) { run_->GetTime().time = gameSeconds; }

  // Names are kept in the order shown, with repeats, so comparing the list checks order and number
  // together.
  std::vector<std::string> ShownNetworks() {
    std::vector<std::string> out;
    for (const ShownAd& ad : Ads().Shown()) out.push_back(ad.network);
    return out;
  }
};

// With a delay of 30 s, an ad at 40 s blocks an event at 60 s: 20 s have passed and the log asks
// for 10 more. At 71 s, 31 s have passed and the ad shows. A last time of -1 means none yet and
// counts from the start of the run: at 10 s the wait is 30 - 10 = 20, not the 19 that plain
// subtraction of -1 would give.
TEST_F(AdEventPolicy, TheDelayGateCountsGameTimeSinceTheLastShownAd) {
  struct Case {
    const char* name;
    float lastTime;
    double now;
    bool shows;
    // A blocked event must leave the last time as it was, -1 included; otherwise repeated events
    // would keep pushing the next ad further away.
    float lastTimeAfter;
    const char* log;
  };
  const Case cases[] = {
      {"20 s after the last ad", 40, 60, false, 40, "Cannot Show Ad This Time. Please Wait 10 (s)"},
      {"31 s after the last ad", 40, 71, true, 71, nullptr},
      {"first event of the run at 10 s", -1, 10, false, -1,
       "Cannot Show Ad This Time. Please Wait 20 (s)"},
      {"first event of the run at 31 s", -1, 31, true, 31, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs its own run, since the number of shown ads is compared with 0 or 1 and must
    // not include those of an earlier case.
    RelaunchWithStore();
    StartNetworks();
    SetEvents({MakeEvent(E::GameComplete, {{T::Admob, 100}})});
    State().AD_SHOW_DELAY = 30;
    State().LastTime = c.lastTime;
    At(c.now);
    // Cleared just before the event, so the count of 1 below belongs to this event alone.
    log_->Clear();
    AdInitializer::ShowGameCompleteScreenAdd();
    EXPECT_EQ(Ads().Shown().size(), c.shows ? 1u : 0u);
    EXPECT_FLOAT_EQ(State().LastTime, c.lastTimeAfter);
    if (c.log) {
      EXPECT_EQ(log_->Count(c.log), 1);
    }
  }
}

// A skip count of 2 lets every third occurrence through, and 1 every second. The two events are
// asked in turn, so a counter shared between them would upset both patterns. NONE stands for a
// skipped occurrence.
TEST_F(AdEventPolicy, SkipCountsShowEveryNthOccurrencePerEventAndAreSaved) {
  StartNetworks();
  AdvertisementEvent complete = MakeEvent(E::GameComplete, {{T::Admob, 100}}, 2);
  AdvertisementEvent pause = MakeEvent(E::GamePause, {{T::Admob, 100}}, 1);
  std::string completeShows, pauseShows;
  for (int i = 0; i < 9; ++i) {
    completeShows += AdInitializer::GetRandomAdTypeShownThisTime(complete) == T::NONE ? '.' : 'x';
    pauseShows += AdInitializer::GetRandomAdTypeShownThisTime(pause) == T::NONE ? '.' : 'x';
  }
  EXPECT_EQ(completeShows, "..x..x..x");
  EXPECT_EQ(pauseShows, ".x.x.x.x.");
  // The counts outlive the run.
  AdInitializer::GetRandomAdTypeShownThisTime(complete);
  RelaunchWithStore();
  // After nine occurrences GameComplete has just shown and its counter is back at 0; the tenth
  // call makes it 1. GamePause ended its nine on a skip, which leaves its counter at 1 as well.
  EXPECT_EQ(SavedProgress().GetInt(keys::SkipCount("GameComplete")), 1);
  EXPECT_EQ(SavedProgress().GetInt(keys::SkipCount("GamePause")), 1);
}

// Adding to an int at its maximum is undefined behaviour in C++, so both values have to stop
// there. The skipped event leaves its counter at the maximum and is still reported as skipped.
TEST_F(AdEventPolicy, CountersAndCoinsAtTheMaximumStayThere) {
  constexpr int Max = std::numeric_limits<int>::max();
  StartNetworks();
  AdvertisementEvent complete = MakeEvent(E::GameComplete, {{T::Admob, 100}}, Max);
  SavedProgress().SetInt(keys::SkipCount("GameComplete"), Max);
  EXPECT_EQ(AdInitializer::GetRandomAdTypeShownThisTime(complete), T::NONE);
  EXPECT_EQ(SavedProgress().GetInt(keys::SkipCount("GameComplete")), Max);

  // Only 10 coins fit below the maximum, fewer than the video pays, so the total has to stop at
  // the maximum instead of wrapping to a negative number.
  SavedProgress().SetInt(keys::TotalCoins, Max - 10);
  AdInitializer::PurchaseCoinsVideoPlay();
  EXPECT_EQ(SavedProgress().GetInt(keys::TotalCoins), Max);
}

// The share of a network is its weight over the sum of the weights, not over 100: 30 and 10 give
// 30 / 40 = 0.75. A weight of 0 has an empty range.
TEST_F(AdEventPolicy, TheDrawFollowsTheWeights) {
  struct Case {
    int admob, unity;
    double admobShare;
  };
  for (const Case c : {Case{50, 50, 0.5}, Case{30, 10, 0.75}, Case{0, 20, 0.0}}) {
    SCOPED_TRACE(testing::Message() << c.admob << "/" << c.unity);
    // Seeding in each case makes the draws repeatable and independent of the order of the cases.
    run_->GetRandom().Seed(12345);
    AdvertisementEvent event = MakeEvent(E::GameFail, {{T::Admob, c.admob}, {T::UnityAd, c.unity}});
    constexpr int Draws = 20000;
    int admob = 0, unity = 0;
    for (int i = 0; i < Draws; ++i) {
      const T t = AdInitializer::GetRandomAdTypeShownThisTime(event);
      // Each comparison adds 0 or 1. That the two counts add up to the number of draws shows that
      // no draw came back as NONE or as a third type.
      admob += t == T::Admob;
      unity += t == T::UnityAd;
    }
    EXPECT_EQ(admob + unity, Draws);
    // For 20000 draws at a share of 0.5 the standard deviation is about 0.0035, so 0.02 is wide
    // enough for chance and narrow enough to notice a wrong range.
    EXPECT_NEAR(admob / double(Draws), c.admobShare, 0.02);
  }
  // An icon drawn is drawn again: a mixed event never returns IconAd.
  AdvertisementEvent mixed = MakeEvent(E::GameFail, {{T::IconAd, 50}, {T::Vungle, 50}});
  for (int i = 0; i < 200; ++i)
    ASSERT_EQ(AdInitializer::GetRandomAdTypeShownThisTime(mixed), T::Vungle);
  // With a total weight of 0 there is nothing to draw from, and the result is NONE, not the only
  // entry.
  AdvertisementEvent zero = MakeEvent(E::GameFail, {{T::Admob, 0}});
  EXPECT_EQ(AdInitializer::GetRandomAdTypeShownThisTime(zero), T::NONE);
}

// The next network is the one after the failed type in the stack, and after the last comes the
// first. From AppLovin in the default stack that gives AdColony and Admob, then Vungle and
// UnityAd. With five networks the limit of ten tries is two full rounds. For a type that is not in
// the stack the next is Vungle, even where the stack holds only Admob.
TEST_F(AdEventPolicy, AFailedNetworkFallsBackAlongTheStackInOrderWithWrapping) {
  struct Case {
    const char* name;
    std::vector<T> stack;
    const char* options;
    T first;
    std::vector<std::string> tried;
    std::vector<std::string> shown;
    bool limitLogged;
  };
  const std::vector<T> defaults = {T::Vungle, T::UnityAd, T::AppLovin, T::AdColony, T::Admob};
  const Case cases[] = {
      {"default stack, only the video network fills",
       defaults,
       "none-ready,unityad-ready",
       T::AppLovin,
       {"AppLovin", "AdColony", "Admob", "Vungle", "UnityAd"},
       {"UnityAd"},
       false},
      {"the first network is ready",
       defaults,
       "all-ready",
       T::AppLovin,
       {"AppLovin"},
       {"AppLovin"},
       false},
      {"nothing fills: ten tries, then the limit",
       defaults,
       "none-ready",
       T::Admob,
       {"Admob", "Vungle", "UnityAd", "AppLovin", "AdColony", "Admob", "Vungle", "UnityAd",
        "AppLovin", "AdColony"},
       {},
       true},
      {"a NONE entry ends the chain silently",
       {T::AppLovin, T::NONE},
       "none-ready",
       T::AppLovin,
       {"AppLovin"},
       {},
       false},
      {"a type missing from the stack falls back to Vungle",
       {T::Admob},
       "none-ready,vungle-ready",
       T::Chartboost,
       {"Chartboost", "Vungle"},
       {"Vungle"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RelaunchWithStore();
    // Options apply from left to right, so "none-ready,unityad-ready" first empties all the
    // networks and then lets one fill.
    StartNetworks(c.options);
    Handler().FailureStack = c.stack;
    // The call below does not come through one of the event methods, so the failure index is put
    // at its starting value here.
    State().CurrentFailureIndex = 0;
    log_->Clear();
    AdInitializer::ShowAdWithAdEventUnconditionally(c.first);
    // Each network asked is recorded, ready or not, so this list shows the path of the fallback,
    // while the shown list has only its end.
    EXPECT_EQ(Ads().ReadinessTests(), c.tried);
    EXPECT_EQ(ShownNetworks(), c.shown);
    // Expecting 0 matters too: a chain ended by a NONE entry must not be reported as having
    // reached the limit.
    EXPECT_EQ(log_->Count("Reached Failure Limit, NO AD SHOWN"), c.limitLogged ? 1 : 0);
  }
}

// All ten tries happen at game time 100. If each fallback went through the gate, the first try
// would close it for the other nine.
TEST_F(AdEventPolicy, TheFallbackBypassesTheDelayGateAndEachEventGetsTenTries) {
  StartNetworks("none-ready");
  SetEvents({MakeEvent(E::GameFail, {{T::Admob, 100}})});
  State().AD_SHOW_DELAY = 30;
  At(100);
  AdInitializer::ShowGameFaillScreenAdd();
  EXPECT_EQ(Ads().ReadinessTests().size(), 10u);
  // The time is stamped when an event passes the gate, before it is known whether a network fills.
  // Here nothing was shown and the last time is 100 all the same.
  EXPECT_FLOAT_EQ(State().LastTime, 100);
  // The next event starts its own count of failures.
  Ads().ClearReadinessTests();
  // 100 s later the gate of 30 s is open again, so the number of tries depends only on the failure
  // count starting afresh.
  At(200);
  AdInitializer::ShowGameFaillScreenAdd();
  EXPECT_EQ(Ads().ReadinessTests().size(), 10u);
}

// The draw that leaves out icons has nothing to return for this event, so the icon has to come by
// a separate path.
TEST_F(AdEventPolicy, AnEventWhoseOnlyEntryIsAnIconShowsTheIconAndNoInterstitial) {
  StartNetworks();
  GameObject& iconTemplate = run_->GetWorld().CreateStaged("IconAd");
  iconTemplate.AddComponent<IconAdHandler>();
  GameObject& layer = run_->GetWorld().CreateStaged("AdInitializer");
  auto& ads = layer.AddComponent<AdInitializer>();
  ads.IconAdGO = iconTemplate.Self();
  // No frame runs in this test, so the layer's start does not register it; the static event
  // methods reach the layer through this pointer.
  State().intance = &ads;
  SetEvents({MakeEvent(E::GamePause, {{T::IconAd, 100}})});

  AdInitializer::ShowGamePausedAdd();
  // No network was even asked, which is stronger than none being shown: a failed try would also
  // leave the shown list empty.
  EXPECT_TRUE(Ads().ReadinessTests().empty());
  EXPECT_TRUE(Ads().Shown().empty());
  EXPECT_EQ(run_->GetWorld().FindObjectsOfType<IconAdHandler>().size(), 1u);
}

// The events in force hold only GameComplete, and the call asks for GameFail.
TEST_F(AdEventPolicy, AnEventMissingFromTheDocumentIsLoggedOnceAndShowsNothing) {
  StartNetworks();
  SetEvents({MakeEvent(E::GameComplete, {{T::Admob, 100}})});
  log_->Clear();
  AdInitializer::ShowGameFaillScreenAdd();
  EXPECT_EQ(log_->Count("No Ad Event With Type GameFail Added. Please Ad One(If Required)"), 1);
  EXPECT_TRUE(Ads().Shown().empty());
  // The analytics event is written all the same.
  EXPECT_EQ(log_->Count("Analytics event: GameFail v 1.0"), 1);
  // Comparing the whole file shows that this event is its only line, so the network start wrote
  // none of its own.
  EXPECT_EQ(ReadFile(dir_ / "data" / "analytics.log"), "GameFail v 1.0\n");
}

// Each case begins with 500 coins: 1500 means the reward was paid, 500 that it was not. With Unity
// ads failing, the video is not offered, and asking for it anyway pays nothing.
TEST_F(AdEventPolicy, TheRewardedVideoPays1000CoinsOnlyWhenWatchedToTheEnd) {
  struct Case {
    const char* options;
    bool offered;
    int coins;
  };
  for (const Case c : {Case{"video-finished", true, 1500}, Case{"video-skipped", true, 500},
                       Case{"video-failed", true, 500}, Case{"unityad-failing", false, 500}}) {
    SCOPED_TRACE(c.options);
    RelaunchWithStore();
    // The store outlives the relaunch, so without this the 1500 coins of the first case would
    // carry into the second.
    SavedProgress().SetInt(keys::TotalCoins, 500);
    StartNetworks(c.options);
    // The scene's sound holder, which chimes when coins are paid.
    auto& sound = run_->GetWorld().CreateGameObject("Sound").AddComponent<SoundController>();
    sound.CoinAudioClip = "Coin";
    // The component starts in this frame, so the clip is named before it.
    run_->Frame();
    EXPECT_EQ(AdInitializer::CanShowUnityAdIncentivized(), c.offered);
    AdInitializer::ShowUnityAdIncentivizedGetCoins();
    // Read without a frame in between: when the sandbox is not interactive, the video's result
    // arrives within the call.
    EXPECT_EQ(SavedProgress().GetInt(keys::TotalCoins), c.coins);
    // Stops before the pointer is used, should the audio source be missing.
    ASSERT_TRUE(sound.CoinAudioSource);
    EXPECT_EQ(sound.CoinAudioSource->PlayCount(), c.coins > 500 ? 1 : 0);
  }
}

// In interactive mode the reward waits for the player, unlike in the test above, where it is paid
// within the call.
TEST_F(AdEventPolicy, AHouseAdInAWindowWaitsForItsCloseButton) {
  StartNetworks();
  GameObject& overlay = run_->GetWorld().CreateStaged("HouseAd");
  overlay.AddComponent<HouseAdOverlay>();
  GameObject& layer = run_->GetWorld().CreateGameObject("AdInitializer");
  auto& ads = layer.AddComponent<AdInitializer>();
  ads.HouseAdGO = overlay.Self();
  run_->Frame();  // its start installs the house-ad presenter
  Ads().SetInteractive(true);
  SavedProgress().SetInt(keys::TotalCoins, 0);

  AdInitializer::ShowUnityAdIncentivizedGetCoins();
  // Several frames go by to show that time alone neither closes the ad nor pays the coins.
  run_->Frames(3);
  auto shown = run_->GetWorld().FindObjectsOfType<HouseAdOverlay>();
  // An ASSERT, because front() on an empty list is undefined behaviour.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(SavedProgress().GetInt(keys::TotalCoins), 0);
  shown.front()->Close();
  run_->Frame();
  EXPECT_EQ(SavedProgress().GetInt(keys::TotalCoins), 1000);
  EXPECT_TRUE(run_->GetWorld().FindObjectsOfType<HouseAdOverlay>().empty());
}

// AppLovin is tried first and Admob takes over when its banner does not load.
TEST_F(AdEventPolicy, BannersFallBackBetweenNetworksAndGiveUpWhenBothFail) {
  StartNetworks("applovin-failing");
  // Only AppLovin's banner is made to fail; the other settings, Admob's banner among them, keep
  // their defaults.
  Ads().Configure([] {
    AdSandboxSettings s;
    s.AppLovin.BannerLoads = false;
    return s;
  }());
  AdInitializer::ShowBannerView();
  EXPECT_FALSE(Ads().AppLovin().BannerShown());
  EXPECT_TRUE(Ads().Admob().BannerShown());
  AdInitializer::HideBannerView();
  EXPECT_FALSE(Ads().Admob().BannerShown());

  std::string error;
  AdSandboxSettings none;
  ASSERT_TRUE(ApplyAdSandboxOptions("banners-failing", none, error));
  Ads().Configure(none);
  // Cleared so that the count of 1 covers only the attempt in which both networks fail.
  log_->Clear();
  AdInitializer::ShowBannerView();
  EXPECT_EQ(log_->Count("No banner could be loaded"), 1);
}

// A skip count of 2 passes over launches 1 and 2, shows the update on launch 3 and starts counting
// again, so launch 4 is passed over. Privacy and information are due on launch 1 and then
// remembered in the store.
TEST_F(AdEventPolicy, TheNetworkStartDecidesWhichDialogsAreDueAcrossRuns) {
  struct Launch {
    bool update, privacy, information;
  };
  // Update: skip count 2 and a newer version; privacy once; information once per version.
  const Launch expected[] = {
      {false, true, true}, {false, false, false}, {true, false, false}, {false, false, false}};
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(testing::Message() << "launch " << i + 1);
    if (i) RelaunchWithStore();
    // These values belong to the run, so they are set again on each launch, and before LoadAds,
    // which decides from them.
    State().ShouldShowUpdateDialogue = true;
    State().UpdateDialogueSkipCount = 2;
    State().UpdateDialogueVersion = 2.0f;
    State().ShouldShowPrivacyDialogue = true;
    State().ShouldShowInformationDialogue = true;
    State().InformationDialogueVersion = 1.5f;
    AdInitializer::LoadAds();
    EXPECT_EQ(State().WillShowUpdateDialogueOnMainMenu, expected[i].update);
    EXPECT_EQ(State().WillShowPrivacyDialogue, expected[i].privacy);
    EXPECT_EQ(State().WillShowInformationDialogue, expected[i].information);
  }
  // A new information version is shown once more; an update that is not newer never is.
  RelaunchWithStore();
  State().ShouldShowInformationDialogue = true;
  State().InformationDialogueVersion = 2.0f;
  State().ShouldShowUpdateDialogue = true;
  State().UpdateDialogueSkipCount = 0;
  State().UpdateDialogueVersion = 1.0f;  // the bundle's own version
  AdInitializer::LoadAds();
  EXPECT_TRUE(State().WillShowInformationDialogue);
  // The skip count is 0 here, so only the comparison of versions can hold the dialog back.
  EXPECT_FALSE(State().WillShowUpdateDialogueOnMainMenu);
  // The version is part of the key, written without trailing zeros: 2.0 gives
  // "InformationVersion2". If that formatting changed, dialogs already seen would be due again.
  EXPECT_EQ(SavedProgress().GetInt("InformationVersion1.5"), 1);
  EXPECT_EQ(SavedProgress().GetInt("InformationVersion2"), 1);
}

// StartNetworks is not called here: the component's own start in the first frame has to set off
// the whole chain, including the saved level count, the delay and the banner.
TEST_F(AdEventPolicy, TheFirstSceneStartsTheChainOnce) {
  GameObject& layer = run_->GetWorld().CreateGameObject("AdInitializer");
  layer.AddComponent<AdInitializer>();
  run_->Frame();
  EXPECT_TRUE(AdInitializer::IsInitialized());
  EXPECT_EQ(SavedProgress().GetInt(keys::TotalLevels), 10);
  EXPECT_EQ(State().AD_SHOW_DELAY, 60);
  EXPECT_TRUE(Ads().AppLovin().BannerShown());
  // A second one in a later scene takes over as the layer's object without starting again.
  log_->Clear();
  GameObject& again = run_->GetWorld().CreateGameObject("AdInitializer");
  auto& second = again.AddComponent<AdInitializer>();
  run_->Frame();
  EXPECT_EQ(State().intance.Get(), &second);
  // The log was cleared after the first start, so the lack of this message shows that the second
  // layer did not try to load the server's document again.
  EXPECT_FALSE(log_->Contains("Error Retrieving Server Ads File"));
}

// Option names ignore letter case and surrounding spaces. A later option overrides an earlier one,
// and only the settings it names: AppLovin fills although "none-ready" came first.
TEST(AdSandboxOptions, OptionsApplyInOrderAndUnknownOnesAreNamed) {
  AdSandboxSettings s;
  std::string error;
  EXPECT_TRUE(ApplyAdSandboxOptions("none-ready, AppLovin-ready ,video-skipped", s, error));
  EXPECT_FALSE(s.Admob.Fills);
  EXPECT_TRUE(s.AppLovin.Fills);
  EXPECT_EQ(s.VideoResult, AdVideoResult::Skipped);
  // The same settings object is used again, so these options apply on top of the earlier ones.
  EXPECT_TRUE(ApplyAdSandboxOptions("all-ready,applovin-failing", s, error));
  EXPECT_TRUE(s.Vungle.Fills);
  EXPECT_FALSE(s.AppLovin.Fills);
  // The message names the option that was not recognised, not the whole list or the valid option
  // before it.
  EXPECT_FALSE(ApplyAdSandboxOptions("vungle-ready,adsense-ready", s, error));
  EXPECT_EQ(error, "unknown ad sandbox option \"adsense-ready\"");
}

}  // namespace
}  // namespace gw
