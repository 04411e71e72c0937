/*
 * Runs one task level from scene start to its end screen. The stored level index selects a record,
 * whose copy in selectedLevelInfo then drives the vehicle placement and the job set-up, so the
 * steps of RunSceneStart depend on their order. During play, score changes collect in TotalScore
 * and Update moves the difference into the saved coin total. Reports of a win, a crash or an empty
 * tank wait kScreenDelay before their screen, while timeUp shows its own at once; handedOver_
 * marks the level as won and turns later failure reports away.
 */
#include "game/tasks/GameTasksController.h"

#include "engine/core/Log.h"
#include "engine/core/Run.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/EventList.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Graphic.h"
#include "engine/vehicle/DrivingCamera.h"
#include "game/app/GameplayScreensHandler.h"
#include "game/app/LevelStart.h"
#include "game/app/ObjectivePanel.h"
#include "game/app/PrefsKeys.h"
#include "game/app/SavedProgress.h"
#include "game/app/SceneLookup.h"
#include "game/app/SingleInstance.h"
#include "game/app/TaskTimer.h"
#include "game/app/ZUNTApplication.h"
#include "game/cameras/DragMouseOrbit.h"
#include "game/tasks/FuelConsumption.h"

namespace gw {

namespace {

constexpr std::string_view kLevelCompleted = "Level Completed ...!!!";

void RaiseGameFail() { Registry::Global().CallStatic("AdInitializer", "ShowGameFaillScreenAdd"); }

}  // namespace

GameTasksController* GameTasksController::Instance() {
  return SingleInstance<GameTasksController>::Current();
}

GameTasksController* GameTasksController::Started(Run& run) {
  GameTasksController* live = SingleInstance<GameTasksController>::Of(run);
  if (live) live->RunSceneStart();
  return live;
}

// The vehicle picked here is provisional: levelNo is not read from the store until RunSceneStart,
// and PlaceVehicle then replaces this choice when a record was kept.
void GameTasksController::Awake() {
  SingleInstance<GameTasksController>::Set(GetRun(), *this);
  // Parts that start before the controller find a vehicle here.
  if (levelNo >= 0 && levelNo < static_cast<int>(levelsInfo.size()))
    selectedVehicle = levelsInfo[static_cast<size_t>(levelNo)].levelVehicle;
}

void GameTasksController::Start() { RunSceneStart(); }

// Reached from Start and from Started, whichever comes first. The flag is set before the work, so
// a call to Started made while these steps run returns at once instead of running them again.
void GameTasksController::RunSceneStart() {
  if (sceneStarted_) return;
  sceneStarted_ = true;
  Prefs& store = SavedProgress(GetRun());
  levelNo = store.GetInt(Row.selectedKey);
  // Both start equal, so the difference that Update pays is 0 until something changes TotalScore.
  TotalScore = writtenScore_ = store.GetInt(keys::TotalCoins);
  if (Text* total = TotalScoreText.Get()) total->text = std::to_string(TotalScore);
  const bool inRange = levelNo >= 0 && levelNo < static_cast<int>(levelsInfo.size());
  if (!inRange) Log::Error("Task level {} has no record in this scene", levelNo);
  const std::string objective =
      inRange ? levelsInfo[static_cast<size_t>(levelNo)].levelObjText : std::string();
  TypeObjective();
  showObjective(objective);
  StartLevelObjects();
  PlaceVehicle();
  if (TaskTimer* clock = TimeController.Get()) clock->StartTimer(kStartUnits);
  SetUpJob();
}

void GameTasksController::TypeObjective() {
  Text* label = ObjectiveText.Get();
  if (!label || levelNo < 0 || levelNo >= static_cast<int>(levelsInfo.size())) return;
  // The typewriter lives with the guidance texts; it takes its text by name.
  const std::string& text = levelsInfo[static_cast<size_t>(levelNo)].levelObjText;
  for (Component* c : label->GetGameObject().GetComponents<Component>())
    if (c->Class().FindMethod("SetFullText")) CallMethod(*c, "SetFullText", Value(text));
}

// Sets selected_, which PlaceVehicle and SetUpJob test before they do anything. The record is
// copied, so a later change in levelsInfo does not reach selectedLevelInfo.
void GameTasksController::StartLevelObjects() {
  const LevelInfoTasks* record = LevelStart::KeepRecord(levelsInfo, &LevelInfoTasks::levelObject,
                                                        levelNo, LevelStart::Others::Hide);
  selected_ = record != nullptr;
  if (record) selectedLevelInfo = *record;
}

void GameTasksController::PlaceVehicle() {
  if (!selected_) return;
  selectedVehicle = selectedLevelInfo.levelVehicle;
  GameObject* vehicle = selectedVehicle.Get();
  if (!vehicle) return;
  LevelStart::PlaceAtStart(*vehicle, selectedLevelInfo.playerPos.Get());
  if (auto* fuel = vehicle->GetComponent<FuelConsumption>()) fuel->StartComsumption();
  if (DrivingCamera* camera = MainCamera.Get()) {
    camera->SetTarget(vehicle);
    if (auto* orbit = camera->GetComponent<DragMouseOrbit>()) orbit->CameraSet(vehicle);
  }
}

void GameTasksController::SetUpJob() {
  if (!selected_) return;
  const LevelInfoTasks& r = selectedLevelInfo;
  // The parking set is chosen by level index, not by a field of the record: reordering levelsInfo
  // means changing 0, 3 and 9 here too. At other indices ParkingVehicle switches nothing on.
  if (r.ParkingVehicle) {
    if (levelNo == 0) SetActiveIfSet(ParkingColsForTractor, true);
    if (levelNo == 3) SetActiveIfSet(ParkingColsForTractorTrolly, true);
    if (levelNo == 9) SetActiveIfSet(ParkingColsForHarvestor, true);
  }
  if (r.WheatStorage) {
    SetActiveIfSet(HarvestMenu, true);
    SetActiveIfSet(CutterAttachBtn, false);
    SetActiveIfSet(CutterUpDownBtn, false);
  }
  // Each job pairs its flag with a menu, the patches from the record and the machine from the
  // controller. The flags are independent, so a level with both doesHull and doesDrill gets both
  // sets.
  struct Job {
    bool on;
    const Ref<GameObject>& menu;
    const Ref<GameObject>& patches;
    const Ref<GameObject>& machine;
  };
  for (const Job& job : {Job{r.doesCultivates, HarvestMenu, r.Crops, Harvestor},
                         Job{r.doesHull, HullMenu, r.Field, HullMachine},
                         Job{r.doesDrill, DrillMenu, r.EmptyCrops, DrillMachine},
                         Job{r.doesWater, WaterMenu, r.MudGreenCrops, WaterMachine},
                         Job{r.doesSpray, SprayMenu, r.GreenCrops, SprayMachine}}) {
    if (!job.on) continue;
    SetActiveIfSet(job.menu, true);
    SetActiveIfSet(job.patches, true);
    SetActiveIfSet(job.machine, true);
  }
}

// Merges instead of overwriting. With 500 written last, 1000 in TotalScore and 700 now in the
// store, the level earned 500, so 1200 is saved and both TotalScore and writtenScore_ become 1200.
// The HasKey test creates the entry even when the total is 0.
void GameTasksController::Update() {
  Prefs& store = SavedProgress(GetRun());
  const int stored = store.GetInt(keys::TotalCoins);
  const int total = SaturatingAdd(stored, TotalScore - writtenScore_);
  if (total != stored || !store.HasKey(keys::TotalCoins)) store.SetInt(keys::TotalCoins, total);
  TotalScore = writtenScore_ = total;
  if (Text* total = TotalScoreText.Get()) total->text = std::to_string(TotalScore);
}

// ---- objective panel ---------------------------------------------------------------------

void GameTasksController::showObjective(std::string text) {
  ObjectivePanel::Show(*this, ObjectiveScreen.Get(), ObjectiveText.Get(), text);
}
void GameTasksController::hideObjective() { ObjectivePanel::Hide(GetRun(), ObjectiveScreen.Get()); }
void GameTasksController::CloseObjective() {
  ObjectivePanel::Hide(GetRun(), ObjectiveScreen.Get());
}
void GameTasksController::showInfo() { ObjectivePanel::Info(*this, ObjectiveScreen.Get()); }

// ---- engine ------------------------------------------------------------------------------

void GameTasksController::StartEngineNow() {
  SetActiveIfSet(BlackOut, true);
  SetActiveIfSet(StartEngineBtn, false);
  GameObject* vehicle = selectedVehicle.Get();
  if (!vehicle) return;
  LevelStart::ToggleEngine(*vehicle);
  if (auto* body = vehicle->GetComponent<Rigidbody>()) body->isKinematic = false;
}

// ---- the four ends -----------------------------------------------------------------------

void GameTasksController::GameComplete() {
  // A finished zone entered again, or a second machine reporting, reaches here again: the
  // level pays and hands over to the complete screen once.
  if (completing_) return;
  completing_ = true;
  showObjective(std::string(kLevelCompleted));
  TotalScore += kCompleteCoins;
  Invoke("GameCompleteNow", kScreenDelay);
}

// handedOver_ is set here and not in GameComplete, so Completed() turns true when the hand-over
// begins, kScreenDelay after the report.
void GameTasksController::GameCompleteNow() {
  if (handedOver_) return;
  handedOver_ = true;
  GameplayScreensHandler::LevelDidCompleted();
}

void GameTasksController::GameFailed() {
  // A vehicle still rolling after the complete screen came up must not take the win away.
  if (handedOver_) return;
  Invoke("GameFailedNow", kScreenDelay);
}

// The first reason stays: a second obstacle hit within the delay queues another GameFailedNow but
// does not change the text.
void GameTasksController::GameFailedBecause(std::string reason) {
  if (handedOver_) return;
  if (failReason_.empty()) failReason_ = std::move(reason);
  GameFailed();
}

void GameTasksController::GameFailedNow() { ShowLostScreen(GameFailedScreen.Get(), failReason_); }

void GameTasksController::timeUp() {
  LevelScreens::SetTimeScale(GetRun(), kTimeUpScale);
  ShowLostScreen(timeUpScreen.Get(), {});
}

void GameTasksController::OutOfFuel() { Invoke("OutOfFuelNow", kScreenDelay); }

void GameTasksController::OutOfFuelNow() { ShowLostScreen(OutOfFuelScreen.Get(), {}); }

void GameTasksController::ShowLostScreen(GameObject* screen, const std::string& reason) {
  // An empty tank reports every tick: the screen and its ad event come the first time only.
  if (!screen || screen->ActiveSelf()) return;
  if (!reason.empty())
    if (Transform* child = screen->GetTransform().Find("Reason"))
      if (auto* text = child->GetGameObject().GetComponent<Text>()) text->text = reason;
  screen->SetActive(true);
  RaiseGameFail();
}

// ---- buttons -----------------------------------------------------------------------------

void GameTasksController::NextLevelButtonPressed() {
  // The index comes from the store, not from levelNo. With 4 stored, next is 5: if the row's total
  // is above 5 but this scene has no level 5, the level list opens. Once next reaches the total,
  // LevelScreens::Next takes over.
  Prefs& store = SavedProgress(GetRun());
  const int next = store.GetInt(Row.selectedKey) + 1;
  const bool exists =
      LevelStart::HasRecordLevel(GetRun(), levelsInfo, &LevelInfoTasks::levelObject, next);
  if (next < store.GetInt(Row.totalKey) && !exists) {
    Log::Info("Level {} is not in this scene yet; back to the level list", next);
    // timeUp may have left the scale at kTimeUpScale, so it is put back before the list loads.
    LevelScreens::SetTimeScale(GetRun(), 1.0f);
    ZUNTApplication::LoadLevel("LevelSelection");
    return;
  }
  LevelScreens::Next(GetRun(), Row, false);
}

// The chase camera's enabled state is the mode; there is no separate flag. Presses alternate
// between the two views. Without a DragMouseOrbit, toOrbit is false and the chase camera stays
// enabled.
void GameTasksController::CameraChange() {
  DrivingCamera* camera = MainCamera.Get();
  if (!camera) return;
  auto* orbit = camera->GetComponent<DragMouseOrbit>();
  const bool toOrbit = camera->Enabled() && orbit;
  camera->SetEnabled(!toOrbit);
  if (orbit) {
    if (toOrbit) orbit->CameraSet(selectedVehicle.Get());
    orbit->SetEnabled(toOrbit);
  }
}

}  // namespace gw
