#pragma once
// The task levels' controller (road-site jobs and farming): one per scene, on the object named
// "GamePlayController". When the scene starts it picks the stored level's record, keeps only
// that level's set piece, puts the level's vehicle on its start point, starts its fuel gauge
// and the level clock, shows the objective and switches on what the record's job flags ask
// for. Machines and sensors report back through showObjective, GameComplete and GameFailed;
// the clock reports timeUp and the tank OutOfFuel. The level screens are the app template's
// (GameplayScreensHandler).
//
// Its scene-start steps run before the machines' own Start, which read selectedLevelInfo:
// a machine asks for Started(run), which runs them first when the controller has not started.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/app/LevelRow.h"

namespace gw {

class DrivingCamera;
class TaskTimer;
class Text;

// One level's record; the records' order is the level index.
struct LevelInfoTasks {
  Ref<Transform> playerPos;
  Ref<GameObject> levelObject;
  Ref<GameObject> levelVehicle;
  std::string levelObjText;
  bool ParkingVehicle = false;
  bool WheatStorage = false;
  Ref<GameObject> Crops;
  bool doesCultivates = false;
  float MinCropsToCultivate = 0;
  Ref<GameObject> Field;
  bool doesHull = false;
  float MinHullTime = 0;
  Ref<GameObject> EmptyCrops;
  bool doesDrill = false;
  float MinCropsToDrill = 0;
  Ref<GameObject> MudGreenCrops;
  bool doesWater = false;
  float MinCropsToWater = 0;
  Ref<GameObject> GreenCrops;
  bool doesSpray = false;
  float MinCropsToSpray = 0;
};

class GameTasksController : public Behaviour {
 public:
  static constexpr int kStartUnits = 18000;  // five minutes on the level clock
  static constexpr int kCompleteCoins = 500;
  static constexpr float kScreenDelay = 3;  // from a report to its screen
  static constexpr float kTimeUpScale = 0.001f;
  static constexpr const LevelRow& Row = rows::TaskLevels;

  std::vector<LevelInfoTasks> levelsInfo;
  Ref<TaskTimer> TimeController;
  Ref<GameObject> StartEngineBtn;
  Ref<GameObject> BlackOut;
  Ref<GameObject> CutterUpDownBtn;
  Ref<GameObject> CutterAttachBtn;
  Ref<GameObject> ParkingColsForHarvestor;
  Ref<GameObject> ParkingColsForTractor;
  Ref<GameObject> ParkingColsForTractorTrolly;
  Ref<DrivingCamera> MainCamera;
  Ref<GameObject> Harvestor;
  Ref<GameObject> HullMachine;
  Ref<GameObject> DrillMachine;
  Ref<GameObject> SprayMachine;
  Ref<GameObject> WaterMachine;
  Ref<GameObject> HarvestMenu;
  Ref<GameObject> HullMenu;
  Ref<GameObject> DrillMenu;
  Ref<GameObject> WaterMenu;
  Ref<GameObject> SprayMenu;
  Ref<Text> TotalScoreText;
  Ref<Text> ObjectiveText;
  Ref<GameObject> ObjectiveScreen;
  Ref<GameObject> timeUpScreen;
  Ref<GameObject> OutOfFuelScreen;
  Ref<GameObject> GameFailedScreen;
  LevelInfoTasks selectedLevelInfo;
  Ref<GameObject> selectedVehicle;
  int TotalScore = 0;
  int levelNo = 0;

  // The controller of `run`'s open scene, its scene-start steps done; nullptr when none.
  static GameTasksController* Started(Run& run);
  // The controller of the open scene, or nullptr.
  static GameTasksController* Instance();

  void Awake() override;
  void Start() override;
  void Update() override;

  void showObjective(std::string text);
  void hideObjective();
  void CloseObjective();
  void showInfo();
  void StartEngineNow();
  void GameComplete();
  void GameCompleteNow();
  void GameFailed();
  // GameFailed, with the reason the fail screen gives.
  void GameFailedBecause(std::string reason);
  void GameFailedNow();
  void timeUp();
  void OutOfFuel();
  void OutOfFuelNow();
  void IncreamentScore(int amount) { TotalScore += amount; }
  // The complete screen's Next: the next level, or the level list when this scene has no
  // record for it (the list's "coming soon").
  void NextLevelButtonPressed();
  // The camera button: the chase view behind the vehicle or the orbit view a drag turns.
  void CameraChange();

  // The record of the level playing, or nullptr before the scene started.
  const LevelInfoTasks* Selected() const { return selected_ ? &selectedLevelInfo : nullptr; }
  bool Completing() const { return completing_; }
  // The complete screen is up: the level is won and a later bump no longer loses it.
  bool Completed() const { return handedOver_; }

 private:
  void RunSceneStart();
  void StartLevelObjects();
  void PlaceVehicle();
  void SetUpJob();
  void TypeObjective();
  // Shows a lost level's screen once, with the level-failed ad event.
  void ShowLostScreen(GameObject* screen, const std::string& reason);

  bool sceneStarted_ = false;
  bool selected_ = false;
  bool completing_ = false;  // GameComplete pays and hands over once per level
  bool handedOver_ = false;
  std::string failReason_;
  // TotalScore as last written to the store: each frame adds what the level earned since,
  // so coins the store gained meanwhile (a rewarded video, a gift) are kept.
  int writtenScore_ = 0;
};

}  // namespace gw
