#pragma once
// The construction level controller: runs one level of the construction list in the
// "Gameplay" scene, from the moment the scene opens until the player leaves it.
//
// It picks the level (the stored "SelectedLevel", or `levelCheck` when `selectLevelByChoice`
// is on), switches that level's content root on, owns the pause, complete, fail and gift-card
// screens (the rules of LevelScreens, with log lines), unlocks the next level and handles
// Restart, Next and Home. The task chain of the level (which machine is driven, which panels
// show, what counts as done) works on the same object: VehicleHandler sets a task up,
// TaskHandler steps to the next one.
//
// Sensors reach the live controller through Instance(), or by the scene object named
// "GamePlayController" or "GamePlaySceneHandler" (see Lookup): a level puts the controller on
// the first and the second under it.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/construction/ConstructionState.h"

namespace gw {

class AudioSource;
class Text;

// The machines of a construction level, by their position in `Vehicles` (the same in every
// level). The scene objects of the rock breaker, excavator, truck and blader carry these names.
enum class Machine : int { RockBreaker = 0, Excavator, RoadRoller, Truck, Blading, Dumper };

// The shared switches (CrusherRotate, BladerRotate, ObitCamCheck, Pick, Drop, countMarkers)
// and Instance live in the run: ConstructionState::Current().
class GamePlayController : public Behaviour, public ConstructionController {
 public:
  Ref<GameObject> PauseScreen;
  Ref<GameObject> GCScreen;  // level complete
  Ref<GameObject> GFScreen;  // level failed
  Ref<GameObject> RandomCardScreen;
  // One entry per Machine, in its order.
  std::vector<Ref<GameObject>> Vehicles;
  // One content root per level, indexed by level number.
  std::vector<Ref<GameObject>> Levels;
  std::vector<Ref<GameObject>> RailwayTracks;
  std::vector<Ref<GameObject>> ExplosionParticles;
  Ref<GameObject> CrusherObj;
  Ref<GameObject> ExcavatorHand;
  Ref<GameObject> ExcavatorHook;
  Ref<GameObject> CrusherButton;
  Ref<GameObject> BladerButton;
  Ref<GameObject> TruckLiftButton;
  Ref<GameObject> VehicleControlButton;
  Ref<GameObject> ExcavatorControlButton;
  Ref<GameObject> TruckLifterControl;
  Ref<GameObject> ExcavatorControl1;
  Ref<GameObject> ExcavatorControl2;
  Ref<GameObject> ExcavatorControlHook;
  Ref<GameObject> VehicleControlsObj;
  Ref<GameObject> CrushControl;
  Ref<GameObject> BladeerControl;
  Ref<GameObject> CurrentVehicle;
  // Carries the driving camera, the orbit camera, a follow camera and a camera shaker.
  Ref<GameObject> MainCamera;
  Ref<Text> LevelInfoText;
  Ref<GameObject> LevelInfoTextObj;
  Ref<GameObject> AreaRailsOne;
  Ref<GameObject> AreaRailTwo;
  Ref<GameObject> CharacterJoyStick;
  Ref<GameObject> Character;
  Ref<GameObject> ExplosionCollider;
  Ref<GameObject> ExplodeButton;
  Ref<GameObject> ExplosiveSite;
  Ref<GameObject> RoughAreaObj;
  Ref<GameObject> BigRocksParent;
  Ref<GameObject> BombParent;
  // The explosion's camera shake.
  float Magnitude = 2.0f;
  float Roughness = 10.0f;
  float FadeOutTime = 5.0f;
  int LevelCheck = 0;  // level being played
  bool GiveCardOnLevelComplete = false;
  bool selectTaskByChoice = false;
  int taskNo = 0;
  bool selectLevelByChoice = false;
  int levelCheck = 0;
  bool deleteAllSavedProgress = false;
  std::vector<Ref<GameObject>> deactivateExacavatorControls;
  std::vector<Ref<GameObject>> task1ActivateForlevel2;
  int task = 0;  // current task of the level

  // The controller of the open scene, or nullptr.
  static GamePlayController* Instance();
  // The controller on the active scene object named `objectName` or on one of its parents
  // ("GamePlayController", "GamePlaySceneHandler"); nullptr when there is none.
  static GamePlayController* Lookup(std::string_view objectName);

