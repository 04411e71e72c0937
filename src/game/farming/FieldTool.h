#pragma once
// The tractor's four field tools: the plough (HullMachineController), the seed drill
// (DrillMachineController), the water tank (WaterMachineController) and the sprayer
// (SprayMachineController). Each sits on its tool with the tool's trigger volume.
//
// The player drives the tractor's hitch into the tool's volume, hitches it with the attach
// button, lowers it (or opens its shower) with the work button and drives over the field. The
// drill, tank and sprayer count the patches they pass over, each once; the plough counts its
// working time inside the field, weighted by speed (Cultivate tells it when it is in the field).
// A status bar fills towards the level record's minimum; at the minimum the tool tells the
// level controller, once, a second later.
//
// The four are one behaviour (FieldTool) with a table of differences (FieldToolTraits); each
// member keeps its own class and its own field and operation names in the level files.
//
// The tractor's ToolsAttacher tells the HUD's FarmingToolsController which tool is in reach.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "game/farming/CropPatch.h"
#include "game/tasks/FarmingToolsController.h"
#include "game/tasks/GameTasksController.h"

namespace gw {

class Animation;
class Collider;

// What sets one field tool apart from the others.
struct FieldToolTraits {
  std::string_view hitchTag;  // the tractor's hitch for this tool (reach)
  std::string_view exitTag;   // leaving with this tag takes the attach button away
  std::string_view patchTag;  // the patches it counts; empty: it counts working time
  bool LevelInfoTasks::*job;
  Ref<GameObject> LevelInfoTasks::*patches;
  float LevelInfoTasks::*minimum;
  bool colourBar;
  Color barColour;
  std::string_view upClip;    // the hitch's raise clip
  std::string_view downClip;  // its lower clip
  bool alwaysAnimated;        // plays the hitch clips whatever `isAnimated` says
  bool hasConnector;
  bool shower;                 // its work is a shower shown and hidden (else a lowered tool)
  std::string_view objective;  // shown once hitched
  float resetDelay;
  bool resetReactivatesHitch;
  bool inReachHidesPanel;  // not hitched, in reach: the progress panel goes
  bool exitHidesIcons;
  CropState worksTo;         // what a worked patch becomes
  std::string_view resetOp;  // the operation names the tool schedules on itself
  std::string_view completeOp;
};

class FieldTool : public Behaviour {
 public:
  bool isAttach = false;      // hitched
  bool isDown = false;        // working: lowered, or shower on
  Ref<GameObject> machine;    // the tool's body with its rigid body
  Ref<GameObject> attacher;   // captured: the tractor's hitch that touched the tool
  Ref<GameObject> connector;  // captured: the hitch's first child, the drawbar
  Ref<GameObject> close;
  Ref<GameObject> open;
  Ref<GameObject> HelpArrow;
  Ref<GameObject> Arrows;
  Ref<GameObject> Machines;
  Ref<GameObject> attachBtn;
  Ref<GameObject> upDownBtn;
  Ref<GameTasksController> gController;
  float CurrentFarmStatus = 0;
  float MaxFarmStatus = 100;
  Ref<GameObject> statusBar;
  Ref<GameObject> statusControll;
  int cropCount = 0;
  bool isAnimated = false;
  bool completed = false;
  // The shower of the tank and the sprayer (none on the plough and drill).
  Ref<GameObject> shower;
  MaterialPtr patchMaterial;  // given to a worked patch that has no CropPatch

  void Start() override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  // The attach button: hitch or unhitch.
  void AttachClick();
  // The work button (the plough and the tank have their own).
  virtual void WorkClick();
  // Freezes the tool where it lies.
  void Reset();
  void GameCompleted();

  const FieldToolTraits& Traits() const { return traits_; }

 protected:
  explicit FieldTool(const FieldToolTraits& traits) : traits_(traits) {}
  GameTasksController* Controller();
  const LevelInfoTasks* Record();
  bool HasJob();
  Animation* HitchAnimation() const;
  bool Animated() const { return traits_.alwaysAnimated || isAnimated; }
  void SetBody(bool held);
  // The bar's scale from CurrentFarmStatus over MaxFarmStatus; unchanged past the minimum.
  void UpdateBar();
  void ReportOnce(bool reached);
  virtual void StopWork();
  void CountPatch(GameObject& patch);

 private:
  const FieldToolTraits& traits_;
};

// The plough: counts working time inside the field, weighted by speed.
class HullMachineController final : public FieldTool {
 public:
  float TimeSpendOnTractorizing = 0;
  bool flag = true;  // completion not yet reported

  HullMachineController();
  void FixedUpdate() override;
  void WorkClick() override;
  // 0.8 s after the lower clip starts: the shares bite.
  void DownCutter();
  static constexpr float kDownDelay = 0.8f;
  static constexpr float kWorkPerSpeed = 1.0f / 5;  // work units a second per km/h
};

class DrillMachineController final : public FieldTool {
 public:
  DrillMachineController();
};

class WaterMachineAnimation;

class WaterMachineController final : public FieldTool {
 public:
  Ref<WaterMachineAnimation> WaterMAnimation;  // optional: the shower as an animation

  WaterMachineController();
  void WorkClick() override;

 protected:
  void StopWork() override;
};

class SprayMachineController final : public FieldTool {
 public:
  SprayMachineController();
};

// The plough's field sensor: tells the plough it is in the field, and its marking points
// (objects tagged "TractorJaw") to start or end their trails.
class Cultivate : public Behaviour {
 public:
  bool isCultivating = false;
  Ref<GameObject> statusHelpArrow;

  void Start() override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void StartMarks();
  void EndMarks();

 private:
  Ref<HullMachineController> plough_;
};

// On the tractor: a tool coming within reach fills its slot of the HUD's tool buttons.
class ToolsAttacher : public Behaviour {
 public:
  Ref<FarmingToolsController> tools;

  void Awake() override;
  void OnTriggerEnter(Collider& other) override;
};

// The water tank's shower as an animator: its clip's events show and hide the particles.
class WaterMachineAnimation : public Behaviour {
 public:
  Ref<WaterMachineController> waterMcontroller;
  Ref<GameObject> WaterShowerParticles;

  void WaterShowerClick();
  void WaterShower_ON();
  void WaterShower_OFF();
};

}  // namespace gw
