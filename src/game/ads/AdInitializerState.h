#pragma once
// The run-wide state of the ad event layer that the advertisement settings document fills:
// the cross-promotion icons, the selected brand and the update, information and privacy
// dialogs. Kept in the Run (run.Get<AdInitializerState>()); the ad event layer owns and
// extends it, and keeps no run-wide state of its own elsewhere.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Run.h"
#include "game/ads/AdvertisementEvent.h"
#include "game/ads/ApplicationBrand.h"

namespace gw {

class AdInitializer;

// The ids the networks start with, copied from ZUNTSettings when they start.
struct AdNetworkIds {
  std::string FlurryApiKey;
  std::string UnityAdsGameId;
  std::string UnityProjectId;
  std::string AdmobBannerId;
  std::string AdmobInterstitialId;
  std::string AdColonyAppId;
  std::string AdColonyZoneId;
  std::string VungleAppId;
  std::string VunglePlacementId;
  std::string ChartboostAppId;
  std::string ChartboostAppSignature;
};

struct AdInitializerState {
  // The ad layer's object, set when it starts.
  Ref<AdInitializer> intance;
  // The networks were started (set in LoadAds).
  bool initialized = false;
  // The start-up chain has begun (it runs once per run).
  bool startupBegun = false;
  // Minimum game seconds between two interstitials; from ZUNTSettings when the networks start.
  float AD_SHOW_DELAY = 0.0f;
  // Game time of the last interstitial that passed the delay; -1: none yet.
  float LastTime = -1.0f;
  int TotalFailuresToTest = 10;
  int CurrentFailureIndex = 0;
  // Banner loads that failed over to the other network since the banner was last asked for.
  int BannerFallbacks = 0;
  bool DailyRewardCheck = false;
  bool AllowedChartboostInitialization = false;
  AdNetworkIds Ids;
  // Read (and cleared) by the dialog watchers of the main menu.
  bool WillShowUpdateDialogueOnMainMenu = false;
  bool WillShowPrivacyDialogue = false;
  bool WillShowInformationDialogue = false;

  float DelayPerIconAd = 0.0f;
  std::vector<IconAd> Icons;
  ApplicationBrand SelectedBrand;

  bool ShouldShowUpdateDialogue = false;
  int UpdateDialogueSkipCount = 0;
  std::string UpdateDialogueText = "?";
  float UpdateDialogueVersion = 0.0f;

  bool ShouldShowInformationDialogue = false;
  std::string InformationDialogueText = "?";
  std::string InformationDialogueHeading;
  float InformationDialogueVersion = 0.0f;

  bool ShouldShowPrivacyDialogue = false;
  std::string PrivacyDialogueText = "?";
  std::string PrivacyDialogueURL;

  // Hooks the ad event layer fills at start-up. Unset hooks do nothing (the draw gives NONE).
  // Called once the server load has finished, with or without a new document.
  std::function<void()> AdFileDidLoaded;
  // Called once the brand load has finished, with or without a brand: starts the networks.
  std::function<void()> InitializeAndLoadAllAds;
  // The draw of one occurrence of `event`: which network shows an ad now, or NONE.
  std::function<AdvertisementType(AdvertisementEvent& event)> DrawAdType;

  // The run's state.
  static AdInitializerState& Get() { return Run::Current().Get<AdInitializerState>(); }
};

}  // namespace gw
