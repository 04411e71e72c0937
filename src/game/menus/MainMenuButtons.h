#pragma once
// The main menu: Start, the rate-us prompt (on the 2nd, 4th, 7th, 10th ... opening in a run),
// the outside pages, and the game-start ad event once the ad layer is up.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace gw {

class MainMenuButtons : public Behaviour {
 public:
  Ref<GameObject> RateusDialogue;  // none: the scene's "RateUsDialogue"

  // Hides the prompt, shows it when this opening is due, counts the opening.
  void Start() override;

  void StartButtonPressed();
  void CloseRateUs();
  void RateUsButtonClick();
  void MoreAppsButtonClick();
  void MoreAppsCBButtonClick();
  void PrivacyPolicyButtonPress();
  void FBButtonClick();
  void TwitterButtonClick();
  void GPlusButtonClick();
  void ShowGameCompleteAd();
};

class MainMenuHandler : public Behaviour {
 public:
  // Raises the game-start ad event as soon as the ad layer is initialized (tried every second).
  void Start() override;
  void ShowGameStartedAdWhenReady();
  void LoadAdsTestSceneWithLoadingScreen();
};

}  // namespace gw
