#include "game/construction/GamePlayController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Run.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Graphic.h"
#include "engine/vehicle/CameraShaker.h"
#include "engine/vehicle/DrivingCamera.h"
#include "engine/vehicle/FollowCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/app/PrefsKeys.h"
#include "game/app/SavedProgress.h"
#include "game/app/ZUNTApplication.h"
#include "game/cameras/DragMouseOrbit.h"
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

void GamePlayController::LevelDidFailed(std::string_view reason) {
  if (GamePlayController* self = Instance()) LevelScreens::ShowFail(self->GFScreen.Get(), reason);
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

namespace {

void Show(const Ref<GameObject>& object) { SetActiveIfSet(object, true); }
void Hide(const Ref<GameObject>& object) { SetActiveIfSet(object, false); }

template <class T>
T* CameraPart(const Ref<GameObject>& camera) {
  return camera ? camera->GetComponent<T>() : nullptr;
}

template <class T>
void EnablePart(const Ref<GameObject>& camera, bool enabled) {
  if (T* part = CameraPart<T>(camera)) part->SetEnabled(enabled);
}

}  // namespace

GameObject* GamePlayController::VehicleAt(int role) const { return EntryAt(Vehicles, role); }

void GamePlayController::SetDriverControl(int role, bool controlled) {
  if (GameObject* vehicle = VehicleAt(role))
    if (auto* controller = vehicle->GetComponent<VehicleController>())
      controller->SetCanControl(controlled);
}

void GamePlayController::SetFrozen(int role, bool frozen) {
  if (GameObject* vehicle = VehicleAt(role))
    if (auto* body = vehicle->GetComponent<Rigidbody>()) body->isKinematic = frozen;
}

void GamePlayController::SetVehicleShown(int role, bool shown) {
  if (GameObject* vehicle = VehicleAt(role)) vehicle->SetActive(shown);
}

void GamePlayController::AimCameras(int role) {
  GameObject* vehicle = VehicleAt(role);
  if (auto* driving = CameraPart<DrivingCamera>(MainCamera)) driving->SetTarget(vehicle);
  if (auto* orbit = CameraPart<DragMouseOrbit>(MainCamera)) {
    orbit->target = vehicle ? &vehicle->GetTransform() : nullptr;
    orbit->SetEnabled(false);
  }
}

void GamePlayController::Drive(int role) {
  AimCameras(role);
  SetDriverControl(role, true);
}

void GamePlayController::ResetExcavatorView() {
  if (auto* driving = CameraPart<DrivingCamera>(MainCamera)) driving->ClearTarget();
  GameObject* excavator = VehicleAt(1);
  Transform* pose = excavator ? excavator->GetTransform().Find("MainCamPos") : nullptr;
  if (pose && MainCamera) MainCamera->GetTransform().SetPosition(pose->Position());
}

void GamePlayController::ShowGuidance(std::string_view line, float seconds) {
  if (Text* text = LevelInfoText.Get()) text->text = std::string(line);
  Show(LevelInfoTextObj);
  Invoke("DeActiveText", seconds);
}

void GamePlayController::RollerPanel() {
  Show(RoughAreaObj);
  Hide(BladerButton);
  Hide(VehicleControlButton);
  Show(VehicleControlsObj);
  CurrentVehicle = VehicleAt(2);
  Hide(BladeerControl);
}

void GamePlayController::ExcavatorPanel(bool hook) {
  CurrentVehicle = VehicleAt(1);
  SetActiveIfSet(ExcavatorHand, !hook);
  SetActiveIfSet(ExcavatorHook, hook);
  Hide(TruckLifterControl);
  Hide(VehicleControlButton);
  Show(VehicleControlsObj);
  Hide(TruckLiftButton);
  Show(ExcavatorControlButton);
}

void GamePlayController::VehicleHandler(int level, int taskIndex) {
  switch (level * 10 + taskIndex) {
    case 0:
      Drive(0);
      Show(CrusherButton);
      CurrentVehicle = VehicleAt(0);
      ShowGuidance("Crush The Stones With Crusher", 3);
      break;
    case 1:
      EnablePart<DrivingCamera>(MainCamera, false);
      EnablePart<FollowCamera>(MainCamera, true);
      EnablePart<DragMouseOrbit>(MainCamera, false);
      SetDriverControl(0, false);
      Hide(VehicleControlsObj);
      Hide(VehicleControlButton);
      Hide(CrusherButton);
      Hide(CrushControl);
      SetVehicleShown(0, false);
      Show(Character);
      Show(CharacterJoyStick);
      Show(BombParent);
      ShowGuidance("Plot Mines on Target to Destroy Big Rocks", 4);
      break;
    case 2:
      Show(ExplosionCollider);
      ShowGuidance("Get Away From Big Rocks Explode From a Distance", 3);
      break;
    case 10:
      Drive(4);
      Show(BladerButton);
      CurrentVehicle = VehicleAt(4);
      ShowGuidance("Use Blader to Destroy Medium Sized Rocks", 3);
      break;
    case 11:
      AimCameras(2);
      SetDriverControl(4, false);
      SetDriverControl(2, true);
      RollerPanel();
      SetVehicleShown(4, false);
      ShowGuidance("Use Road Roller to Level the Area", 3);
      break;
    case 20:
      ResetExcavatorView();
      Drive(1);
      ExcavatorPanel(false);
      ShowGuidance("Fill the Dumper with Gravel", 3);
      break;
    case 21:
      SetVehicleShown(5, true);
      SetDriverControl(5, true);
      if (auto* driving = CameraPart<DrivingCamera>(MainCamera)) driving->ClearTarget();
      AimCameras(5);
      for (const Ref<GameObject>& control : deactivateExacavatorControls) Hide(control);
      for (int i = 0; i < 2; ++i)
        if (GameObject* shown = EntryAt(task1ActivateForlevel2, i)) shown->SetActive(true);
      Show(VehicleControlsObj);
      SetVehicleShown(1, false);
      SetDriverControl(1, false);
      CurrentVehicle = VehicleAt(5);
      ShowGuidance("Use Dumper to throw Gravel in the area", 3);
      break;
    case 22:
      for (int role = 0; role < static_cast<int>(Vehicles.size()); ++role) {
        if (role == 2) continue;
        SetVehicleShown(role, false);
        SetDriverControl(role, false);
      }
      SetVehicleShown(2, true);
      Drive(2);
      RollerPanel();
      ShowGuidance("Use Road Roller to Level the Ground", 3);
      break;
    case 30:
      ResetExcavatorView();
      Drive(1);
      Show(AreaRailTwo);
      Hide(AreaRailsOne);
      ExcavatorPanel(true);
      ShowGuidance("Move Tracks on the Target Point", 3);
      break;
    case 31:
      for (const Ref<GameObject>& track : RailwayTracks) Show(track);
      SetVehicleShown(3, true);
      if (auto* driving = CameraPart<DrivingCamera>(MainCamera)) driving->SetTarget(VehicleAt(3));
      if (auto* orbit = CameraPart<DragMouseOrbit>(MainCamera)) {
        orbit->target = VehicleAt(3) ? &VehicleAt(3)->GetTransform() : nullptr;
        orbit->SetEnabled(false);
      }
      SetVehicleShown(1, false);
      SetDriverControl(3, true);
      SetDriverControl(1, false);
      Show(AreaRailsOne);
      Show(TruckLiftButton);
      CurrentVehicle = VehicleAt(3);
      for (const Ref<GameObject>& control : deactivateExacavatorControls) Hide(control);
      Show(VehicleControlsObj);
      ShowGuidance("Throw Tracks on the Target Point", 3);
      break;
    case 40:
      ResetExcavatorView();
      AimCameras(1);
      SetDriverControl(3, false);
      SetDriverControl(1, true);
      ExcavatorPanel(true);
      ShowGuidance("Set Side Railing in the Area", 3);
      SetVehicleShown(3, false);
      break;
    case 50:
      Drive(1);
      Hide(ExcavatorHand);
      Show(ExcavatorHook);
      CurrentVehicle = VehicleAt(1);
      Show(ExcavatorControlButton);
      ShowGuidance("Set Middle Rail Patches in the Area", 3);
      break;
    default:
      break;
  }
}

void GamePlayController::TaskHandler() {
  // The last task of each level; levels 4 and 5 have one task and never step.
  static constexpr int kLastTask[] = {2, 1, 2, 1, 0, 0};
  if (LevelCheck < 0 || LevelCheck > 5) return;
  const int last = kLastTask[LevelCheck];
  if (last > 0 && task < last) {
    ++task;
    currentTask_ = task;
    VehicleHandler(LevelCheck, task);
    return;
  }
  const bool complete = last > 0 || task == 0;
  task = 0;
  currentTask_ = 0;
  if (!complete) return;
  LevelDidCompleted();
  if (LevelCheck == 0) ConstructionState::Current().CrusherRotate = false;
  if (LevelCheck == 1) ConstructionState::Current().BladerRotate = false;
}

void GamePlayController::Update() { TaskChecker(); }

void GamePlayController::TaskChecker() {
  if (!RoughAreaObj) return;
  ConstructionState& state = ConstructionState::Current();
  const int markers = RoughAreaObj->GetTransform().ChildCount();
  for (Transform* child : RoughAreaObj->GetTransform().Children()) {
    if (child->GetGameObject().ActiveInHierarchy()) break;
    if (state.countMarkers == markers) {
      Invoke("TaskHandler", 0.5f);
      state.countMarkers = 0;
    }
  }
}

void GamePlayController::FreezeForTool(int role, const Ref<GameObject>& panel,
                                       const Ref<GameObject>& toolButton) {
  SetFrozen(role, true);
  Show(panel);
  Show(VehicleControlButton);
  Hide(VehicleControlsObj);
  Hide(toolButton);
}

void GamePlayController::CrushOn() {
  FreezeForTool(0, CrushControl, CrusherButton);
  if (CrusherObj)
    if (auto* drill = CrusherObj->GetComponent<CapsuleCollider>()) drill->isTrigger = true;
}

void GamePlayController::CrusherControlOn() {
  ConstructionState::Current().CrusherRotate = true;
  if (AudioSource* sound = DrillerSound()) sound->Play();
}

void GamePlayController::CrusherControlOff() {
  ConstructionState::Current().CrusherRotate = false;
  if (AudioSource* sound = DrillerSound()) sound->Stop();
}

AudioSource* GamePlayController::DrillerSound() const {
  GameObject* driller = GetWorld().Find("Driller");
  return driller ? driller->GetComponent<AudioSource>() : nullptr;
}

void GamePlayController::BladerControlling() { FreezeForTool(4, BladeerControl, BladerButton); }
void GamePlayController::BladerOn() { ConstructionState::Current().BladerRotate = true; }
void GamePlayController::BladerOff() { ConstructionState::Current().BladerRotate = false; }
void GamePlayController::TruckBackControl() {
  FreezeForTool(3, TruckLifterControl, TruckLiftButton);
}

void GamePlayController::ExcavatorControlling() {
  SetFrozen(1, true);
  Show(ExcavatorControl1);
  Show(LevelCheck == 0 && task == 1 ? ExcavatorControlHook : ExcavatorControl2);
  Show(VehicleControlButton);
  Hide(VehicleControlsObj);
  Hide(ExcavatorControlButton);
}

// No task shows a button for it yet; it opens the crusher's panel until a lifter panel exists.
void GamePlayController::LifterControlling() { FreezeForTool(1, CrushControl, CrusherButton); }

void GamePlayController::VehicleControlling() {
  const std::string_view name = CurrentVehicle ? std::string_view(CurrentVehicle->Name()) : "";
  if (name == "RockBreaker") {
    SetFrozen(0, false);
    Hide(CrushControl);
    Hide(VehicleControlButton);
    Show(VehicleControlsObj);
    Show(CrusherButton);
  }
  if (name == "Truck") {
    SetFrozen(3, false);
    Hide(TruckLifterControl);
    Hide(VehicleControlButton);
    Show(VehicleControlsObj);
    Show(TruckLiftButton);
  }
  if (name == "Excavator") {
    SetFrozen(1, false);
    Show(ExcavatorControlButton);
    Hide(VehicleControlButton);
    Show(VehicleControlsObj);
    Hide(ExcavatorControl1);
    Hide(ExcavatorControl2);
    Hide(ExcavatorControlHook);
  }
  if (name == "Blading") {
    SetFrozen(4, false);
    Hide(BladeerControl);
    Hide(VehicleControlButton);
    Show(VehicleControlsObj);
    Show(BladerButton);
  }
}

void GamePlayController::PickBomb() { ConstructionState::Current().Pick = true; }

void GamePlayController::DropBomb() {
  ConstructionState::Current().Drop = true;
  if (++BombDropCount_ == 3) Invoke("TaskHandler", 2.0f);
}

void GamePlayController::ExplosionButton() {
  auto* shaker = CameraPart<CameraShaker>(MainCamera);
  if (shaker) shaker->SetEnabled(true);
  EnablePart<FollowCamera>(MainCamera, false);
  Hide(ExplodeButton);
  if (GameObject* follow = GetWorld().Find("MainCamFollow")) {
    Transform& pose = follow->GetTransform();
    if (MainCamera) {
      MainCamera->GetTransform().SetParent(&pose);
      MainCamera->GetTransform().SetPositionAndRotation(pose.Position(), pose.Rotation());
    }
    if (ExplosiveSite) {
      const Transform& site = ExplosiveSite->GetTransform();
      pose.SetPositionAndRotation(site.Position(), site.Rotation());
    }
  }
  Hide(BombParent);
  for (const Ref<GameObject>& particles : ExplosionParticles) Show(particles);
  if (shaker) shaker->ShakeOnce(Magnitude, Roughness, 0.0f, FadeOutTime);
  Hide(BigRocksParent);
  Invoke("TaskHandler", 3.0f);
}

void GamePlayController::UseOrbitCamera(bool on) {
  const bool onFoot = Character && Character->ActiveInHierarchy();
  if (auto* orbit = CameraPart<DragMouseOrbit>(MainCamera); orbit && on && onFoot)
    orbit->target = &Character->GetTransform();
  EnablePart<DragMouseOrbit>(MainCamera, on);
  EnablePart<DrivingCamera>(MainCamera, !on && !onFoot);
  EnablePart<FollowCamera>(MainCamera, !on && onFoot);
}

void GamePlayController::CameraChange() {
  if (RccCam_ && !AimCam_) {
    RccCam_ = false;
    AimCam_ = true;
    UseOrbitCamera(true);
  } else if (!RccCam_) {
    RccCam_ = true;
    AimCam_ = false;
    UseOrbitCamera(false);
  }
}

void GamePlayController::OrbitCamOn() {
  ConstructionState::Current().ObitCamCheck = true;
  RccCam_ = false;
  AimCam_ = true;
  UseOrbitCamera(true);
}

void GamePlayController::OrbitCamOff() {
  ConstructionState::Current().ObitCamCheck = false;
  RccCam_ = true;
  AimCam_ = false;
  UseOrbitCamera(false);
}

void GamePlayController::ActiveRcc() {
  RccCam_ = true;
  AimCam_ = false;
  UseOrbitCamera(false);
}

void GamePlayController::ShowInfo() {
  SetActiveIfSet(LevelInfoTextObj, countInfo_ == 0);
  countInfo_ = countInfo_ == 0 ? 1 : 0;
}

void GamePlayController::DeActiveText() { Hide(LevelInfoTextObj); }

}  // namespace gw
