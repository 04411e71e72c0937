#include "game/construction/GamePlayController.h"

#include "engine/core/Log.h"
#include "engine/core/Run.h"
#include "engine/core/World.h"
#include "engine/vehicle/VehicleController.h"
#include "game/app/PrefsKeys.h"
#include "game/app/SavedProgress.h"
#include "game/app/ZUNTApplication.h"
#include "game/construction/GameplayScreensHandler.h"

namespace gw {

GamePlayController* GamePlayController::Instance() {
  return ConstructionState::Current().Instance.Get();
}

GamePlayController* GamePlayController::Lookup(std::string_view objectName) {
  GameObject* named = Run::Current().GetWorld().Find(objectName);
  return named ? named->GetComponentInParent<GamePlayController>() : nullptr;
}

bool GamePlayController::HasLevel(int level) const {
  return level >= 0 && level < static_cast<int>(Levels.size()) && Levels[level];
}

void GamePlayController::Awake() {
  Prefs& store = SavedProgress();
  LevelCheck = selectLevelByChoice ? levelCheck : store.GetInt(keys::SelectedLevel);
  if (deleteAllSavedProgress) store.DeleteAll();
  levelPlayable_ = HasLevel(LevelCheck);
  if (levelPlayable_) Levels[LevelCheck]->SetActive(true);
  for (const Ref<GameObject>& vehicle : Vehicles)
    if (auto* controller = vehicle ? vehicle->GetComponent<VehicleController>() : nullptr)
      controller->SetCanControl(false);
  if (Vehicles.size() > 1 && Vehicles[1])
    if (auto* excavator = Vehicles[1]->GetComponent<VehicleController>())
      excavator->KillOrStartEngine();
  Log::Info("Level: {}", store.GetInt(keys::SelectedLevel));
  if (!levelPlayable_) {
    // A level the list should never have offered (a store from another build, or written
    // by hand): rather than play nothing forever, go back to the list.
    Log::Error("Level {} is not in this scene; back to the level list", LevelCheck);
    ReturnToLevelList();
  }
}

void GamePlayController::Start() {
  ConstructionState::Current().Instance = this;
  LevelScreens::FindAndHide(GetWorld(), PauseScreen, GCScreen, GFScreen);
  task = selectTaskByChoice ? taskNo : 0;
  currentTask_ = task;
  if (levelPlayable_) VehicleHandler(LevelCheck, task);
}

void GamePlayController::ReturnToLevelList() {
  LevelScreens::SetTimeScale(1.0f);
  ZUNTApplication::LoadLevel("LevelSelection");
}

// ---- screens -----------------------------------------------------------------------------

void GamePlayController::PauseButtonPressed() { LevelScreens::Pause(PauseScreen.Get()); }
void GamePlayController::ResumeButtonPressed() { LevelScreens::Resume(PauseScreen.Get()); }
void GamePlayController::RestartButtonPressed() { LevelScreens::Restart(); }
void GamePlayController::HomeButtonPressed() { LevelScreens::Home("LevelSelection"); }

void GamePlayController::NextLevelButtonPressed() {
  Prefs& store = SavedProgress();
  const int selected = store.GetInt(keys::SelectedLevel);
  // The list goes on past the levels this scene has ("coming soon"): the last one built
  // leads back to the list instead of into a level that does not exist.
  if (selected < store.GetInt(keys::TotalLevels) - 1 && !HasLevel(selected + 1)) {
    Log::Info("Level {} is not in this scene yet; back to the level list", selected + 1);
    ReturnToLevelList();
    return;
  }
  LevelScreens::Next(true);
}

void GamePlayController::LevelDidCompleted() {
  LevelScreens::SetTimeScale(LevelScreens::kScreenTimeScale);
  GamePlayController* self = Instance();
  if (!self) {
    Log::Warning("A level was completed with no level controller in the scene");
    return;
  }
  if (self->GiveCardOnLevelComplete && self->RandomCardScreen) {
    // The complete screen (and the unlock) waits for the cards: GiftDidGivenNonStatic.
    self->RandomCardScreen->SetActive(true);
    return;
  }
  ShowLevelCompleteScreen();
}

void GamePlayController::LevelDidFailed() {
  if (GamePlayController* self = Instance()) LevelScreens::ShowFail(self->GFScreen.Get());
}

void GamePlayController::ShowLevelCompleteScreen() {
  if (GamePlayController* self = Instance()) LevelScreens::ShowComplete(self->GCScreen.Get(), true);
}

void GamePlayController::GiftDidGivenNonStatic() {
  Log::Info("Gift Did Given Non Static");
  if (GameObject* card = RandomCardScreen.Get()) card->SetActive(false);
  ShowLevelCompleteScreen();
}

// ---- the task chain ----------------------------------------------------------------------
// Set-ups, task steps and the control buttons come with the level tasks; until then a
// level starts with every machine parked and its controls do nothing.

void GamePlayController::VehicleHandler(int /*level*/, int /*task*/) {}
void GamePlayController::TaskHandler() {}
void GamePlayController::TaskChecker() {}
void GamePlayController::CrushOn() {}
void GamePlayController::CrusherControlOn() {}
void GamePlayController::CrusherControlOff() {}
void GamePlayController::BladerControlling() {}
void GamePlayController::BladerOn() {}
void GamePlayController::BladerOff() {}
void GamePlayController::TruckBackControl() {}
void GamePlayController::ExcavatorControlling() {}
void GamePlayController::LifterControlling() {}
void GamePlayController::VehicleControlling() {}
void GamePlayController::ExplosionButton() {}
void GamePlayController::PickBomb() {}
void GamePlayController::DropBomb() {}
void GamePlayController::CameraChange() {}
void GamePlayController::OrbitCamOn() {}
void GamePlayController::OrbitCamOff() {}
void GamePlayController::ActiveRcc() {}
void GamePlayController::ShowInfo() {}
void GamePlayController::DeActiveText() {}

}  // namespace gw
