#pragma once
// The harvester's jobs: its cutter head (CropCutter) is mounted, lowered and driven through the
// standing wheat, each crop counted once towards the record's minimum; its grain pipe
// (PipeController) fills the trolley while the pipe is out over it; the trolley's hitch
// (TrollyAttacher) ends its level when the player hitches the trolley. Each reports to the
// task-level controller.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/tasks/GameTasksController.h"

namespace gw {

class Collider;

class CropCutter : public Behaviour {
 public:
  Ref<GameObject> statusHelpArrow;
  Ref<GameObject> HelpArrow;
  Ref<GameObject> Arrows;
  Ref<GameObject> Particl;
  bool isCutterAttach = false;
  Ref<GameObject> CutterButton;
  Ref<GameObject> close;
  Ref<GameObject> open;
  Ref<GameObject> HCutter;
  Ref<GameObject> Machines;
  Ref<GameObject> PipeButton;
  Ref<GameObject> Pipe;  // plays "HPipeOutAnim" and "HPipeInAnim"
  bool isPipeOut = false;
  Ref<GameObject> cutter;    // the reel; plays "CutterRotating"
  Ref<GameObject> Attacher;  // the harvester's mount; plays "CutterUpAnim" and "CutterDownAnim"
  Ref<GameObject> CutterupDown;
  bool isCutterDown = false;
  Ref<GameTasksController> gController;
  Ref<GameObject> statusBar;
  Ref<GameObject> statusControll;
  int CurrentFarmStatus = 0;
  float MaxFarmStatus = 100;
  int CropsCultivated = 0;
  bool completed = false;

  static constexpr float kSink = 2.8f;  // how far a cut crop sinks
  static constexpr float kCutterStart = 1;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  void CutterAttachBtnClick();
  void CutterupDownClick();
  void PipeButtonClick();
  void StatusBarIndicationShow();
  void StatusBarIndicationHide();
  void CutterReset();
  void DownCutter();
  void particlShow();
  void particlHide();
  void CutterGameComplete();

 private:
  GameTasksController* Controller();
  bool HasJob();
  void SetBody(bool held);
  void UpdateBar();
  void Cut(GameObject& crop);
};

class PipeController : public Behaviour {
 public:
  Ref<CropCutter> cropCutterController;
  Ref<GameObject> Particlup;
  float totalWheat = 100;
  float CurrentWheat = 0;
  Ref<GameObject> TralliWheatStatus;
  Ref<GameObject> TralliWheatStatusBg;
  Ref<GameObject> TralliWheat;

  static constexpr float kStartDelay = 0.5f;
  static constexpr float kStep = 0.15f;
  static constexpr float kFull = 100;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void particlupShow();
  void particlupHide();
  void LoadTralli();
  void GameComplete();
};

class TrollyAttacher : public Behaviour {
 public:
  Ref<GameObject> TrollyAttachBtn;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void TrollyAttachBtnClicked();
  void LevelCheck();
};

}  // namespace gw
