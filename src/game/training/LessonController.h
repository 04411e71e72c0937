#pragma once
// The lesson controllers: GameController (the excavator lessons) and GameControllerDumper (the
// dump-truck lessons), one per lesson scene on the object named "GamePlayController".
//
// Both are one behaviour (LessonController) with a row each of what tells them apart
// (LessonTraits): the store keys and scene of their lessons, and the hooks the excavator adds
// (its bucket and hook, its tracks, the first two lessons' intro buttons). When the scene
// starts the controller keeps the stored lesson's set piece and destroys the others, puts the
// machine on the lesson's start point, shows the lesson's objective and applies the lesson's
// set-up row. It then serves the lesson's buttons: engine start, the switch between driving
// and the arm (or bed) joysticks, the three cameras and the reset; the sensors report through
// showObjective, GameComplete, GameFailedNow and timeUp, by name.
//
// The coin total: the running score starts from the stored "TotalCoins", and what the lesson
// earned since the last write is added to the stored total, so coins that another screen pays
// while the lesson runs are kept.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/app/LevelRow.h"

namespace gw {

class Text;
class Timer;

// One lesson's record; the records' order is the lesson index.
struct LevelInfo {
  Ref<Transform> playerPos;
  Ref<GameObject> levelObject;
  std::string levelObjText;
  bool isCollectingObjects = false;  // excavator: the lesson is played with the hook
};

struct LessonTraits {
  const LevelRow& row;
  // The lesson scene's screen handler, whose static LevelDidCompleted a finished lesson calls.
  std::string_view handlerClass;
};

class LessonController : public Behaviour {
 public:
  static constexpr float kCompleteDelay = 3;
  static constexpr float kFailDelay = 3;
  static constexpr float kTimeUpScale = 0.001f;
  static constexpr float kResetBelowSpeed = 30;
  static constexpr float kTracksAboveSpeed = 3;
  static constexpr const char* kLevelCompleted = "Level Completed ...!!!";

  std::vector<LevelInfo> levelsInfo;
  std::vector<Ref<GameObject>> vehicles;  // only entry 0 is driven
  Ref<GameObject> StartEngineBtn;
  Ref<GameObject> VehicleControlButton;
  Ref<GameObject> VehicleControlsObj;
  Ref<GameObject> BlackOut;
  Ref<GameObject> CamButton;
  Ref<GameObject> MainCamera;   // the driving camera
  Ref<GameObject> InnerCamera;  // the cab camera, with the cab's audio listener
  Ref<GameObject> SideCamera;   // the orbit camera
  Ref<Text> TotalScoreText;
  Ref<Text> ObjectiveText;
  Ref<GameObject> ObjectiveScreen;
  Ref<GameObject> timeUpScreen;
  Ref<GameObject> GameCompleteScreen;
  Ref<GameObject> GameFailedScreen;
  LevelInfo selectedLevelInfo;
  Ref<GameObject> selectedVehicle;
  int TotalScore = 0;
  int levelNo = 0;
  int vehicleNo = 0;
  bool RccCam = true;
  bool AimCam = false;
  bool SideCam = false;

  void Start() override;
  void Update() override;

  void showObjective(std::string text);
  void hideObjective();
  void CloseObjective();
  void showInfo();
  void StartEngineNow();
  void CameraChange();
  void RccCamFunction();
  void AimCamFuncion();
  void SideCamFuncion();
  void ResetVehicle();
  void IncreamentScore(int amount) { TotalScore += amount; }
  void timeUp();
  void GameComplete();
  void GameCompleteNow();
  void GameFailed();
  void GameFailedNow();

  // The machine's body held still (kinematic) or released.
  void HoldVehicle(bool held);
  // Whether the scene has a set piece for lesson `index` (as it had when the scene started,
  // before the other lessons' pieces were destroyed).
  bool HasLesson(int index) const;
  // The lesson's end is settled: the fail screen is up, or the time is over.
  bool Lost() const { return lost_; }
  const LessonTraits& Traits() const { return traits_; }

 protected:
  explicit LessonController(const LessonTraits& traits) : traits_(traits) {}
  // The controller's own pieces of the scene start, the per-lesson set-up and the engine
  // start; the controls panel that joins the driving controls.
  virtual void HideAtStart() = 0;
  virtual void SetUpLesson() = 0;
  virtual void AfterEngineStart() = 0;
  virtual float VehicleSpeed() const;
  void ShowCamera(GameObject* shown);
  void CabAudio(bool on);

 private:
  void TypeObjective();
  void PayCoins();

  const LessonTraits& traits_;
  std::vector<bool> hasLesson_;
  int paidScore_ = 0;  // the running score as last added to the stored total
  bool lost_ = false;
  bool completing_ = false;
};

// The excavator lessons.
class GameController final : public LessonController {
 public:
  Ref<Timer> TimeController;
  Ref<GameObject> StartEngineBtnForL1;
  Ref<GameObject> StartEngineBtnForL2;
  Ref<GameObject> AnimObjForL1;
  Ref<GameObject> AnimBGForL1;
  Ref<GameObject> AnimObjForL2;
  Ref<GameObject> AnimBGForL2;
  Ref<GameObject> CamChangeForL2;
  Ref<GameObject> ExcavatorControl1;
  Ref<GameObject> ExcavatorControl2;
  Ref<GameObject> ExcavatorControlButton;
  Ref<GameObject> ScoreObj;
  Ref<GameObject> TimerObj;
  Ref<GameObject> ExcavatorBody;
  Ref<GameObject> ExcavatorForeArm;
  Ref<GameObject> ExcavatorArm;
  Ref<GameObject> ExcavatorHand;
  Ref<GameObject> ExcavatorHook;
  Ref<GameObject> ExcavatorChainL;
  Ref<GameObject> ExcavatorChainR;
  Ref<GameObject> Exc_LevelFail_Col;
  Ref<GameObject> Exc_TrenchBoxTrigger;
  Ref<GameObject> Exc_L6_CoinsTrigger;
  // The bucket's two markers the set-down ghost of lesson 2 meets; shown in that lesson only,
  // so they never count as a machine's corners in the zones of the others.
  std::vector<Ref<GameObject>> BucketMarkers;

  static constexpr int kCoinLessonUnits = 7200;  // two minutes on the lessons' clock

  GameController();
  static GameController* Instance();

  void Awake() override;
  void Update() override;

  void StartEngineNowForL1();
  void ExcavatorControlsOn();
  void ExcavatorControlsOff();
  void CamChangeL2();

 protected:
  void HideAtStart() override;
  void SetUpLesson() override;
  void AfterEngineStart() override;

 private:
  void AnimateTracks();
  bool tracksOn_ = false;
  bool tracksKnown_ = false;
};

// The dump-truck lessons.
class GameControllerDumper final : public LessonController {
 public:
  Ref<GameObject> TruckControls;  // the bed joystick
  Ref<GameObject> TruckControlButton;
  Ref<GameObject> GravelStones;
  Ref<GameObject> Sand;
  Ref<GameObject> UnloadingCol_Gravel;
  Ref<GameObject> UnloadingCol_Sand;

  GameControllerDumper();
  static GameControllerDumper* Instance();

  void Awake() override;

  void TruckControlsOn();
  void TruckControlsOff();

 protected:
  void HideAtStart() override;
  void SetUpLesson() override;
  void AfterEngineStart() override;
};

// Marks the excavator's bucket in the first lesson; it has no behaviour.
class LevelOneTraining : public Behaviour {
 public:
  Ref<GameObject> Exc_Hand;
};

}  // namespace gw
