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
constexpr float DialogueTimeScale = 0.01f;
void SetTimeScale(float scale) { Run::Current().GetTime().timeScale = scale; }
}  // namespace

void ExitButtonGameplayHandler::Start() {
  SetTimeScale(DialogueTimeScale);
  AdInitializer::ShowGameplayExitDialogueAdd();
  GameplayExitSceneName = ZUNTGameplaySettings::getMAIN_MENU_NAME();
}

void ExitButtonGameplayHandler::ExitGameplayNoPressed() {
  SetTimeScale(1.0f);
  GetWorld().Destroy(GetGameObject());
}

void ExitButtonGameplayHandler::ExitGameplayYesPressed() {
  SetTimeScale(1.0f);
  ZUNTApplication::LoadLevel(GameplayExitSceneName);
  AdInitializer::ShowBackToMainMenuScreenAdd();
}

void ExitButtonMainMenuHandler::Start() {
  SetTimeScale(DialogueTimeScale);
  AdInitializer::ShowMainMenuExitDialogueAdd();
  Log::Info("Exit Dialogue");
}

void ExitButtonMainMenuHandler::ExitGameplayNoPressed() {
  SetTimeScale(1.0f);
  GetWorld().Destroy(GetGameObject());
}

void ExitButtonMainMenuHandler::ExitGameplayYesPressed() {
  SetTimeScale(1.0f);
  Log::Info("Quting Application");
  AppServices::Current().Quit();
}

}  // namespace gw
