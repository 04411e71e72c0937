#pragma once
// The ad layer's entry points: screens raise named ad events here and never show an ad
// themselves. Run-wide state lives in the run (AdInitializerState).

#include <string>

#include "engine/core/Component.h"

namespace gw {

class AdInitializer : public Behaviour {
 public:
  // Ad events (each also counts its rating event and raises the icon ad of the event).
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

  // Twins for buttons.
  void ShowGameStartedAddNonStatic() { ShowGameStartedAdd(); }
  void ShowStartButtonPressAddNonStatic() { ShowStartButtonPressAdd(); }
  void ShowSelectionScreenEntredAdNonStatic() { ShowSelectionScreenEntredAd(); }
  void ShowGamePlayStartAddNonStatic() { ShowGamePlayStartAdd(); }
  void ShowGamePausedAddNonStatic() { ShowGamePausedAdd(); }
  void ShowGameCompleteScreenAddNonStatic() { ShowGameCompleteScreenAdd(); }
  void ShowGameFaillScreenAddNonStatic() { ShowGameFaillScreenAdd(); }
  void ShowBackToMainMenuScreenAddNonStatic() { ShowBackToMainMenuScreenAdd(); }
  void ShowMainMenuExitDialogueAddNonStatic() { ShowMainMenuExitDialogueAdd(); }
  void ShowGameplayExitDialogueAddNonStatic() { ShowGameplayExitDialogueAdd(); }

  static void ShowBannerView();
  static void HideBannerView();
  void StartGamePlay() { HideBannerView(); }
  static bool IsInitialized();
};

}  // namespace gw
