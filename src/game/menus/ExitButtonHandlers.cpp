/*
 * Runs the two exit dialogs through the run's time scale, which each slows on start and resets
 * before acting on an answer. No destroys the dialog's own object; Yes loads the main-menu scene
 * or quits through AppServices.
 */
#include "game/menus/ExitButtonHandlers.h"

#include "engine/core/Log.h"
#include "engine/core/Run.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "game/ads/AdInitializer.h"
#include "game/app/ZUNTApplication.h"
#include "game/app/ZUNTGameplaySettings.h"

namespace gw {

namespace {
// One second of game time takes 100 real seconds at this scale, yet time still advances, as it
// would not at 0.
constexpr float DialogueTimeScale = 0.01f;
void SetTimeScale(Run& run, float scale) { run.GetTime().timeScale = scale; }
}  // namespace

void ExitButtonGameplayHandler::Start() {
  SetTimeScale(GetRun(), DialogueTimeScale);
  AdInitializer::ShowGameplayExitDialogueAdd();
  GameplayExitSceneName = ZUNTGameplaySettings::getMAIN_MENU_NAME();
}

void ExitButtonGameplayHandler::ExitGameplayNoPressed() {
  SetTimeScale(GetRun(), 1.0f);
  GetWorld().Destroy(GetGameObject());
}

void ExitButtonGameplayHandler::ExitGameplayYesPressed() {
  // The scale belongs to the run, not to this dialog, so it is reset before leaving; nothing here
  // would do it afterwards.
  SetTimeScale(GetRun(), 1.0f);
  ZUNTApplication::LoadLevel(GameplayExitSceneName);
  AdInitializer::ShowBackToMainMenuScreenAdd();
}

void ExitButtonMainMenuHandler::Start() {
  SetTimeScale(GetRun(), DialogueTimeScale);
  AdInitializer::ShowMainMenuExitDialogueAdd();
  Log::Info("Exit Dialogue");
}

void ExitButtonMainMenuHandler::ExitGameplayNoPressed() {
  SetTimeScale(GetRun(), 1.0f);
  GetWorld().Destroy(GetGameObject());
}

void ExitButtonMainMenuHandler::ExitGameplayYesPressed() {
  SetTimeScale(GetRun(), 1.0f);
  Log::Info("Quting Application");
  GetRun().Get<AppServices>().Quit();
}

}  // namespace gw