  // Entry: picks the level and switches its content on, before any object starts.
  void Awake() override;
  // Scene start: becomes Instance, hides the screens, sets up the first task.
  void Start() override;
  // Re-tests the road-roller markers every frame, shows how many the roller has passed on
  // the progress cue, and keeps the drill's sound with the drill.
  void Update() override;

  // Screen buttons.
  void PauseButtonPressed();
  void ResumeButtonPressed();
  void RestartButtonPressed();
  void HomeButtonPressed();
  void NextLevelButtonPressed();

  // Completion and failure; they act on Instance and may be called any number of times.
  static void LevelDidCompleted();
  static void LevelDidFailed(std::string_view reason = {});
  static void ShowLevelCompleteScreen();
  // The same for scene events (triggers, collisions, animation events).
  void LevelDidCompletedNonStatic() { LevelDidCompleted(); }
  void LevelDidFailedNonStatic() { LevelDidFailed(); }
  // Failure with the reason the fail screen gives ("You drove off the edge").
  void LevelDidFailedBecause(std::string reason) { LevelDidFailed(reason); }
  // The gift-card screen is done: hides it and shows the complete screen.
  void GiftDidGivenNonStatic();

  // True when the scene has a content root for `level`.
  bool HasLevel(int level) const;
  GameObject* ExplodeButtonObject() const override { return ExplodeButton.Get(); }

  // ---- the task chain of the level ----
  // Sets up `task` of `level`: the machine to drive, its cameras, panels and guidance.
  void VehicleHandler(int level, int task);
  // The current task is done: the next one is set up, or the level is complete.
  void TaskHandler();
  // Re-tests the road-roller markers.
  void TaskChecker();
  // Tool control buttons and their way back to driving.
  void CrushOn();
  void CrusherControlOn();
  void CrusherControlOff();
  void BladerControlling();
  void BladerOn();
  void BladerOff();
  void TruckBackControl();
  void ExcavatorControlling();
  void LifterControlling();
  void VehicleControlling();
  // Mines and the explosion.
  void ExplosionButton();
  void PickBomb();
  void DropBomb();
  // Cameras. The orbit camera takes over from the camera that follows the player (the
  // driving camera, or the follow camera while he is on foot) and hands back to it.
  void CameraChange();
  void OrbitCamOn();
  void OrbitCamOff();
  void ActiveRcc();
  // Guidance line.
  void ShowInfo();
  void DeActiveText();

 private:
  // A tool control: its machine, its panel and the button that opens the panel.
  struct Tool {
    Machine machine;
    Ref<GameObject> GamePlayController::*panel;
    Ref<GameObject> GamePlayController::*button;
  };
  static const Tool kCrusher, kBlader, kArm, kTipper;
  // The tools that VehicleControlling leaves, by the name of the machine being driven.
  static const Tool* ToolOf(std::string_view vehicleName);

  GameObject* VehicleAt(Machine machine) const;
  void SetDriverControl(Machine machine, bool controlled);
  // A frozen machine stops reacting to forces while its tool is worked.
  void SetFrozen(Machine machine, bool frozen);
  void SetVehicleShown(Machine machine, bool shown);
  // The driving camera follows `machine`; the orbit camera takes it and is switched off.
  void AimCameras(Machine machine);
  void Drive(Machine machine);
  // Orbit camera on (around the machine, or the driver on foot) or back to the player's
  // own camera.
  void UseOrbitCamera(bool on);
  void ResetExcavatorView();
  void ShowGuidance(std::string_view line, float seconds);
  void RollerPanel();
  void ExcavatorPanel(bool hook);
  // Freezes the tool's machine and swaps the driving panel for the tool's; back to driving
  // undoes it.
  void OpenTool(const Tool& tool);
  void CloseTool(const Tool& tool);
  // The "Driller" sound, looked up once.
  AudioSource* DrillerSound();
  // The drill is heard while it turns: switched on, on the crusher while it is shown, and not
  // held behind a screen. Handing the crusher over or finishing the level silences it.
  void KeepDrillerWithTheDrill();
  // While the roller works the markers, the progress cue over it shows the share passed.
  void ShowMarkersPassed();

  // Leaves a level that this scene cannot play for the level list.
  void ReturnToLevelList();

  int currentTask_ = 0;
  int BombDropCount_ = 0;
  bool RccCam_ = true;
  bool AimCam_ = false;
  int countInfo_ = 0;
  bool levelPlayable_ = false;
  Ref<AudioSource> driller_;
  bool drillerLookedUp_ = false;
};

}  // namespace gw
