/*
 * Runs one visit to a construction level: it settles which level is played, then walks it through
 * a chain of tasks, swapping vehicle, cameras and control panels as it goes. Awake picks the level
 * and takes control from the vehicles; Start then registers the controller and sets up the first
 * task through VehicleHandler. Rock tools, bomb drops, the explosion and the roller's markers
 * report finished work to TaskHandler, which sets up the next task or completes the level. Button
 * handlers open and close tool panels and flip switches in the run-wide ConstructionState, which
 * the rock tools read.
 */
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
#include "game/app/GameplayScreensHandler.h"
#include "game/app/LevelStart.h"
#include "game/app/PrefsKeys.h"
#include "game/app/ProgressCue.h"
#include "game/app/SavedProgress.h"
#include "game/app/SingleInstance.h"
#include "game/app/ZUNTApplication.h"
#include "game/cameras/DragMouseOrbit.h"

namespace gw {

namespace {
constexpr const LevelRow& kRow = rows::Construction;
}

// The controller is registered in Start, so code that runs earlier, such as another object's
// Awake, cannot count on finding it here. The static level calls below test the result for null.
GamePlayController* GamePlayController::Instance() {
  return SingleInstance<GamePlayController>::Current();
}

// The named object may be a child of the controller's own object, since the search goes up through
// its parents. Null when the name is not found.
GamePlayController* GamePlayController::Lookup(std::string_view objectName) {
  GameObject* named = Run::Current().GetWorld().Find(objectName);
  return named ? named->GetComponentInParent<GamePlayController>() : nullptr;
}

bool GamePlayController::HasLevel(int level) const {
  return LevelStart::HasLevel(GetRun(), Levels, level);
}

// The level index is settled before the optional wipe of the store, so the level picked in the
// list is still the one played when deleteAllSavedProgress is on.
void GamePlayController::Awake() {
  Prefs& store = SavedProgress(GetRun());
  // Held inside the level list; a level of the list this scene lacks leads back to the list.
  LevelCheck = selectLevelByChoice
                   ? levelCheck
                   : LevelStart::SelectedIndex(GetRun(), kRow, static_cast<int>(Levels.size()));
  if (deleteAllSavedProgress) {
    // The mode chosen in the list picks the "Gameplay" variant Restart reopens: it survives.
    const bool hasMode = store.HasKey(keys::ModeSelection);
    // Read before DeleteAll takes it away. The key is written back only if it existed, so a store
    // without a mode does not gain a default one.
    const int mode = store.GetInt(keys::ModeSelection);
    store.DeleteAll();
    if (hasMode) store.SetInt(keys::ModeSelection, mode);
  }
  // The sensors' counters are run-wide: a level replayed after Restart, Next or Home must not
  // start with what the last visit counted.
  ConstructionState::Of(GetRun()).ResetLevelCounters();
  // The other levels' content stays as the scene has it: hidden, and kept for the sensors and
  // the goal arrow that refer into it.
  levelPlayable_ =
      LevelStart::KeepSetPiece(Levels, LevelCheck, LevelStart::Others::Leave) != nullptr;
  // No vehicle may be driven until VehicleHandler hands control to the machine of the first task
  // in Start.
  for (const Ref<GameObject>& vehicle : Vehicles)
    if (auto* controller = vehicle ? vehicle->GetComponent<VehicleController>() : nullptr)
      controller->SetCanControl(false);
  if (GameObject* excavator = VehicleAt(Machine::Excavator)) LevelStart::ToggleEngine(*excavator);
  // After a wipe this reports what the store holds now, which can differ from LevelCheck, the
  // level in play.
  Log::Info("Level: {}", store.GetInt(kRow.selectedKey));
  if (!levelPlayable_) {
    // A level the list should never have offered (a store from another build, or written
    // by hand): rather than play nothing forever, go back to the list.
    Log::Error("Level {} is not in this scene; back to the level list", LevelCheck);
    ReturnToLevelList();
  }
}

void GamePlayController::Start() {
  SingleInstance<GamePlayController>::Set(GetRun(), *this);
  LevelScreens::FindAndHide(GetWorld(), PauseScreen, GCScreen, GFScreen);
  // A level opens at its first task unless selectTaskByChoice starts it at taskNo; a taskNo
  // without a case in VehicleHandler sets up nothing.
  task = selectTaskByChoice ? taskNo : 0;
  currentTask_ = task;
  // Awake has already asked for the level list when the level has no set piece, so no task is set
  // up for it.
  if (levelPlayable_) VehicleHandler(LevelCheck, task);
}

void GamePlayController::ReturnToLevelList() {
  // LevelDidCompleted leaves the clock at kScreenTimeScale; full speed is restored before the list
  // loads.
  LevelScreens::SetTimeScale(GetRun(), 1.0f);
  ZUNTApplication::LoadLevel("LevelSelection");
}

// ---- screens -----------------------------------------------------------------------------

void GamePlayController::PauseButtonPressed() { LevelScreens::Pause(GetRun(), PauseScreen.Get()); }
void GamePlayController::ResumeButtonPressed() {
  LevelScreens::Resume(GetRun(), PauseScreen.Get());
}
void GamePlayController::RestartButtonPressed() { LevelScreens::Restart(GetRun(), kRow); }
void GamePlayController::HomeButtonPressed() { LevelScreens::Home(GetRun(), "LevelSelection"); }

// Say the list has 8 levels and this scene has 0 to 5. With 5 selected, 5 < 7 holds and level 6 is
// not here, so the list opens. With 7 selected the first test fails and LevelScreens::Next
// decides.
void GamePlayController::NextLevelButtonPressed() {
  Prefs& store = SavedProgress(GetRun());
  const int total = SavedCount(store, kRow.totalKey);
  const int selected = SavedIndex(store, kRow.selectedKey, total);
  // The list goes on past the levels this scene has ("coming soon"): the last one built
  // leads back to the list instead of into a level that does not exist.
  if (selected < total - 1 && !HasLevel(selected + 1)) {
    Log::Info("Level {} is not in this scene yet; back to the level list", selected + 1);
    ReturnToLevelList();
    return;
  }
  LevelScreens::Next(GetRun(), kRow, true);
}

void GamePlayController::LevelDidCompleted() {
  GamePlayController* self = Instance();
  if (!self) {
    // No level to hold: the clock plays on.
    Log::Warning("A level was completed with no level controller in the scene");
    return;
  }
  // Set before the path splits, so the clock is held behind the card screen as well as behind the
  // complete screen.
  LevelScreens::SetTimeScale(self->GetRun(), LevelScreens::kScreenTimeScale);
  if (self->GiveCardOnLevelComplete && self->RandomCardScreen) {
    // The complete screen (and the unlock) waits for the cards: GiftDidGivenNonStatic.
    self->RandomCardScreen->SetActive(true);
    return;
  }
  ShowLevelCompleteScreen();
}

void GamePlayController::LevelDidFailed(std::string_view reason) {
  if (GamePlayController* self = Instance())
    LevelScreens::ShowFail(self->GetRun(), self->GFScreen.Get(), reason);
}

void GamePlayController::ShowLevelCompleteScreen() {
  if (GamePlayController* self = Instance())
    LevelScreens::ShowComplete(self->GetRun(), kRow, self->GCScreen.Get(), true);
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

// Null for an unset camera as well as for one without the component, so callers test a single
// result.
template <class T>
T* CameraPart(const Ref<GameObject>& camera) {
  return camera ? camera->GetComponent<T>() : nullptr;
}

template <class T>
void EnablePart(const Ref<GameObject>& camera, bool enabled) {
  if (T* part = CameraPart<T>(camera)) part->SetEnabled(enabled);
}

}  // namespace

// The enumerator's value is the index into Vehicles, so the order of the scene's list must match
// Machine. Callers treat null as a vehicle the scene does not have and skip it.
GameObject* GamePlayController::VehicleAt(Machine machine) const {
  return EntryAt(Vehicles, static_cast<int>(machine));
}

void GamePlayController::SetDriverControl(Machine machine, bool controlled) {
  if (GameObject* vehicle = VehicleAt(machine))
    if (auto* controller = vehicle->GetComponent<VehicleController>())
      controller->SetCanControl(controlled);
}

// A kinematic body is not moved by forces, so the machine stands still while its tool is worked.
// OpenTool freezes it and CloseTool must release it, or it could not drive on.
void GamePlayController::SetFrozen(Machine machine, bool frozen) {
  if (GameObject* vehicle = VehicleAt(machine))
    if (auto* body = vehicle->GetComponent<Rigidbody>()) body->isKinematic = frozen;
}

void GamePlayController::SetVehicleShown(Machine machine, bool shown) {
  if (GameObject* vehicle = VehicleAt(machine)) vehicle->SetActive(shown);
}

// The orbit camera gets its target now but stays off until UseOrbitCamera turns it on. A missing
// vehicle clears its target.
void GamePlayController::AimCameras(Machine machine) {
  GameObject* vehicle = VehicleAt(machine);
  if (auto* driving = CameraPart<DrivingCamera>(MainCamera)) driving->SetTarget(vehicle);
  if (auto* orbit = CameraPart<DragMouseOrbit>(MainCamera)) {
    orbit->target = vehicle ? &vehicle->GetTransform() : nullptr;
    orbit->SetEnabled(false);
  }
}

void GamePlayController::Drive(Machine machine) {
  AimCameras(machine);
  SetDriverControl(machine, true);
}

// Call this before AimCameras or Drive: it drops the driving camera's target, which they then set
// again. Only the camera's position is taken from MainCamPos; its rotation stays as it was.
void GamePlayController::ResetExcavatorView() {
  if (auto* driving = CameraPart<DrivingCamera>(MainCamera)) driving->ClearTarget();
  GameObject* excavator = VehicleAt(Machine::Excavator);
  Transform* pose = excavator ? excavator->GetTransform().Find("MainCamPos") : nullptr;
  if (pose && MainCamera) MainCamera->GetTransform().SetPosition(pose->Position());
}

// The line is hidden again by DeActiveText, which Invoke reaches by name, so renaming that method
// means changing this string too.
void GamePlayController::ShowGuidance(std::string_view line, float seconds) {
  if (Text* text = LevelInfoText.Get()) text->text = std::string(line);
  Show(LevelInfoTextObj);
  Invoke("DeActiveText", seconds);
}

// Showing RoughAreaObj puts its markers in play: TaskChecker and ShowMarkersPassed work from its
// children. CurrentVehicle must be the roller, or the marker cue stays away.
void GamePlayController::RollerPanel() {
  Show(RoughAreaObj);
  Hide(BladerButton);
  Hide(VehicleControlButton);
  Show(VehicleControlsObj);
  CurrentVehicle = VehicleAt(Machine::RoadRoller);
  Hide(BladeerControl);
}

// The arm carries either the hand, for gravel, or the hook, for tracks and railings; setting both
// from one flag keeps them from showing together.
void GamePlayController::ExcavatorPanel(bool hook) {
  CurrentVehicle = VehicleAt(Machine::Excavator);
  SetActiveIfSet(ExcavatorHand, !hook);
  SetActiveIfSet(ExcavatorHook, hook);
  Hide(TruckLifterControl);
  Hide(VehicleControlButton);
  Show(VehicleControlsObj);
  Hide(TruckLiftButton);
  Show(ExcavatorControlButton);
}

// Level and task form one key: level 2, task 1 gives 21. This holds while a level has fewer than
// ten tasks. A case states only what changes from the task before it, so a level opened midway by
// choice starts from the scene's own state for the rest.
void GamePlayController::VehicleHandler(int level, int taskIndex) {
  switch (level * 10 + taskIndex) {
    // Ends when DrillCrush has broken its fourth rock and calls TaskHandler.
    case 0:
      Drive(Machine::RockBreaker);
      Show(CrusherButton);
      CurrentVehicle = VehicleAt(Machine::RockBreaker);
      ShowGuidance("Crush The Stones With Crusher", 3);
      break;
    case 1:
      // From here the player is on foot, so the follow camera replaces the driving camera. The
      // third DropBomb ends the task.
      EnablePart<DrivingCamera>(MainCamera, false);
      EnablePart<FollowCamera>(MainCamera, true);
      EnablePart<DragMouseOrbit>(MainCamera, false);
      SetDriverControl(Machine::RockBreaker, false);
      Hide(VehicleControlsObj);
      Hide(VehicleControlButton);
      Hide(CrusherButton);
      Hide(CrushControl);
      SetVehicleShown(Machine::RockBreaker, false);
      Show(Character);
      Show(CharacterJoyStick);
      Show(BombParent);
      ShowGuidance("Plot Mines on Target to Destroy Big Rocks", 4);
      break;
    case 2:
      // The last task of level 0: ExplosionButton blows up the rocks and, three seconds later, has
      // TaskHandler complete the level.
      Show(ExplosionCollider);
      ShowGuidance("Get Away From Big Rocks Explode From a Distance", 3);
      break;
    // Ends when BladeCutter has cut its third rock and calls TaskHandler.
    case 10:
      Drive(Machine::Blading);
      Show(BladerButton);
      CurrentVehicle = VehicleAt(Machine::Blading);
      ShowGuidance("Use Blader to Destroy Medium Sized Rocks", 3);
      break;
    case 11:
      // The roller gets the cameras and control before the blader is hidden; TaskChecker ends the
      // task once the markers are counted.
      AimCameras(Machine::RoadRoller);
      SetDriverControl(Machine::Blading, false);
      SetDriverControl(Machine::RoadRoller, true);
      RollerPanel();
      SetVehicleShown(Machine::Blading, false);
      ShowGuidance("Use Road Roller to Level the Area", 3);
      break;
    case 20:
      ResetExcavatorView();
      Drive(Machine::Excavator);
      ExcavatorPanel(false);
      ShowGuidance("Fill the Dumper with Gravel", 3);
      break;
    case 21:
      SetVehicleShown(Machine::Dumper, true);
      SetDriverControl(Machine::Dumper, true);
      if (auto* driving = CameraPart<DrivingCamera>(MainCamera)) driving->ClearTarget();
      AimCameras(Machine::Dumper);
      // The arm's controls are hidden before the shared driving controls are shown, so an object
      // in both sets ends up visible.
      for (const Ref<GameObject>& control : deactivateExacavatorControls) Hide(control);
      for (int i = 0; i < 2; ++i)
        if (GameObject* shown = EntryAt(task1ActivateForlevel2, i)) shown->SetActive(true);
      Show(VehicleControlsObj);
      SetVehicleShown(Machine::Excavator, false);
      SetDriverControl(Machine::Excavator, false);
      CurrentVehicle = VehicleAt(Machine::Dumper);
      ShowGuidance("Use Dumper to throw Gravel in the area", 3);
      break;
    case 22:
      // Clears away whichever machines are out, not just the dumper, leaving the roller as the one
      // vehicle shown and controllable.
      for (int i = 0; i < static_cast<int>(Vehicles.size()); ++i) {
        const auto machine = static_cast<Machine>(i);
        if (machine == Machine::RoadRoller) continue;
        SetVehicleShown(machine, false);
        SetDriverControl(machine, false);
      }
      SetVehicleShown(Machine::RoadRoller, true);
      Drive(Machine::RoadRoller);
      RollerPanel();
      ShowGuidance("Use Road Roller to Level the Ground", 3);
      break;
    case 30:
      ResetExcavatorView();
      Drive(Machine::Excavator);
      Show(AreaRailTwo);
      Hide(AreaRailsOne);
      ExcavatorPanel(true);
      ShowGuidance("Move Tracks on the Target Point", 3);
      break;
    case 31:
      for (const Ref<GameObject>& track : RailwayTracks) Show(track);
      SetVehicleShown(Machine::Truck, true);
      AimCameras(Machine::Truck);
      SetVehicleShown(Machine::Excavator, false);
      SetDriverControl(Machine::Truck, true);
      SetDriverControl(Machine::Excavator, false);
      Show(AreaRailsOne);
      Show(TruckLiftButton);
      CurrentVehicle = VehicleAt(Machine::Truck);
      for (const Ref<GameObject>& control : deactivateExacavatorControls) Hide(control);
      Show(VehicleControlsObj);
      ShowGuidance("Throw Tracks on the Target Point", 3);
      break;
    case 40:
      ResetExcavatorView();
      AimCameras(Machine::Excavator);
      SetDriverControl(Machine::Truck, false);
      SetDriverControl(Machine::Excavator, true);
      ExcavatorPanel(true);
      ShowGuidance("Set Side Railing in the Area", 3);
      SetVehicleShown(Machine::Truck, false);
      break;
    case 50:
      Drive(Machine::Excavator);
      Hide(ExcavatorHand);
      Show(ExcavatorHook);
      CurrentVehicle = VehicleAt(Machine::Excavator);
      Show(ExcavatorControlButton);
      ShowGuidance("Set Middle Rail Patches in the Area", 3);
      break;
    default:
      break;
  }
}

// Each call finishes one task. On level 0 the first two calls move task from 0 to 1 and from 1 to
// 2, setting up each; the third finds task equal to last, resets it to 0 and completes the level.
void GamePlayController::TaskHandler() {
  // The last task of each level; levels 4 and 5 have one task and never step.
  static constexpr int kLastTask[] = {2, 1, 2, 1, 0, 0};
  // Guards the table lookup: kLastTask has entries for levels 0 to 5 only.
  if (LevelCheck < 0 || LevelCheck > 5) return;
  const int last = kLastTask[LevelCheck];
  if (last > 0 && task < last) {
    ++task;
    currentTask_ = task;
    VehicleHandler(LevelCheck, task);
    return;
  }
  // Levels 4 and 5 complete only from task 0. Opened at task 1 by choice, their first call just
  // returns task to 0 and the next one completes.
  const bool complete = last > 0 || task == 0;
  task = 0;
  currentTask_ = 0;
  if (!complete) return;
  LevelDidCompleted();
  // The switches are run-wide and the rock tools read them directly; left on, the tool would go on
  // turning after the level is done.
  if (LevelCheck == 0) ConstructionState::Of(GetRun()).CrusherRotate = false;
  if (LevelCheck == 1) ConstructionState::Of(GetRun()).BladerRotate = false;
}

void GamePlayController::Update() {
  TaskChecker();
  ShowMarkersPassed();
  KeepDrillerWithTheDrill();
}

// Fills the progress cue over the roller by the share of markers already hidden: 3 hidden out of 8
// gives 0.375 and "Markers 3 / 8". It shows only while the roller is the current vehicle and no
// end-of-level or card screen is up.
void GamePlayController::ShowMarkersPassed() {
  GameObject* roller = VehicleAt(Machine::RoadRoller);
  if (!RoughAreaObj || !RoughAreaObj->ActiveInHierarchy() || !roller ||
      CurrentVehicle.Get() != roller || !roller->ActiveInHierarchy())
    return;
  for (const Ref<GameObject>* screen : {&GCScreen, &GFScreen, &RandomCardScreen})
    if (*screen && (*screen)->ActiveInHierarchy()) return;
  const auto& markers = RoughAreaObj->GetTransform().Children();
  // Also keeps the share below from dividing by zero.
  if (markers.empty()) return;
  int passed = 0;
  for (const Transform* marker : markers)
    if (!marker->GetGameObject().ActiveSelf()) ++passed;
  const int all = static_cast<int>(markers.size());
  if (ProgressCue* cue = ProgressCue::Of(GetRun()))
    cue->Show(roller->GetTransform().Position() + vec3::Up * 3.0f,
              static_cast<float>(passed) / static_cast<float>(all),
              "Markers " + std::to_string(passed) + " / " + std::to_string(all));
}

// Brings the sound in line with the drill each frame, whatever stopped or started it. Besides the
// switch, the drill must be visible and the clock at full speed, so a time scale below 1 silences
// it.
void GamePlayController::KeepDrillerWithTheDrill() {
  AudioSource* sound = DrillerSound();
  if (!sound || !sound->IsActiveAndEnabled()) return;
  const bool turning = ConstructionState::Of(GetRun()).CrusherRotate && CrusherObj &&
                       CrusherObj->ActiveInHierarchy() && GetWorld().GetTime().timeScale >= 1.0f;
  // Acting only on a difference keeps Play from being called afresh every frame.
  if (turning == sound->IsPlaying()) return;
  if (turning)
    sound->Play();
  else
    sound->Stop();
}

// Ends a roller task once countMarkers equals the number of children and the first child is no
// longer active. TaskHandler follows half a second later.
void GamePlayController::TaskChecker() {
  if (!RoughAreaObj) return;
  ConstructionState& state = ConstructionState::Of(GetRun());
  const int markers = RoughAreaObj->GetTransform().ChildCount();
  for (Transform* child : RoughAreaObj->GetTransform().Children()) {
    if (child->GetGameObject().ActiveInHierarchy()) break;
    if (state.countMarkers == markers) {
      Invoke("TaskHandler", 0.5f);
      // Zeroing the count makes this fire once: with 5 markers, 5 matches now, while 0 matches
      // neither for the remaining children nor in the next frame.
      state.countMarkers = 0;
    }
  }
}

// A tool names its panel and button as member pointers, so OpenTool and CloseTool serve all
// machines with the same steps.
const GamePlayController::Tool GamePlayController::kCrusher{
    Machine::RockBreaker, &GamePlayController::CrushControl, &GamePlayController::CrusherButton};
const GamePlayController::Tool GamePlayController::kBlader{
    Machine::Blading, &GamePlayController::BladeerControl, &GamePlayController::BladerButton};
// The arm's panel is two: ExcavatorControl1 and, beside it, the stick-and-bucket or the hook
// joystick (OpenTool, CloseTool).
const GamePlayController::Tool GamePlayController::kArm{
    Machine::Excavator, &GamePlayController::ExcavatorControl1,
    &GamePlayController::ExcavatorControlButton};
const GamePlayController::Tool GamePlayController::kTipper{
    Machine::Truck, &GamePlayController::TruckLifterControl, &GamePlayController::TruckLiftButton};

// Matches the vehicle's object name in the scene, so renaming a vehicle there cuts it off from its
// tool. The dumper and the road roller have none and give null.
const GamePlayController::Tool* GamePlayController::ToolOf(std::string_view vehicleName) {
  static const std::pair<std::string_view, const Tool*> kByName[] = {
      {"RockBreaker", &kCrusher}, {"Truck", &kTipper}, {"Excavator", &kArm}, {"Blading", &kBlader}};
  for (const auto& [name, tool] : kByName)
    if (name == vehicleName) return tool;
  return nullptr;
}

// Swaps driving for tool work: the machine is frozen, and VehicleControlButton becomes the way
// back, through VehicleControlling and CloseTool. The arm is recognised by address, so a copy of
// kArm would not get its second panel.
void GamePlayController::OpenTool(const Tool& tool) {
  SetFrozen(tool.machine, true);
  Show(this->*tool.panel);
  if (&tool == &kArm) Show(LevelCheck == 0 && task == 1 ? ExcavatorControlHook : ExcavatorControl2);
  Show(VehicleControlButton);
  Hide(VehicleControlsObj);
  Hide(this->*tool.button);
}

void GamePlayController::CloseTool(const Tool& tool) {
  SetFrozen(tool.machine, false);
  Hide(this->*tool.panel);
  // Either joystick may have been opened, so both are hidden.
  if (&tool == &kArm) {
    Hide(ExcavatorControl2);
    Hide(ExcavatorControlHook);
  }
  Hide(VehicleControlButton);
  Show(VehicleControlsObj);
  Show(this->*tool.button);
}

// RockTool grinds through trigger callbacks, so the capsule is made a trigger when the panel
// opens; DrillCrush::BreakRock turns the capsule of the object named "drill" solid.
void GamePlayController::CrushOn() {
  OpenTool(kCrusher);
  if (CrusherObj)
    if (auto* drill = CrusherObj->GetComponent<CapsuleCollider>()) drill->SetIsTrigger(true);
}

// The switch makes DrillCrush count grinding time; the sound starts at once here and is kept in
// step by KeepDrillerWithTheDrill afterwards.
void GamePlayController::CrusherControlOn() {
  ConstructionState::Of(GetRun()).CrusherRotate = true;
  if (AudioSource* sound = DrillerSound()) sound->Play();
}

void GamePlayController::CrusherControlOff() {
  ConstructionState::Of(GetRun()).CrusherRotate = false;
  if (AudioSource* sound = DrillerSound()) sound->Stop();
}

// Searches the world by name once and remembers the outcome, even a failed one, because Update
// asks every frame. A driller added after the first call is not picked up.
AudioSource* GamePlayController::DrillerSound() {
  if (!drillerLookedUp_) {
    GameObject* driller = GetWorld().Find("Driller");
    driller_ = driller ? driller->GetComponent<AudioSource>() : nullptr;
    drillerLookedUp_ = true;
  }
  return driller_.Get();
}

void GamePlayController::BladerControlling() { OpenTool(kBlader); }
// BladeCutter reads this switch through its traits; a rock in the drum is cut only while it is on.
void GamePlayController::BladerOn() { ConstructionState::Of(GetRun()).BladerRotate = true; }
void GamePlayController::BladerOff() { ConstructionState::Of(GetRun()).BladerRotate = false; }
void GamePlayController::TruckBackControl() { OpenTool(kTipper); }

void GamePlayController::ExcavatorControlling() { OpenTool(kArm); }

// No task shows a button for it yet; it opens the crusher's panel until a lifter panel exists.
void GamePlayController::LifterControlling() {
  OpenTool(
      {Machine::Excavator, &GamePlayController::CrushControl, &GamePlayController::CrusherButton});
}

// Goes back from tool work to driving. CurrentVehicle decides which tool is closed, so each task
// has to set it to the machine it hands over.
void GamePlayController::VehicleControlling() {
  if (!CurrentVehicle) return;
  if (const Tool* tool = ToolOf(CurrentVehicle->Name())) CloseTool(*tool);
}

void GamePlayController::PickBomb() { ConstructionState::Of(GetRun()).Pick = true; }

void GamePlayController::DropBomb() {
  ConstructionState::Of(GetRun()).Drop = true;
  // Testing for exactly 3 schedules TaskHandler once; a fourth drop would not skip another task.
  if (++BombDropCount_ == 3) Invoke("TaskHandler", 2.0f);
}

// Stages the blast: the camera is moved to the site before the mines are hidden, the particles
// shown and the shake started, and the big rocks vanish under it.
void GamePlayController::ExplosionButton() {
  auto* shaker = CameraPart<CameraShaker>(MainCamera);
  if (shaker) shaker->SetEnabled(true);
  // Switched off so that it does not pull the camera away from the pose set below.
  EnablePart<FollowCamera>(MainCamera, false);
  Hide(ExplodeButton);
  if (GameObject* follow = GetWorld().Find("MainCamFollow")) {
    Transform& pose = follow->GetTransform();
    if (MainCamera) {
      // The camera becomes a child of MainCamFollow and is placed on it first; moving that parent
      // to ExplosiveSite then carries the camera along.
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
  // Leaves three seconds to watch the blast before TaskHandler moves on.
  Invoke("TaskHandler", 3.0f);
}

// Leaves one of the three cameras enabled: orbit when on, otherwise follow on foot or driving in a
// vehicle. A visible Character is what counts as being on foot.
void GamePlayController::UseOrbitCamera(bool on) {
  const bool onFoot = Character && Character->ActiveInHierarchy();
  // AimCameras pointed the orbit at a vehicle; on foot it has to circle the character instead.
  if (auto* orbit = CameraPart<DragMouseOrbit>(MainCamera); orbit && on && onFoot)
    orbit->target = &Character->GetTransform();
  EnablePart<DragMouseOrbit>(MainCamera, on);
  EnablePart<DrivingCamera>(MainCamera, !on && !onFoot);
  EnablePart<FollowCamera>(MainCamera, !on && onFoot);
}

// Toggles between the normal and the orbit camera. RccCam_ and AimCam_ are kept opposite by each
// switch; if both were true, a press would do nothing.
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

// Unlike CameraChange, this pair also records the choice in the run-wide ObitCamCheck and gives
// the same result however often it is called.
void GamePlayController::OrbitCamOn() {
  ConstructionState::Of(GetRun()).ObitCamCheck = true;
  RccCam_ = false;
  AimCam_ = true;
  UseOrbitCamera(true);
}

void GamePlayController::OrbitCamOff() {
  ConstructionState::Of(GetRun()).ObitCamCheck = false;
  RccCam_ = true;
  AimCam_ = false;
  UseOrbitCamera(false);
}

// Returns to the normal camera but leaves ObitCamCheck as it is, unlike OrbitCamOff.
void GamePlayController::ActiveRcc() {
  RccCam_ = true;
  AimCam_ = false;
  UseOrbitCamera(false);
}

// countInfo_ alternates between 0 and 1, so one press shows the guidance text and the next hides
// it.
void GamePlayController::ShowInfo() {
  SetActiveIfSet(LevelInfoTextObj, countInfo_ == 0);
  countInfo_ = countInfo_ == 0 ? 1 : 0;
}

void GamePlayController::DeActiveText() { Hide(LevelInfoTextObj); }

}  // namespace gw
