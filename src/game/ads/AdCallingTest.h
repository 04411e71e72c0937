#pragma once
// The ads test scene: one button per network (shown at once, past the policy), per ad event
// and for the banner, and a way back to the main menu.

#include "engine/core/Component.h"

namespace gw {

class AdCallingTest : public Behaviour {
 public:
  void ShowAdmob();
  void ShowChartboost();
  void ShowUnityAd();
  void ShowAppLovin();
  void ShowAdColony();
  void ShowVungle();
  void ShowRewardedVideo();
  void ShowCBMoreApps();

  void ShowGameStartedAdd();
  void ShowStartButtonPressAdd();
  void ShowSelectionScreenEntredAd();
  void ShowGamePlayStartAdd();
  void ShowGamePausedAdd();
  void ShowGameCompleteScreenAdd();
  void ShowGameFaillScreenAdd();
  void ShowBackToMainMenuScreenAdd();
  void ShowMainMenuExitDialogueAdd();
  void ShowGameplayExitDialogueAdd();

  void ShowBannerView();
  void HideBannerView();
};

class AdsTestSceneHandler : public Behaviour {
 public:
  // Opens "MainMenu" through the loading scene.
  void BackButtonPressed();
};

}  // namespace gw
