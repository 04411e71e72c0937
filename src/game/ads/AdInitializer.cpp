/*
 * Turns named game events into ads, rating counts and icon ads, and starts the ad networks. An
 * event passes through the weighted draw, then the delay gate, then the network switch, which
 * moves along the failure stack when a network has nothing ready. Start begins the settings
 * download; its continuation fills the network ids and then LoadAds initializes the networks, in
 * that order because LoadAds reads the ids. The static methods share AdInitializerState, which
 * also points at the component whose templates and sequences they borrow.
 */
#include "game/ads/AdInitializer.h"

#include <cstdlib>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Run.h"
#include "engine/core/World.h"
#include "engine/platform/AdNetworks.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/Files.h"
#include "engine/scene/SettingsFile.h"
#include "game/ads/AdInitializerState.h"
#include "game/ads/AdvertisementHandler.h"
#include "game/ads/HouseAdOverlay.h"
#include "game/ads/RatingSystem.h"
#include "game/ads/ZUNTSettings.h"
#include "game/app/PrefsKeys.h"
#include "game/app/SavedProgress.h"
#include "game/app/ZUNTGameplaySettings.h"

namespace gw {

namespace {

constexpr std::string_view DefaultLocation = "Default";
constexpr std::string_view RewardedPlacement = "rewardedVideo";
// A draw that keeps landing on IconAd entries gives up after this many tries, so an event
// whose weight is all on icons cannot hang the game.
constexpr int MaxRedraws = 64;

AdNetworks& Networks() { return Run::Current().Get<AdNetworks>(); }

// The run's state, with the draw installed for the settings handler.
AdInitializerState& State() {
  // Reaching the state through this function guarantees that a draw is installed before the
  // settings handler needs one. A draw that is already set is kept.
  AdInitializerState& state = AdInitializerState::Get();
  if (!state.DrawAdType) state.DrawAdType = &AdInitializer::GetRandomAdTypeShownThisTime;
  return state;
}

void OpenLink(const std::string& url) { Run::Current().Get<AppServices>().OpenURL(url); }

void RaiseRatingEvent(const char* name) {
  if (RatingSystem* rating = RatingSystem::Instance()) rating->EventDidOccur(name);
}

// Raises one ad event of the table: the ad, the rating event, the icon ad.
void Raise(AdvertisementEventType event, const char* ratingEvent) {
  // One line per raised event: screens' tests and scripts follow the game by it.
  Log::Info("Ad event: {}", AdvertisementEventTypeName(event));
  // The three steps are independent: when the ad is skipped, delayed or unavailable, the rating
  // event still counts and the icon ad can still appear.
  AdInitializer::ShowAdWithEventType(event);
  if (ratingEvent) RaiseRatingEvent(ratingEvent);
  AdInitializer::ShowIconAdWithEventType(event);
}

// The version text read as a decimal ("1.0" -> 1); 0 when it does not start with one.
float BundleVersionNumber() {
  // Parsing stops at the first character that does not fit a number, so "1.2.3" reads as 1.2.
  const std::string& text = ZUNTSettings::getBUNDLE_VERSION();
  return std::strtof(text.c_str(), nullptr);
}

// Presents a shown ad as the house-ad overlay of the open scene; without the overlay's
// template the ad closes at once.
void PresentAsHouseAd(const ShownAd& ad, AdClosed closed) {
  // The templates belong to the component, so with no live component there is no overlay either
  // and the ad takes the immediate-close path below.
  AdInitializer* owner = AdInitializerState::Get().intance.Get();
  GameObject* overlayTemplate = owner ? owner->HouseAdGO.Get() : nullptr;
  if (!overlayTemplate) {
    Log::Info("Sandbox {} {} shown and closed", ad.network, ad.kind);
    // The callback may be null, as for videos shown without a reward. Otherwise it gets the
    // configured result, so code waiting for the ad to close still continues.
    if (closed) closed(Networks().Settings().VideoResult);
    return;
  }
  GameObject& overlay = Run::Current().GetWorld().Instantiate(*overlayTemplate);
  overlay.SetActive(true);
  if (auto* house = overlay.GetComponent<HouseAdOverlay>()) house->Present(ad, std::move(closed));
}

// Keeps the banner fallback from bouncing for ever when neither banner can load.
constexpr int MaxBannerFallbacks = 2;

// Switches to the other banner after a load failure. Starting from AppLovin, the first failure
// shows AdMob (count 1), the second returns to AppLovin (count 2), and the third makes the count
// 3, above the limit of 2, so switching stops. ShowBannerView sets the count back to 0.
void BannerFallback(bool toAdmob) {
  int& fallbacks = State().BannerFallbacks;
  if (++fallbacks > MaxBannerFallbacks) {
    Log::Warning("No banner could be loaded");
    return;
  }
  if (toAdmob)
    Networks().Admob().ShowBanner();
  else
    Networks().AppLovin().ShowBanner();
}

}  // namespace

void AdInitializer::Start() {
  AdInitializerState& state = State();
  // Ownership and the presenter are set before the early return, so a later component still
  // becomes the one whose templates and sequences are used, even though start-up itself is not
  // repeated.
  state.intance = this;
  Networks().SetPresenter(&PresentAsHouseAd);
  // Two flags are needed because start-up spans a timed sequence: startupBegun covers the wait,
  // while initialized is set only when LoadAds runs.
  if (state.initialized || state.startupBegun) return;
  state.startupBegun = true;
  state.SelectedBrand = ZUNTSettings::getBrand();

  AppServices& app = GetRun().Get<AppServices>();
  Log::Info("Initializing Frame Rate");
  app.SetVSyncCount(static_cast<int>(ZUNTGameplaySettings::getvSyncType()));
  app.SetTargetFrameRate(ZUNTGameplaySettings::getTargetFrameRate());
  // Saved so that other code can read the level count from the progress store, as
  // ShowGamePlayStartAdd does when it reports the selected level.
  SavedProgress().SetInt(keys::TotalLevels, ZUNTGameplaySettings::getTotalNoOfLevels());

  ConfigureSandboxNetworks();
  // Both continuations are stored in the state before the download sequence starts, so they are in
  // place whenever it needs them.
  state.AdFileDidLoaded = &AdInitializer::AdFileDidLoaded;
  state.InitializeAndLoadAllAds = &AdInitializer::InitializeAndLoadAllAds;
  AdvertisementHandler& handler = AdvertisementHandler::GetInstance();
  StartSequence(handler.LoadAdvertisementSettingsOnline());
}

void AdInitializer::ConfigureSandboxNetworks() {
  // The defaults stay in force when there is no data path. A malformed file is only logged, and
  // the networks are still configured afterwards.
  AdSandboxSettings settings;
  const auto& assets = Run::Current().Get<Files>().ApplicationDataPath();
  if (!assets.empty()) {
    std::vector<SceneError> errors;
    if (LoadSettings(assets / "settings" / "AdSandbox.yaml", settings, errors) ==
        SettingsResult::Invalid)
      Log::Error("AdSandbox settings are malformed ({}); every sandbox network fills",
                 errors.front().ToString());
  }
  Networks().ConfigureFrom(settings);
}

void AdInitializer::AdFileDidLoaded() {
  AdvertisementHandler& handler = AdvertisementHandler::GetInstance();
  // The brand download needs a component to run its sequence on. Without one, that step is skipped
  // and the networks start at once with the brand already in the state.
  if (AdInitializer* owner = AdInitializerState::Get().intance.Get())
    owner->StartSequence(handler.GetBrandDetailOnline(handler.ApplicationBrandNameSTR));
  else
    InitializeAndLoadAllAds();
}

void AdInitializer::InitializeAndLoadAllAds() {
  InitializeIdsStatic();
  LoadAds();
}

void AdInitializer::InitializeIdsStatic() {
  AdInitializerState& state = State();
  const ZUNTSettings& s = ZUNTSettings::Get();
  // Designated initializers must follow the declaration order of the fields in AdNetworkIds, so a
  // new id has to be inserted at its matching place.
  state.Ids = {.FlurryApiKey = s.FLURRY_API_ANDROID,
               .UnityAdsGameId = s.UNITY_ADS_GAME_ID_ANDROID,
               .UnityProjectId = s.UNITY_PROJECT_ID_ANDROID,
               .AdmobBannerId = s.ADMOB_BANNER_ID_ANDROID,
               .AdmobInterstitialId = s.ADMOB_INTERSTITIAL_ID_ANDROID,
               .AdColonyAppId = s.ADCOLONY_APP_ID_ANDROID,
               .AdColonyZoneId = s.ADCOLONY_ZONE_ID_ANDROID,
               .VungleAppId = s.VUNGLE_APP_ID_ANDROID,
               .VunglePlacementId = s.VUNGLE_PLACEMENT_ID_ANDROID,
               .ChartboostAppId = s.CHARTBOOST_APP_ID,
               .ChartboostAppSignature = s.CHARTBOOST_APP_SIGNATURE};
  state.AD_SHOW_DELAY = s.AD_SHOW_DELAY;
}

void AdInitializer::LoadAds() {
  AdInitializerState& state = State();
  Prefs& prefs = SavedProgress();
  state.initialized = true;

  // Decides which dialogs are due by setting flags in the state; nothing is shown from here. The
  // saved markers are written at the moment of the decision, not when a dialog is closed.
  if (state.ShouldShowUpdateDialogue) {
    bool due = true;
    if (state.UpdateDialogueSkipCount != 0) {
      const int skipped = prefs.GetInt(keys::UpdateDialogueSkip);
      // With a skip count of 3, the starts that find 0, 1 and 2 stored are not due and store 1, 2
      // and 3. The next start finds 3, is due and stores 0, so every fourth start qualifies. A
      // skip count of 0 makes every start due.
      due = skipped >= state.UpdateDialogueSkipCount;
      prefs.SetInt(keys::UpdateDialogueSkip, due ? 0 : skipped + 1);
    }
    // Being due is not enough: the announced version must also be strictly greater than the
    // running one, so an up-to-date build gets no dialog. The counter above advances either way.
    state.WillShowUpdateDialogueOnMainMenu =
        due && state.UpdateDialogueVersion > BundleVersionNumber();
  }
  if (state.ShouldShowPrivacyDialogue && prefs.GetInt(keys::PrivacyPolicy) == 0) {
    state.WillShowPrivacyDialogue = true;
    prefs.SetInt(keys::PrivacyPolicy, 1);
  }
  if (state.ShouldShowInformationDialogue) {
    // The key contains the dialog's version, so each new version is announced once even to players
    // who have seen an earlier one.
    const std::string key = keys::InformationVersion(state.InformationDialogueVersion);
    state.WillShowInformationDialogue = prefs.GetInt(key) == 0;
    if (state.WillShowInformationDialogue) prefs.SetInt(key, 1);
  }

  AdNetworks& ads = Networks();
  const AdNetworkIds& ids = state.Ids;
  state.AllowedChartboostInitialization = true;
  ads.Chartboost().Initialize(ids.ChartboostAppId, ids.ChartboostAppSignature);
  ads.Chartboost().CacheMoreApps(DefaultLocation);
  ads.Chartboost().CacheInterstitial(DefaultLocation);

  // This id comes from the selected brand, unlike the other networks' ids, which
  // InitializeIdsStatic put in the state.
  ads.AppLovin().Initialize(state.SelectedBrand.AppLovinAppID);
  ads.AppLovin().PreloadInterstitial();
  ads.AppLovin().SetBannerPosition("left", "top");
  ads.AppLovin().SetEventListener([](std::string_view event) {
    if (event == "LOADBANNERFAILED") BannerFallback(true);
  });

  ads.AdColony().Configure(ids.AdColonyAppId, ids.AdColonyZoneId);
  ads.AdColony().RequestInterstitial();
  ads.Vungle().Initialize(ids.VungleAppId);

  Run::Current().Get<AppServices>().SetScreenNeverSleeps(true);
  Run::Current().Get<Analytics>().Initialize(ids.FlurryApiKey);

  ads.Video().Initialize(ids.UnityAdsGameId);
  ads.Admob().Initialize();
  ads.Admob().RequestInterstitial(ids.AdmobInterstitialId);
  // The AdMob banner is created and hidden straight away, so it stands in reserve until a fallback
  // shows it. ShowBannerView comes last, once both networks are initialized, and clears any
  // fallback count gathered so far.
  ads.Admob().CreateBanner(ids.AdmobBannerId, [] { BannerFallback(false); });
  ads.Admob().HideBanner();
  ShowBannerView();
}

// ---- the policy ----------------------------------------------------------------------------

void AdInitializer::ShowAdWithEventType(AdvertisementEventType event) {
  // Each event starts with a full allowance of fallbacks. ShowAdWithAdEventUnconditionally does
  // not reset this count itself, because it calls itself again through ShowAdOnAdFailure.
  State().CurrentFailureIndex = 0;
  LogFlurryEvent(AdvertisementEventTypeName(event));
  ShowAdWithAdEvent(AdvertisementHandler::GetInstance().GetAdTypeToShowAtAdEvent(event));
}

AdvertisementType AdInitializer::GetRandomAdTypeShownThisTime(AdvertisementEvent& event) {
  using T = AdvertisementType;
  for (int draw = 0; draw < MaxRedraws; ++draw) {
    // The skip count is kept in saved progress, so it carries over between runs. With SkipCount 2,
    // the first two occurrences store 1 and 2 and give no ad; the third reaches 3, stores 0 and
    // goes on to the draw.
    if (event.SkipCount != 0) {
      Prefs& prefs = SavedProgress();
      const std::string key = keys::SkipCount(AdvertisementEventTypeName(event.DefinedName));
      const int count = SaturatingAdd(prefs.GetInt(key), 1);
      if (count <= event.SkipCount) {
        prefs.SetInt(key, count);
        return T::NONE;
      }
      prefs.SetInt(key, 0);
    }
    // Icon ads are shown by ShowIconAdWithEventType, so an event whose single entry is an icon has
    // no network to draw and ends here without using up the redraws.
    if (event.Advertisements.size() == 1 && event.Advertisements.front().Type == T::IconAd)
      return T::NONE;
    if (event.MaximumPercentage <= 0) return T::NONE;
    const int r = Run::Current().GetRandom().Range(0, event.MaximumPercentage);
    const AdvertisementInfo* chosen = nullptr;
    // Ranges include their start and exclude their end, so neighbours can share a boundary: with 0
    // to 30 and 30 to 100, a draw of 29 picks the first and 30 the second. The first match wins,
    // and a number outside every range means no ad.
    for (const AdvertisementInfo& info : event.Advertisements) {
      if (info.RandomRangeStart <= r && r < info.RandomRangeEnd) {
        chosen = &info;
        break;
      }
    }
    if (!chosen) return T::NONE;
    if (chosen->Type != T::IconAd) return chosen->Type;
  }
  return T::NONE;
}

void AdInitializer::ShowAdWithAdEvent(AdvertisementType type) {
  if (type == AdvertisementType::NONE) return;
  AdInitializerState& state = State();
  const float now = static_cast<float>(Run::Current().GetTime().time);
  // A negative LastTime means no ad has passed the gate yet, so the wait is measured from time
  // zero. With a delay of 30, a first request at 20 is refused with 10 seconds left. The
  // comparison includes the limit, so exactly 30 is still refused.
  const float elapsed = state.LastTime < 0 ? now : now - state.LastTime;
  if (elapsed <= state.AD_SHOW_DELAY) {
    Log::Info("Cannot Show Ad This Time. Please Wait {} (s)", state.AD_SHOW_DELAY - elapsed);
    return;
  }
  // Recorded before a network is tried, so an attempt that finds nothing ready on any network also
  // starts a new delay.
  state.LastTime = now;
  ShowAdWithAdEventUnconditionally(type);
}

// Ready networks show their ad and return. The others count one failure and hand over to
// ShowAdOnAdFailure, which calls back here with the next type. With TotalFailuresToTest at 3,
// failures 1 and 2 move on and failure 3 stops, so at most three attempts are made per event.
void AdInitializer::ShowAdWithAdEventUnconditionally(AdvertisementType type) {
  using T = AdvertisementType;
  AdNetworks& ads = Networks();
  const AdInitializerState& state = State();
  bool shown = true;
  switch (type) {
    case T::NONE:
    case T::IconAd:
      return;
    case T::Admob:
      // AdMob and Chartboost request the next interstitial from the callback passed to the show
      // call. When none is loaded, they request one now for a later event, and this event falls
      // back to another network.
      if (ads.Admob().IsInterstitialLoaded()) {
        ads.Admob().ShowInterstitial(
            [] { Networks().Admob().RequestInterstitial(State().Ids.AdmobInterstitialId); });
      } else {
        ads.Admob().RequestInterstitial(state.Ids.AdmobInterstitialId);
        shown = false;
      }
      break;
    case T::Chartboost:
      if (ads.Chartboost().HasInterstitial(DefaultLocation)) {
        ads.Chartboost().ShowInterstitial(
            DefaultLocation, [] { Networks().Chartboost().CacheInterstitial(DefaultLocation); });
      } else {
        ads.Chartboost().CacheInterstitial(DefaultLocation);
        shown = false;
      }
      break;
    case T::UnityAd:
      // The kit reports show errors through the result; a failed video is just not paid for.
      shown = ads.Video().IsReady("");
      if (shown) ads.Video().Show("", nullptr);
      break;
    case T::AppLovin:
      if (ads.AppLovin().HasPreloadedInterstitial()) {
        ads.AppLovin().ShowInterstitial([] { Networks().AppLovin().PreloadInterstitial(); });
        // AppLovin handles its own failure and returns instead of using the shared check at the
        // end; falling through to that check would count the same failure twice. Its new preload
        // is requested only after the fallback has run.
        return;
      }
      if (++State().CurrentFailureIndex < state.TotalFailuresToTest)
        ShowAdOnAdFailure(type);
      else
        Log::Info("Reached Failure Limit, NO AD SHOWN");
      ads.AppLovin().PreloadInterstitial();
      return;
    case T::AdColony:
      shown = ads.AdColony().HasInterstitial();
      if (shown)
        ads.AdColony().ShowInterstitial([] { Networks().AdColony().RequestInterstitial(); });
      break;
    case T::Vungle:
      shown = ads.Vungle().IsAdvertAvailable(state.Ids.VunglePlacementId);
      if (shown) ads.Vungle().PlayAd(state.Ids.VunglePlacementId, nullptr);
      break;
  }
  if (shown) return;
  if (++State().CurrentFailureIndex < state.TotalFailuresToTest)
    ShowAdOnAdFailure(type);
  else
    Log::Info("Reached Failure Limit, NO AD SHOWN");
}

void AdInitializer::ShowAdOnAdFailure(AdvertisementType failed) {
  const std::vector<AdvertisementType>& stack = AdvertisementHandler::GetInstance().FailureStack;
  // Used when the failed type is not in the stack, including when the stack is empty, which also
  // keeps the modulo below from dividing by zero.
  AdvertisementType next = AdvertisementType::Vungle;
  for (size_t i = 0; i < stack.size(); ++i) {
    if (stack[i] == failed) {
      // The last entry wraps round to the first. With a single entry the same network is tried
      // again, so it is the failure count, not the stack, that ends the chain.
      next = stack[(i + 1) % stack.size()];
      break;
    }
  }
  ShowAdWithAdEventUnconditionally(next);
}

// Runs outside the draw and the delay gate, so the icon depends only on the event's entries and on
// a template being set.
void AdInitializer::ShowIconAdWithEventType(AdvertisementEventType event) {
  if (!AdvertisementHandler::GetInstance().TestExistanceIconAdAtAdEvent(event)) return;
  AdInitializer* owner = State().intance.Get();
  GameObject* icon = owner ? owner->IconAdGO.Get() : nullptr;
  if (!icon) {
    Log::Warning("The icon ad of {} has no template to show it", AdvertisementEventTypeName(event));
    return;
  }
  Run::Current().GetWorld().Instantiate(*icon).SetActive(true);
}

// ---- the event table -----------------------------------------------------------------------

void AdInitializer::ShowGameStartedAdd() { Raise(AdvertisementEventType::GameStart, nullptr); }
void AdInitializer::ShowStartButtonPressAdd() {
  Raise(AdvertisementEventType::PlayButtonPress, "StartButtonPress");
}
void AdInitializer::ShowSelectionScreenEntredAd() {
  Raise(AdvertisementEventType::SelectionScene, nullptr);
}
void AdInitializer::ShowGamePlayStartAdd() {
  Raise(AdvertisementEventType::GameplayStart, "GameStart");
  Prefs& store = SavedProgress();
  LogFlurryEvent(
      "GamePlay Start " +
      std::to_string(SavedIndex(store, keys::SelectedLevel, SavedCount(store, keys::TotalLevels))));
}
void AdInitializer::ShowGamePausedAdd() { Raise(AdvertisementEventType::GamePause, nullptr); }
void AdInitializer::ShowGameCompleteScreenAdd() {
  Raise(AdvertisementEventType::GameComplete, "GameComplete");
}
void AdInitializer::ShowGameFaillScreenAdd() {
  Raise(AdvertisementEventType::GameFail, "GameFail");
}
void AdInitializer::ShowBackToMainMenuScreenAdd() {
  Raise(AdvertisementEventType::GameplayHome, nullptr);
}
void AdInitializer::ShowMainMenuExitDialogueAdd() {
  Raise(AdvertisementEventType::MainMenuExitDialogue, "MainMenuExit");
}
void AdInitializer::ShowGameplayExitDialogueAdd() {
  Raise(AdvertisementEventType::GameplayExitDialogue, "GameplayExit");
}

// ---- banners, rewarded video, links --------------------------------------------------------

void AdInitializer::ShowBannerView() {
  // An explicit request gives the banners a fresh allowance of switches, even after an earlier
  // request ran out of them.
  State().BannerFallbacks = 0;
  Networks().AppLovin().ShowBanner();
}

void AdInitializer::HideBannerView() {
  // Both are hidden because a fallback may have switched networks, and nothing here records which
  // banner is showing.
  Networks().Admob().HideBanner();
  Networks().AppLovin().HideBanner();
}

bool AdInitializer::IsInitialized() { return State().initialized; }

bool AdInitializer::CanShowUnityAdIncentivized() {
  return Networks().Video().IsReady(RewardedPlacement);
}

void AdInitializer::ShowUnityAdIncentivizedGetCoins() {
  VideoAdKit& video = Networks().Video();
  // Checked again at the moment of showing, since readiness may have changed after
  // CanShowUnityAdIncentivized enabled a button. When it is not ready, nothing happens and no
  // coins are paid.
  if (!video.IsReady(RewardedPlacement)) return;
  video.Show(RewardedPlacement, [](AdVideoResult result) {
    if (result == AdVideoResult::Finished) PurchaseCoinsVideoPlay();
  });
}

void AdInitializer::PurchaseCoinsVideoPlay() {
  Prefs& prefs = SavedProgress();
  // The addition saturates, so a very large balance stays at the limit instead of overflowing to a
  // negative one.
  prefs.SetInt(keys::TotalCoins, SaturatingAdd(prefs.GetInt(keys::TotalCoins), 1000));
  // The coins chime through the open scene's sound holder (a SoundController on one of its
  // top objects), if it has one.
  const std::vector<GameObject*> roots = Run::Current().GetWorld().Roots();
  // The loop walks its own list of top objects, so a message handler that adds or removes some
  // does not change the list during the walk.
  for (GameObject* root : roots)
    if (root->ActiveInHierarchy()) root->SendMessage("PlayCoinSound");
}

void AdInitializer::MoreAppsButtonPress() { OpenLink(State().SelectedBrand.MoreAppURL_Android); }
void AdInitializer::FBButtonClick() { OpenLink(State().SelectedBrand.FB_URL); }
void AdInitializer::TwitterButtonClick() { OpenLink(State().SelectedBrand.Twitter_URL); }
void AdInitializer::GPlusButtonClick() { OpenLink(State().SelectedBrand.GPlus_URL); }

void AdInitializer::ShowCBMoreApps() {
  Log::Info("Showing Chartboost more apps");
  Networks().Chartboost().ShowMoreApps(DefaultLocation);
}

void AdInitializer::PrivacyPolicyButtonPress() {
  const std::string& url = State().PrivacyDialogueURL;
  Log::Info("Opening URL {}", url);
  OpenLink(url);
}

std::string AdInitializer::StorePageURL() {
  // The package is a deployment setting; reduced to name characters it cannot change the link.
  return "market://details?id=" +
         AdvertisementHandler::SafeFileComponent(ZUNTSettings::getANDROID_PACKAGE());
}

void AdInitializer::RateUsButtonPress() { OpenLink(StorePageURL()); }

void AdInitializer::LogFlurryEvent(const std::string& name) {
  // The version suffix keeps the figures of different releases apart: "GamePlay Start 3" in
  // version 1.0 is logged as "GamePlay Start 3 v 1.0".
  Run::Current().Get<Analytics>().LogEvent(name + " v " + ZUNTSettings::getBUNDLE_VERSION());
}

const std::string& AdInitializer::GetbundleIdentifier() {
  return ZUNTSettings::getANDROID_PACKAGE();
}
const std::string& AdInitializer::GetbundleVersion() { return ZUNTSettings::getBUNDLE_VERSION(); }
const std::string& AdInitializer::GetproductName() { return ZUNTSettings::getNAME(); }

}  // namespace gw
