/*
 * Shows and hides a level's pause, complete and fail screens, and moves the player between levels.
 * The LevelScreens functions hold the rules: they switch the screen objects, set the run's time
 * scale, save progress and call for ads. GameplayScreensHandler hands its own screens to them from
 * its button methods. Its static completion and failure calls find the live handler through
 * Instance, which Start must have set.
 */
#include "game/construction/GameplayScreensHandler.h"

#include "engine/core/Log.h"
#include "engine/core/Run.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "game/ads/AdInitializer.h"
#include "game/app/PrefsKeys.h"
#include "game/app/SavedProgress.h"
#include "game/app/ZUNTApplication.h"

namespace gw {

// ---- LevelScreens ------------------------------------------------------------------------

void LevelScreens::FindAndHide(World& world, Ref<GameObject>& pause, Ref<GameObject>& complete,
                               Ref<GameObject>& fail) {
  // A reference that is already set wins; the lookup by name only fills empty ones.
  if (!pause) pause = world.Find("PauseScreen");
  if (!complete) complete = world.Find("GameCompleteScreen");
  if (!fail) fail = world.Find("GameFailScreen");
  // The screens must start hidden, because Pause, ShowComplete and ShowFail take a visible screen
  // as already handled and return early.
  for (Ref<GameObject>* screen : {&pause, &complete, &fail})
    if (GameObject* s = screen->Get()) s->SetActive(false);
}

void LevelScreens::SetTimeScale(float scale) { Run::Current().GetTime().timeScale = scale; }

void LevelScreens::Pause(GameObject* pauseScreen) {
  // The scale is set ahead of the guard, so time changes even without a pause screen, while the ad
  // comes only when the screen newly opens.
  SetTimeScale(kScreenTimeScale);
  if (!pauseScreen || Shown(pauseScreen)) return;
  pauseScreen->SetActive(true);
  AdInitializer::ShowGamePausedAdd();
}

void LevelScreens::Resume(GameObject* pauseScreen) {
  SetTimeScale(1.0f);
  if (Shown(pauseScreen)) pauseScreen->SetActive(false);
}

void LevelScreens::ShowComplete(GameObject* completeScreen, bool logs) {
  if (!completeScreen || Shown(completeScreen)) return;
  Prefs& store = SavedProgress();
  // With 10 levels, finishing level 2 with 3 unlocked stores 4. Replaying level 1 leaves 3, as 3
  // is not 2. Finishing level 9 with 10 unlocked adds nothing, as 10 < 10 fails.
  const int unlocked = store.GetInt(keys::UnlockedLevelsCount);
  const int selected = store.GetInt(keys::SelectedLevel);
  const int total = store.GetInt(keys::TotalLevels);
  if (logs) {
    Log::Info("level selected on complete: {}", selected);
    Log::Info("TotalLevels on complete: {}", total);
    Log::Info("UnlockedLevelsCount on complete: {}", unlocked);
  }
  // Only finishing the newest unlocked level unlocks one more, and never past the last.
  if (unlocked == selected + 1 && selected + 1 < total)
    store.SetInt(keys::UnlockedLevelsCount, unlocked + 1);
  completeScreen->SetActive(true);
  AdInitializer::ShowGameCompleteScreenAdd();
}

void LevelScreens::ShowFail(GameObject* failScreen, std::string_view reason) {
  if (!failScreen || Shown(failScreen)) return;
  // An empty reason leaves the screen's existing text alone.
  if (!reason.empty())
    if (Transform* child = failScreen->GetTransform().Find("Reason"))
      if (auto* text = child->GetGameObject().GetComponent<Text>())
        text->text = std::string(reason);
  failScreen->SetActive(true);
  SetTimeScale(kScreenTimeScale);
  AdInitializer::ShowGameFaillScreenAdd();
}

void LevelScreens::Restart() {
  // The scale belongs to the run, not to a screen, so it is put back to normal before the load.
  SetTimeScale(1.0f);
  ZUNTApplication::LoadLevel("Gameplay");
}

void LevelScreens::Home(std::string_view scene) {
  SetTimeScale(1.0f);
  ZUNTApplication::LoadLevel(scene);
  AdInitializer::ShowBackToMainMenuScreenAdd();
}

void LevelScreens::Next(bool logs) {
  Prefs& store = SavedProgress();
  const int selected = store.GetInt(keys::SelectedLevel);
  // Levels count from 0: with 10 levels, 8 moves on to 9, but 9 stays selected and Restart plays
  // it again.
  if (selected < store.GetInt(keys::TotalLevels) - 1) {
    store.SetInt(keys::SelectedLevel, selected + 1);
    if (logs) Log::Info("SelectedLevel: {}", selected + 1);
  }
  Restart();
}

// ---- GameplayScreensHandler --------------------------------------------------------------

GameplayScreensHandlerShared& GameplayScreensHandler::Shared() {
  return Run::Current().Get<GameplayScreensHandlerShared>();
}

GameplayScreensHandler* GameplayScreensHandler::Instance() { return Shared().Instance.Get(); }

void GameplayScreensHandler::Start() {
  Shared().Instance = this;
  LevelScreens::FindAndHide(GetWorld(), PauseScreen, GCScreen, GFScreen);
}

void GameplayScreensHandler::PauseButtonPressed() { LevelScreens::Pause(PauseScreen.Get()); }
void GameplayScreensHandler::ResumeButtonPressed() { LevelScreens::Resume(PauseScreen.Get()); }
void GameplayScreensHandler::RestartButtonPressed() { LevelScreens::Restart(); }
void GameplayScreensHandler::HomeButtonPressed() { LevelScreens::Home("MainMenu"); }
void GameplayScreensHandler::NextLevelButtonPressed() { LevelScreens::Next(false); }

void GameplayScreensHandler::LevelDidCompleted() {
  LevelScreens::SetTimeScale(LevelScreens::kScreenTimeScale);
  GameplayScreensHandler* self = Instance();
  if (!self) {
    Log::Warning("A level was completed with no screen controller in the scene");
    return;
  }
  // The card postpones the complete screen, and with it the unlocking in ShowComplete, until
  // GiftDidGivenNonStatic runs.
  if (self->GiveCardOnLevelComplete && self->RandomCardScreen) {
    self->RandomCardScreen->SetActive(true);
    return;
  }
  ShowLevelCompleteScreen();
}

void GameplayScreensHandler::LevelDidFailed(std::string_view reason) {
  // Without a live handler a failure does nothing, and the time scale stays as it was.
  if (GameplayScreensHandler* self = Instance())
    LevelScreens::ShowFail(self->GFScreen.Get(), reason);
}

void GameplayScreensHandler::ShowLevelCompleteScreen() {
  if (GameplayScreensHandler* self = Instance())
    LevelScreens::ShowComplete(self->GCScreen.Get(), false);
}

void GameplayScreensHandler::GiftDidGivenNonStatic() {
  if (GameObject* card = RandomCardScreen.Get()) card->SetActive(false);
  ShowLevelCompleteScreen();
}

}  // namespace gw
