#pragma once
// The run-wide state of the ad event layer that the advertisement settings document fills:
// the cross-promotion icons, the selected brand and the update, information and privacy
// dialogs. Kept in the Run (Run::Current().Get<AdInitializerState>()); the ad event layer owns
// and extends it.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Run.h"
#include "game/ads/AdvertisementEvent.h"
#include "game/ads/ApplicationBrand.h"

namespace gw {

struct AdInitializerState {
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
