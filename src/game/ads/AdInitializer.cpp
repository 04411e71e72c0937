#include "game/ads/AdInitializer.h"

#include "engine/core/Log.h"

namespace gw {

// The ad event policy is not in place yet: every event is only logged.
namespace {
void Raise(const char* event) { Log::Info("Ad event: {}", event); }
}  // namespace

void AdInitializer::ShowGameStartedAdd() { Raise("GameStart"); }
void AdInitializer::ShowStartButtonPressAdd() { Raise("PlayButtonPress"); }
void AdInitializer::ShowSelectionScreenEntredAd() { Raise("SelectionScene"); }
void AdInitializer::ShowGamePlayStartAdd() { Raise("GameplayStart"); }
void AdInitializer::ShowGamePausedAdd() { Raise("GamePause"); }
void AdInitializer::ShowGameCompleteScreenAdd() { Raise("GameComplete"); }
void AdInitializer::ShowGameFaillScreenAdd() { Raise("GameFail"); }
void AdInitializer::ShowBackToMainMenuScreenAdd() { Raise("GameplayHome"); }
void AdInitializer::ShowMainMenuExitDialogueAdd() { Raise("MainMenuExitDialogue"); }
void AdInitializer::ShowGameplayExitDialogueAdd() { Raise("GameplayExitDialogue"); }
void AdInitializer::ShowBannerView() {}
void AdInitializer::HideBannerView() {}
bool AdInitializer::IsInitialized() { return false; }

}  // namespace gw
