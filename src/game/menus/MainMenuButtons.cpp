/*
 * Handles the main menu's buttons, mostly by passing each press to the ad layer, and decides at
 * start whether the rate-us prompt is due. A counter kept by ZUNTApplication outlives the menu
 * object and drives that choice. A second component polls until the ad layer is ready, then raises
 * the game-start event.
 */
#include "game/menus/MainMenuButtons.h"

#include "engine/core/World.h"
#include "game/ads/AdInitializer.h"
#include "game/app/ZUNTApplication.h"

namespace gw {

// ---- MainMenuButtons ---------------------------------------------------------------------

void MainMenuButtons::Start() {
  if (!RateusDialogue) {
    // A root of that name, shown or hidden, else the first shown object of that name.
    GameObject* named = GetWorld().FindPath("RateUsDialogue");
    RateusDialogue = Ref<GameObject>(named ? named : GetWorld().Find("RateUsDialogue"));
  }
  GameObject* dialog = RateusDialogue.Get();
  if (dialog) dialog->SetActive(false);
  // A reference, so the increment below changes the shared counter itself.
  int& shown = ZUNTApplication::MainMenuDisplayCount();
  // The value is the number of earlier openings: 1 shows the prompt on the 2nd, 3 on the 4th, 6 on
  // the 7th. Zero needs its own test because 0 % 3 is also 0.
  if (dialog && shown > 0 && (shown == 1 || shown % 3 == 0)) dialog->SetActive(true);
  // Counts the opening even when there is no prompt to show.
  ++shown;
}

void MainMenuButtons::StartButtonPressed() {
  AdInitializer::ShowStartButtonPressAdd();
  ZUNTApplication::LoadLevel("LevelSelection");
}

void MainMenuButtons::CloseRateUs() {
  if (GameObject* d = RateusDialogue.Get()) d->SetActive(false);
}

void MainMenuButtons::RateUsButtonClick() { AdInitializer::RateUsButtonPress(); }
void MainMenuButtons::MoreAppsButtonClick() { AdInitializer::MoreAppsButtonPress(); }
void MainMenuButtons::MoreAppsCBButtonClick() { AdInitializer::ShowCBMoreApps(); }
void MainMenuButtons::PrivacyPolicyButtonPress() { AdInitializer::PrivacyPolicyButtonPress(); }
void MainMenuButtons::FBButtonClick() { AdInitializer::FBButtonClick(); }
void MainMenuButtons::TwitterButtonClick() { AdInitializer::TwitterButtonClick(); }
void MainMenuButtons::GPlusButtonClick() { AdInitializer::GPlusButtonClick(); }
void MainMenuButtons::ShowGameCompleteAd() { AdInitializer::ShowGameCompleteScreenAdd(); }

// ---- MainMenuHandler ---------------------------------------------------------------------

void MainMenuHandler::Start() { ShowGameStartedAdWhenReady(); }

void MainMenuHandler::ShowGameStartedAdWhenReady() {
  // Reschedules itself by name each second until the layer is ready, so the string must follow any
  // rename of this method.
  if (AdInitializer::IsInitialized())
    AdInitializer::ShowGameStartedAdd();
  else
    Invoke("ShowGameStartedAdWhenReady", 1.0f);
}

void MainMenuHandler::LoadAdsTestSceneWithLoadingScreen() {
  ZUNTApplication::LoadLevel("AdsTestScene");
}

}  // namespace gw
