/*
 * Runs a level's pause and end screens in two layers: LevelScreens holds the rules as functions
 * without state, and GameplayScreensHandler feeds them its own screens and the task-level row.
 * Start publishes the controller as the current instance, through which the static completion and
 * failure calls reach its screens. Two things are shared: the run's time scale, lowered while a
 * screen is up and restored on the ways out, and the saved progress, which ShowComplete and Next
 * write. A screen's own active flag marks it as handled, so repeated calls do not raise its ad
 * event again.
 */
#include "game/app/GameplayScreensHandler.h"

#include "engine/core/Log.h"
#include "engine/core/Run.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "game/app/PrefsKeys.h"
#include "game/app/SavedProgress.h"
#include "game/app/SingleInstance.h"
#include "game/app/ZUNTApplication.h"

namespace gw {

// ---- LevelScreens ------------------------------------------------------------------------

namespace {

// Raises the ad layer's event operation `name`; nothing when the ad layer is not registered.
void RaiseAdEvent(std::string_view name) { Registry::Global().CallStatic("AdInitializer", name); }

}  // namespace

void LevelScreens::FindAndHide(World& world, Ref<GameObject>& pause, Ref<GameObject>& complete,
                               Ref<GameObject>& fail) {
  if (!pause) pause = world.Find("PauseScreen");
  if (!complete) complete = world.Find("GameCompleteScreen");
  if (!fail) fail = world.Find("GameFailScreen");
  // Loops over pointers to the references, so it sees what the lookups above just filled in; a
  // screen that is still missing is skipped.
  for (Ref<GameObject>* screen : {&pause, &complete, &fail})
    if (GameObject* s = screen->Get()) s->SetActive(false);
}

void LevelScreens::SetTimeScale(Run& run, float scale) { run.GetTime().timeScale = scale; }

void LevelScreens::Pause(Run& run, GameObject* pauseScreen) {
  // Set ahead of the guard, so the game slows down even when the level has no pause screen or
  // already shows it.
  SetTimeScale(run, kScreenTimeScale);
  if (!pauseScreen || Shown(pauseScreen)) return;
  pauseScreen->SetActive(true);
  RaiseAdEvent("ShowGamePausedAdd");
}

void LevelScreens::Resume(Run& run, GameObject* pauseScreen) {
  SetTimeScale(run, 1.0f);
  if (Shown(pauseScreen)) pauseScreen->SetActive(false);
}

void LevelScreens::ShowComplete(Run& run, const LevelRow& row, GameObject* completeScreen,
                                bool logs) {
  // Returns before the store is touched, so a repeated completion changes no progress while the
  // screen is up. The time scale is left to the caller.
  if (!completeScreen || Shown(completeScreen)) return;
  Prefs& store = SavedProgress(run);
  // With total 10, unlocked 3 and selected 2, the newest level was played and 4 is stored below.
  // Selected 0 compares 3 with 1 and stores nothing; selected 9 with 10 unlocked fails 10 < 10, so
  // the count stays.
  const int total = SavedCount(store, row.totalKey);
  const int unlocked = SavedCount(store, row.unlockedKey);
  const int selected = SavedIndex(store, row.selectedKey, total);
  if (logs) {
    Log::Info("level selected on complete: {}", selected);
    Log::Info("TotalLevels on complete: {}", total);
    Log::Info("UnlockedLevelsCount on complete: {}", unlocked);
  }
  // Only finishing the newest unlocked level unlocks one more, and never past the last.
  if (unlocked == selected + 1 && selected + 1 < total) store.SetInt(row.unlockedKey, unlocked + 1);
  completeScreen->SetActive(true);
  RaiseAdEvent("ShowGameCompleteScreenAdd");
}

void LevelScreens::ShowFail(Run& run, GameObject* failScreen, std::string_view reason) {
  // Without a fail screen nothing happens and the clock keeps its speed. While the screen is up,
  // later calls end here, so the first reason stays.
  if (!failScreen || Shown(failScreen)) return;
  if (!reason.empty())
    if (Transform* child = failScreen->GetTransform().Find("Reason"))
      if (auto* text = child->GetGameObject().GetComponent<Text>())
        text->text = std::string(reason);
  failScreen->SetActive(true);
  SetTimeScale(run, kScreenTimeScale);
  RaiseAdEvent("ShowGameFaillScreenAdd");
}

void LevelScreens::Restart(Run& run, const LevelRow& row) {
  // Left at 0.01, the reopened level could creep on as the old one did behind its screen.
  SetTimeScale(run, 1.0f);
  ZUNTApplication::LoadLevel(row.scene);
}

void LevelScreens::Home(Run& run, std::string_view scene) {
  SetTimeScale(run, 1.0f);
  ZUNTApplication::LoadLevel(scene);
  RaiseAdEvent("ShowBackToMainMenuScreenAdd");
}

void LevelScreens::Next(Run& run, const LevelRow& row, bool logs) {
  Prefs& store = SavedProgress(run);
  const int total = SavedCount(store, row.totalKey);
  const int selected = SavedIndex(store, row.selectedKey, total);
  // With total 10, selected 8 stores 9, while selected 9 fails 9 < 9 and the last level is
  // replayed. The store is written before Restart so that the reopened scene can read the new
  // index.
  if (selected < total - 1) {
    store.SetInt(row.selectedKey, selected + 1);
    if (logs) Log::Info("{}: {}", row.selectedKey, selected + 1);
  }
  Restart(run, row);
}

// ---- GameplayScreensHandler --------------------------------------------------------------

GameplayScreensHandler* GameplayScreensHandler::Instance() {
  return SingleInstance<GameplayScreensHandler>::Current();
}

void GameplayScreensHandler::Start() {
  // Until this has run, the static entry points find no controller of this scene to act on.
  SingleInstance<GameplayScreensHandler>::Set(GetRun(), *this);
  LevelScreens::FindAndHide(GetWorld(), PauseScreen, GCScreen, GFScreen);
}

void GameplayScreensHandler::PauseButtonPressed() {
  LevelScreens::Pause(GetRun(), PauseScreen.Get());
}
void GameplayScreensHandler::ResumeButtonPressed() {
  LevelScreens::Resume(GetRun(), PauseScreen.Get());
}
void GameplayScreensHandler::RestartButtonPressed() { LevelScreens::Restart(GetRun(), Row); }
void GameplayScreensHandler::HomeButtonPressed() { LevelScreens::Home(GetRun(), "MainMenu"); }
void GameplayScreensHandler::NextLevelButtonPressed() { LevelScreens::Next(GetRun(), Row, false); }

void GameplayScreensHandler::LevelDidCompleted() {
  GameplayScreensHandler* self = Instance();
  if (!self) {
    // No level to hold: the clock plays on.
    Log::Warning("A level was completed with no screen controller in the scene");
    return;
  }
  LevelScreens::SetTimeScale(self->GetRun(), LevelScreens::kScreenTimeScale);
  // The card takes the complete screen's place for now: the unlock rule waits until
  // GiftDidGivenNonStatic leads to ShowComplete. Without a card screen the flag has no effect.
  if (self->GiveCardOnLevelComplete && self->RandomCardScreen) {
    self->RandomCardScreen->SetActive(true);
    return;
  }
  ShowLevelCompleteScreen();
}

void GameplayScreensHandler::LevelDidFailed(std::string_view reason) {
  if (GameplayScreensHandler* self = Instance())
    LevelScreens::ShowFail(self->GetRun(), self->GFScreen.Get(), reason);
}

void GameplayScreensHandler::ShowLevelCompleteScreen() {
  if (GameplayScreensHandler* self = Instance())
    LevelScreens::ShowComplete(self->GetRun(), Row, self->GCScreen.Get(), false);
}

void GameplayScreensHandler::GiftDidGivenNonStatic() {
  if (GameObject* card = RandomCardScreen.Get()) card->SetActive(false);
  ShowLevelCompleteScreen();
}

}  // namespace gw
