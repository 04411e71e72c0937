#pragma once
// The ad layer's entry points: screens raise named ad events here and never show an ad
// themselves. For each occurrence the layer skips, draws a network by weight, holds the
// minimum delay between ads (in scaled game time) and falls back along the failure stack
// when the network has nothing ready. It also starts the networks once per run, keeps a
// banner on the menus, shows the cross-promotion icon, decides which app dialogs are due and
// forwards the brand's links. Run-wide state lives in the run (AdInitializerState).
//
// One AdInitializer sits in the first scene, kept for the run: the start-up chain (server
// document -> AdFileDidLoaded -> brand document -> InitializeAndLoadAllAds -> LoadAds) runs
// its timed sequences on it.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/ads/AdvertisementEvent.h"

namespace gw {

class AdInitializer : public Behaviour {
 public:
  // The icon-ad template, made once per ad event that lists an IconAd entry.
  Ref<GameObject> IconAdGO;
  // The house-ad overlay template: how the sandbox networks show an interstitial or video.
  Ref<GameObject> HouseAdGO;

  void Start() override;

  // Ad events (each also counts its rating event and raises the icon ad of the event). Buttons
  // bind every static entry point under its name or its "NonStatic" twin (see AdsTypes.cpp).
  static void ShowGameStartedAdd();
  static void ShowStartButtonPressAdd();
  static void ShowSelectionScreenEntredAd();
  static void ShowGamePlayStartAdd();
  static void ShowGamePausedAdd();
  static void ShowGameCompleteScreenAdd();
  static void ShowGameFaillScreenAdd();
  static void ShowBackToMainMenuScreenAdd();
  static void ShowMainMenuExitDialogueAdd();
  static void ShowGameplayExitDialogueAdd();

  // The policy, step by step (public for the ads test scene and the tests).
  // One occurrence of `event`: analytics, the draw, then the delay gate.
  static void ShowAdWithEventType(AdvertisementEventType event);
  // The draw of one occurrence: skip count, then a network by weight (NONE: no ad now).
  static AdvertisementType GetRandomAdTypeShownThisTime(AdvertisementEvent& event);
  // The delay gate in front of ShowAdWithAdEventUnconditionally.
  static void ShowAdWithAdEvent(AdvertisementType type);
  // Shows `type` now, falling back along the failure stack when it has nothing ready.
  static void ShowAdWithAdEventUnconditionally(AdvertisementType type);
  // The failure stack's entry after `failed` (wrapping), shown unconditionally.
  static void ShowAdOnAdFailure(AdvertisementType failed);
  // Makes the icon ad when the event lists an IconAd entry.
  static void ShowIconAdWithEventType(AdvertisementEventType event);

  // Start-up chain.
  static void AdFileDidLoaded();
  static void InitializeAndLoadAllAds();
  static void InitializeIdsStatic();
  static void LoadAds();

  // Banners: the AppLovin banner first, AdMob when it fails to load (and back).
  static void ShowBannerView();
  static void HideBannerView();
  // Buttons also bind HideBannerView as "StartGamePlay".
  static bool IsInitialized();

  // The rewarded video: 1000 coins when it is watched to the end, with the open scene's coin
  // sound.
  static bool CanShowUnityAdIncentivized();
  static void ShowUnityAdIncentivizedGetCoins();
  static void PurchaseCoinsVideoPlay();

  // Links.
  static void MoreAppsButtonPress();
  static void FBButtonClick();
  static void TwitterButtonClick();
  static void GPlusButtonClick();
  static void ShowCBMoreApps();
  static void PrivacyPolicyButtonPress();
  static void RateUsButtonPress();

  // Sends `name` + " v " + the bundle version to the analytics kit.
  static void LogFlurryEvent(const std::string& name);
  static const std::string& GetbundleIdentifier();
  static const std::string& GetbundleVersion();
  static const std::string& GetproductName();
  // The application's page in the platform's app store.
  static std::string StorePageURL();

  // Reads the sandbox networks' settings file ("AdSandbox" resource), then the options.
  static void ConfigureSandboxNetworks();
};

}  // namespace gw
