/*
 * Runs a training lesson for the excavator or the dump truck. LessonController holds the shared
 * course: scene start, coins, objective panel, cameras, engine start and the ends. The two derived
 * classes supply a LessonTraits and fill in HideAtStart, SetUpLesson and AfterEngineStart. Start
 * calls the first two in that order, so a lesson can switch on what was hidden for all lessons,
 * and StartEngineNow calls the third last, so it can override what the engine start showed. The
 * lesson index and the chosen vehicle are shared state that the later steps read.
 */
#include "game/training/LessonController.h"

#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Run.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/EventList.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Graphic.h"
#include "engine/vehicle/DrivingCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/app/GameplayScreensHandler.h"
#include "game/app/LevelStart.h"
#include "game/app/ObjectivePanel.h"
#include "game/app/PrefsKeys.h"
#include "game/app/SavedProgress.h"
#include "game/app/SceneLookup.h"
#include "game/app/SingleInstance.h"
#include "game/app/TaskTimer.h"
#include "game/cameras/DragMouseOrbit.h"

namespace gw {

namespace {

// Each pairs a lesson row with the name of the class whose static LevelDidCompleted is called by
// GameCompleteNow; the string has to match that class's registered name.
constexpr LessonTraits kExcavator{rows::ExcavatorLessons, "ExcavatorTrainingSceneHandler"};
constexpr LessonTraits kDumpTruck{rows::TruckLessons, "DumpTruckTrainingSceneHandler"};

void RaiseAdEvent(std::string_view name) { Registry::Global().CallStatic("AdInitializer", name); }

// Switches the component, not its object, so a camera can stay active while its listener or orbit
// script is off. A missing object or component is skipped.
template <class T>
void EnableOn(GameObject* object, bool on) {
  if (!object) return;
  if (T* c = object->GetComponent<T>()) c->SetEnabled(on);
}

}  // namespace

// ---- scene start -------------------------------------------------------------------------

void LessonController::Start() {
  Prefs& store = SavedProgress(GetRun());
  levelNo = LevelStart::SelectedIndex(GetRun(), traits_.row, static_cast<int>(levelsInfo.size()));
  vehicleNo = 0;
  TotalScore = store.GetInt(keys::TotalCoins);
  paidScore_ = TotalScore;
  if (Text* total = TotalScoreText.Get()) total->text = std::to_string(TotalScore);
  const bool inRange = levelNo >= 0 && levelNo < static_cast<int>(levelsInfo.size());
  if (!inRange) Log::Error("Lesson {} has no record in this scene", levelNo);

  TypeObjective();
  SetActiveIfSet(InnerCamera, false);
  SetActiveIfSet(BlackOut, false);
  // The order matters: this hook clears the lesson-specific objects, the shared engine button goes
  // on next, and SetUpLesson at the end may hide that button again.
  HideAtStart();
  SetActiveIfSet(StartEngineBtn, true);
  if (inRange) showObjective(levelsInfo[static_cast<size_t>(levelNo)].levelObjText);

  // Noted before KeepRecord runs with Others::Destroy, because afterwards the levelObject
  // references of the other lessons can no longer tell which lessons existed.
  hasLesson_.clear();
  for (const LevelInfo& r : levelsInfo) hasLesson_.push_back(static_cast<bool>(r.levelObject));
  if (const LevelInfo* record = LevelStart::KeepRecord(levelsInfo, &LevelInfo::levelObject, levelNo,
                                                       LevelStart::Others::Destroy))
    selectedLevelInfo = *record;
  // The first slot is the lesson's vehicle and the rest are destroyed: of three, numbers 1 and 2
  // go. An empty first slot does not promote a later one.
  for (size_t i = 0; i < vehicles.size(); ++i) {
    GameObject* vehicle = vehicles[i].Get();
    if (!vehicle) continue;
    if (i == 0) {
      selectedVehicle = vehicle;
      LevelStart::PlaceAtStart(*vehicle, selectedLevelInfo.playerPos.Get());
    } else {
      GetWorld().Destroy(*vehicle);
    }
  }
  if (GameObject* vehicle = selectedVehicle.Get())
    if (GameObject* camera = MainCamera.Get()) {
      if (auto* driving = camera->GetComponent<DrivingCamera>()) driving->SetTarget(vehicle);
    }
  if (GameObject* vehicle = selectedVehicle.Get())
    if (GameObject* side = SideCamera.Get())
      if (auto* orbit = side->GetComponent<DragMouseOrbit>()) orbit->CameraSet(vehicle);
  if (inRange) SetUpLesson();
}

// Answers from the list taken in Start, so it still holds after the other lessons' objects are
// gone. An index outside the list gives false.
bool LessonController::HasLesson(int index) const {
  return index >= 0 && index < static_cast<int>(hasLesson_.size()) &&
         hasLesson_[static_cast<size_t>(index)];
}

void LessonController::TypeObjective() {
  Text* label = ObjectiveText.Get();
  if (!label || levelNo < 0 || levelNo >= static_cast<int>(levelsInfo.size())) return;
  // The typewriter lives with the guidance texts; it takes its text by name.
  const std::string& text = levelsInfo[static_cast<size_t>(levelNo)].levelObjText;
  for (Component* c : label->GetGameObject().GetComponents<Component>())
    if (c->Class().FindMethod("SetFullText")) CallMethod(*c, "SetFullText", Value(text));
}

void LessonController::Update() {
  PayCoins();
  if (Text* total = TotalScoreText.Get()) total->text = std::to_string(TotalScore);
}

void LessonController::PayCoins() {
  // Only what the lesson earned since the last write is added: the stored total may have
  // grown meanwhile (a reward paid on another screen), and writing the running score over it
  // would take that back.
  if (TotalScore == paidScore_) return;
  // With 300 paid, 350 in TotalScore and 400 in the store, 50 is added and 450 saved; paidScore_
  // then becomes 350, so the same 50 is not added again on the next frame.
  Prefs& store = SavedProgress(GetRun());
  store.SetInt(keys::TotalCoins,
               SaturatingAdd(store.GetInt(keys::TotalCoins), TotalScore - paidScore_));
  paidScore_ = TotalScore;
}

// ---- objective panel ---------------------------------------------------------------------

void LessonController::showObjective(std::string text) {
  ObjectivePanel::Show(*this, ObjectiveScreen.Get(), ObjectiveText.Get(), text);
}
void LessonController::hideObjective() { ObjectivePanel::Hide(GetRun(), ObjectiveScreen.Get()); }
void LessonController::CloseObjective() { ObjectivePanel::Hide(GetRun(), ObjectiveScreen.Get()); }
void LessonController::showInfo() { ObjectivePanel::Info(*this, ObjectiveScreen.Get()); }

// ---- the machine -------------------------------------------------------------------------

void LessonController::HoldVehicle(bool held) {
  if (GameObject* vehicle = selectedVehicle.Get())
    if (auto* body = vehicle->GetComponent<Rigidbody>()) body->isKinematic = held;
}

void LessonController::CabAudio(bool on) { EnableOn<AudioListener>(InnerCamera.Get(), on); }

float LessonController::VehicleSpeed() const {
  GameObject* vehicle = selectedVehicle.Get();
  auto* controller = vehicle ? vehicle->GetComponent<VehicleController>() : nullptr;
  return controller ? controller->speed : 0;
}

// Shows the driving controls and releases the machine before calling the hook: lessons that need
// other controls or a held machine undo part of this in AfterEngineStart.
void LessonController::StartEngineNow() {
  SetActiveIfSet(BlackOut, true);
  SetActiveIfSet(StartEngineBtn, false);
  SetActiveIfSet(VehicleControlsObj, true);
  CabAudio(true);
  if (GameObject* vehicle = selectedVehicle.Get()) LevelStart::ToggleEngine(*vehicle);
  HoldVehicle(false);
  AfterEngineStart();
}

void LessonController::ResetVehicle() {
  // A machine at speed is not snatched back: the reset is for one that is stuck or lost.
  if (VehicleSpeed() >= kResetBelowSpeed) return;
  GameObject* vehicle = selectedVehicle.Get();
  if (!vehicle || levelNo < 0 || levelNo >= static_cast<int>(levelsInfo.size())) return;
  // Read before the placement and set again after it, so a machine held for arm work is still held
  // after the reset, whatever PlaceAtStart does to the body.
  const bool held = [&] {
    auto* body = vehicle->GetComponent<Rigidbody>();
    return body && body->isKinematic;
  }();
  LevelStart::PlaceAtStart(*vehicle, levelsInfo[static_cast<size_t>(levelNo)].playerPos.Get());
  HoldVehicle(held);
}

// ---- cameras -----------------------------------------------------------------------------

void LessonController::ShowCamera(GameObject* shown) {
  // With a null argument no camera matches, so all the cameras that are set go off. The mode flags
  // are not touched here.
  for (GameObject* camera : {MainCamera.Get(), InnerCamera.Get(), SideCamera.Get()})
    if (camera) camera->SetActive(camera == shown);
}

// Cycles main, inner, side and back to main. The new flag is set before the view function is
// called, since each of those functions does nothing when its flag is off.
void LessonController::CameraChange() {
  if (RccCam) {
    RccCam = false;
    AimCam = true;
    AimCamFuncion();
  } else if (AimCam) {
    AimCam = false;
    SideCam = true;
    SideCamFuncion();
  } else {
    SideCam = false;
    RccCam = true;
    RccCamFunction();
  }
}

void LessonController::RccCamFunction() {
  if (!RccCam) return;
  ShowCamera(MainCamera.Get());
  EnableOn<DrivingCamera>(MainCamera.Get(), true);
  EnableOn<DragMouseOrbit>(MainCamera.Get(), false);
}

void LessonController::AimCamFuncion() {
  if (AimCam) ShowCamera(InnerCamera.Get());
}

void LessonController::SideCamFuncion() {
  if (!SideCam) return;
  ShowCamera(SideCamera.Get());
  EnableOn<DragMouseOrbit>(SideCamera.Get(), true);
}

// ---- the ends ----------------------------------------------------------------------------

void LessonController::timeUp() {
  // lost_ is also set by GameFailedNow, so a clock that runs out after a failure neither brings up
  // this screen nor runs the unlock rule.
  if (lost_) return;
  lost_ = true;
  // The clock's end is the coin lesson's finish: its screen offers Next, so the unlock rule
  // runs here, once, as a completion's would.
  LevelScreens::ShowComplete(GetRun(), traits_.row, timeUpScreen.Get(), false);
  LevelScreens::SetTimeScale(GetRun(), kTimeUpScale);
}

void LessonController::GameComplete() {
  if (completing_) return;
  completing_ = true;
  showObjective(kLevelCompleted);
  Invoke("GameCompleteNow", kCompleteDelay);
}

void LessonController::GameCompleteNow() {
  Registry::Global().CallStatic(traits_.handlerClass, "LevelDidCompleted");
}

void LessonController::GameFailed() { Invoke("GameFailedNow", kFailDelay); }

void LessonController::GameFailedNow() {
  // Every contact reports; the screen and its ad event come once. The clock is not held: the
  // scene plays on behind the screen, but the lesson can no longer be completed.
  lost_ = true;
  // A scene without this screen raises no ad event, though lost_ is already set by then.
  GameObject* screen = GameFailedScreen.Get();
  if (!screen || screen->ActiveSelf()) return;
  screen->SetActive(true);
  RaiseAdEvent("ShowGameFaillScreenAdd");
}

// ---- GameController ----------------------------------------------------------------------

GameController::GameController() : LessonController(kExcavator) {}

GameController* GameController::Instance() { return SingleInstance<GameController>::Current(); }

void GameController::Awake() { SingleInstance<GameController>::Set(GetRun(), *this); }

void GameController::HideAtStart() {
  for (const Ref<GameObject>* o :
       {&StartEngineBtnForL1, &StartEngineBtnForL2, &Exc_LevelFail_Col, &Exc_TrenchBoxTrigger,
        &Exc_L6_CoinsTrigger, &TimerObj, &ScoreObj})
    SetActiveIfSet(*o, false);
}

void GameController::SetUpLesson() {
  // Lessons 0 and 1 open in the cab with the machine held and the controls hidden, until the
  // intro's engine button.
  if (levelNo == 0 || levelNo == 1) {
    // The lesson's intro card plays first; its end brings the engine button.
    SetActiveIfSet(levelNo == 0 ? AnimObjForL1 : AnimObjForL2, true);
    if (levelNo == 0) SetActiveIfSet(ExcavatorHand, false);
    ShowCamera(InnerCamera.Get());
    if (levelNo == 1) {
      SetActiveIfSet(StartEngineBtnForL1, false);
      SetActiveIfSet(Exc_LevelFail_Col, true);
    }
    for (const Ref<GameObject>* o :
         {&StartEngineBtn, &VehicleControlButton, &VehicleControlsObj, &ExcavatorControlButton})
      SetActiveIfSet(*o, false);
    // StartEngineNow lifts this hold when lesson 1 starts its engine; StartEngineNowForL1 leaves
    // it in place.
    HoldVehicle(true);
    CabAudio(false);
  }
  if (levelNo == 2)
    for (const Ref<GameObject>& marker : BucketMarkers) SetActiveIfSet(marker, true);
  if (levelNo == 3) {
    SetActiveIfSet(ExcavatorHand, false);
    SetActiveIfSet(Exc_TrenchBoxTrigger, true);
  }
  if (levelNo == 4) {
    SetActiveIfSet(ExcavatorHand, true);
    SetActiveIfSet(ExcavatorHook, false);
  }
  // Lesson 5 is the timed one: it starts the clock itself and shows the timer and score that
  // HideAtStart hid.
  if (levelNo == 5) {
    SetActiveIfSet(Exc_L6_CoinsTrigger, true);
    if (Timer* clock = TimeController.Get()) clock->StartTimer(kCoinLessonUnits);
    SetActiveIfSet(TimerObj, true);
    SetActiveIfSet(ScoreObj, true);
  }
  // The hook lessons' row comes last, whatever the rows above did.
  if (selectedLevelInfo.isCollectingObjects) {
    // For example, lesson 4 with isCollectingObjects set first shows the hand and hides the hook,
    // then ends here with the hand hidden and the hook shown.
    SetActiveIfSet(ExcavatorHand, false);
    SetActiveIfSet(ExcavatorHook, true);
  }
}

// A separate path from StartEngineNow: it shows the arm controls instead of the driving ones and
// does not call AfterEngineStart.
void GameController::StartEngineNowForL1() {
  SetActiveIfSet(BlackOut, true);
  CabAudio(true);
  for (const Ref<GameObject>* o : {&StartEngineBtnForL1, &AnimObjForL1, &AnimBGForL1})
    SetActiveIfSet(*o, false);
  if (GameObject* vehicle = selectedVehicle.Get()) LevelStart::ToggleEngine(*vehicle);
  // The first lesson is played with the arm alone: the machine stays held.
  SetActiveIfSet(ExcavatorControl1, true);
  SetActiveIfSet(ExcavatorControl2, true);
}

// Lesson 1 takes back the driving controls that StartEngineNow has just shown and leaves
// CamChangeForL2 as the next step; CamChangeL2 then brings them in.
void GameController::AfterEngineStart() {
  SetActiveIfSet(ExcavatorControlButton, true);
  if (levelNo != 1) return;
  for (const Ref<GameObject>* o : {&StartEngineBtnForL2, &AnimObjForL2, &AnimBGForL2, &CamButton,
                                   &VehicleControlsObj, &ExcavatorControlButton})
    SetActiveIfSet(*o, false);
  SetActiveIfSet(CamChangeForL2, true);
}

// The machine stands still while the arm works, and the two mode buttons swap, so the one on offer
// is the way back to driving. ExcavatorControlsOff reverses each of these settings.
void GameController::ExcavatorControlsOn() {
  HoldVehicle(true);
  SetActiveIfSet(ExcavatorControl1, true);
  SetActiveIfSet(ExcavatorControl2, true);
  SetActiveIfSet(VehicleControlButton, true);
  SetActiveIfSet(VehicleControlsObj, false);
  SetActiveIfSet(ExcavatorControlButton, false);
}

void GameController::ExcavatorControlsOff() {
  HoldVehicle(false);
  SetActiveIfSet(ExcavatorControlButton, true);
  SetActiveIfSet(VehicleControlsObj, true);
  SetActiveIfSet(VehicleControlButton, false);
  SetActiveIfSet(ExcavatorControl1, false);
  SetActiveIfSet(ExcavatorControl2, false);
}

// Ends lesson 1's camera step. RccCamFunction changes the view if RccCam is set; the driving
// controls and the camera button come on either way. Both mode buttons are hidden, so the player
// is left with driving alone.
void GameController::CamChangeL2() {
  RccCamFunction();
  SetActiveIfSet(ExcavatorControlButton, false);
  SetActiveIfSet(VehicleControlButton, false);
  SetActiveIfSet(CamChangeForL2, false);
  SetActiveIfSet(VehicleControlsObj, true);
  SetActiveIfSet(CamButton, true);
}

void GameController::Update() {
  LessonController::Update();
  AnimateTracks();
}

// Uses the size of the speed, so the tracks also run in reverse; with no vehicle the speed counts
// as 0. tracksKnown_ lets the first call through, so the clips get a definite state even when on
// and tracksOn_ are both false.
void GameController::AnimateTracks() {
  const bool on = std::abs(VehicleSpeed()) > kTracksAboveSpeed;
  // Switched on the change only: a clip restarts whenever its component comes on.
  if (tracksKnown_ && on == tracksOn_) return;
  tracksKnown_ = true;
  tracksOn_ = on;
  EnableOn<Animation>(ExcavatorChainL.Get(), on);
  EnableOn<Animation>(ExcavatorChainR.Get(), on);
}

// ---- GameControllerDumper ----------------------------------------------------------------

GameControllerDumper::GameControllerDumper() : LessonController(kDumpTruck) {}

GameControllerDumper* GameControllerDumper::Instance() {
  return SingleInstance<GameControllerDumper>::Current();
}

void GameControllerDumper::Awake() { SingleInstance<GameControllerDumper>::Set(GetRun(), *this); }

void GameControllerDumper::HideAtStart() {
  for (const Ref<GameObject>* o : {&Sand, &GravelStones, &UnloadingCol_Gravel, &UnloadingCol_Sand})
    SetActiveIfSet(*o, false);
}

// Lessons 0 and 1 both start held in the main view with the controls hidden, but of the two just
// lesson 1 gets the engine button here. Lessons 3 and 4 each switch on a load together with the
// unloading object that belongs to it.
void GameControllerDumper::SetUpLesson() {
  if (levelNo == 0 || levelNo == 1) {
    ShowCamera(MainCamera.Get());
    for (const Ref<GameObject>* o :
         {&StartEngineBtn, &VehicleControlButton, &VehicleControlsObj, &TruckControlButton})
      SetActiveIfSet(*o, false);
    if (levelNo == 1) SetActiveIfSet(StartEngineBtn, true);
    HoldVehicle(true);
    CabAudio(false);
  }
  if (levelNo == 2) {
    HoldVehicle(true);
    SetActiveIfSet(StartEngineBtn, false);
    SetActiveIfSet(TruckControlButton, true);
    ShowCamera(SideCamera.Get());
  }
  if (levelNo == 3) {
    SetActiveIfSet(GravelStones, true);
    SetActiveIfSet(UnloadingCol_Gravel, true);
  }
  if (levelNo == 4) {
    SetActiveIfSet(Sand, true);
    SetActiveIfSet(UnloadingCol_Sand, true);
  }
}

// StartEngineNow has just released the machine and shown the driving controls. In lesson 2
// TruckControlsOn reverses both, holding the truck again and putting up TruckControls.
void GameControllerDumper::AfterEngineStart() {
  SetActiveIfSet(TruckControlButton, true);
  SetActiveIfSet(ObjectiveScreen, false);
  if (levelNo == 0 || levelNo == 1) SetActiveIfSet(TruckControlButton, false);
  if (levelNo == 2) TruckControlsOn();
}

void GameControllerDumper::TruckControlsOn() {
  HoldVehicle(true);
  SetActiveIfSet(TruckControls, true);
  SetActiveIfSet(VehicleControlButton, true);
  SetActiveIfSet(VehicleControlsObj, false);
  SetActiveIfSet(TruckControlButton, false);
}

// Sets each item to the opposite of TruckControlsOn, so the two modes can be switched back and
// forth; an object added to one method belongs in the other too.
void GameControllerDumper::TruckControlsOff() {
  HoldVehicle(false);
  SetActiveIfSet(TruckControlButton, true);
  SetActiveIfSet(VehicleControlsObj, true);
  SetActiveIfSet(VehicleControlButton, false);
  SetActiveIfSet(TruckControls, false);
}

}  // namespace gw
