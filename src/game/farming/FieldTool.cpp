/*
 * Runs the towed field tools: hitching them to a tractor, lowering them or opening their shower,
 * and counting the work towards the level's minimum. FieldTool holds the shared flow, and a
 * constant traits record per tool supplies its tags, clips, task members and delays. Trigger
 * contact captures the hitch, a button click attaches the tool, and a second button sets isDown,
 * after which contact with patches advances them. The plough instead gathers work in FixedUpdate
 * while its Cultivate sensor is over a field. Reaching the minimum goes through ReportOnce, which
 * ends the level after a short delay.
 */
#include "game/farming/FieldTool.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/vehicle/VehicleController.h"
#include "game/app/SceneLookup.h"
#include "game/tasks/FarmingToolsController.h"

namespace gw {

namespace {

constexpr std::string_view kLevelUpgraded = "Congratulations . . . Level Upgraded ";
// Leaves the upgrade text on screen for a moment before GameCompleted runs.
constexpr float kReportDelay = 1;

// The four tools side by side.
constexpr FieldToolTraits kPlough{.hitchTag = "HAttacher",
                                  .exitTag = "TAttacher",
                                  .patchTag = "",
                                  .job = &LevelInfoTasks::doesHull,
                                  .patches = &LevelInfoTasks::Field,
                                  .minimum = &LevelInfoTasks::MinHullTime,
                                  .colourBar = false,
                                  .barColour = {1, 1, 1, 1},
                                  .upClip = "HullUpAnim",
                                  .downClip = "HullDownAnim",
                                  .alwaysAnimated = true,
                                  .hasConnector = true,
                                  .shower = false,
                                  .objective = "Now Plough Your Fields.",
                                  .resetDelay = 0.5f,
                                  .resetReactivatesHitch = true,
                                  .inReachHidesPanel = true,
                                  .exitHidesIcons = false,
                                  .worksTo = CropState::Ploughed,
                                  .resetOp = "HullTankReset",
                                  .completeOp = "HullGameCompleted"};
// Counts patches tagged DrillCrop and is lowered by clips on the hitch. Because worksTo is Sown,
// CountPatch takes the branch that switches a patch's renderer on.
constexpr FieldToolTraits kDrill{.hitchTag = "DAttacher",
                                 .exitTag = "DAttacher",
                                 .patchTag = "DrillCrop",
                                 .job = &LevelInfoTasks::doesDrill,
                                 .patches = &LevelInfoTasks::EmptyCrops,
                                 .minimum = &LevelInfoTasks::MinCropsToDrill,
                                 .colourBar = true,
                                 .barColour = {1, 1, 0, 1},
                                 .upClip = "DrillUpAnim",
                                 .downClip = "DrillDownAnim",
                                 .alwaysAnimated = false,
                                 .hasConnector = true,
                                 .shower = false,
                                 .objective = "Now Start Sowing Your Field.",
                                 .resetDelay = 0.5f,
                                 .resetReactivatesHitch = true,
                                 .inReachHidesPanel = true,
                                 .exitHidesIcons = false,
                                 .worksTo = CropState::Sown,
                                 .resetOp = "DrillTankReset",
                                 .completeOp = "DrillGameCompleted"};
// Differs from the other three in that Reset leaves the hitch's active state alone and coming
// within reach does not hide the status panel. Advance only compares order, so watering also takes
// a patch that is still Sown straight to Watered.
constexpr FieldToolTraits kWater{.hitchTag = "WAttacher",
                                 .exitTag = "WAttacher",
                                 .patchTag = "WaterCrop",
                                 .job = &LevelInfoTasks::doesWater,
                                 .patches = &LevelInfoTasks::MudGreenCrops,
                                 .minimum = &LevelInfoTasks::MinCropsToWater,
                                 .colourBar = true,
                                 .barColour = {0, 0.1f, 1, 1},
                                 .upClip = "WaterUpAnim",
                                 .downClip = "WaterDownAnim",
                                 .alwaysAnimated = false,
                                 .hasConnector = true,
                                 .shower = true,
                                 .objective = "Spray Water on Your Crops.",
                                 .resetDelay = 0.5f,
                                 .resetReactivatesHitch = false,
                                 .inReachHidesPanel = false,
                                 .exitHidesIcons = true,
                                 .worksTo = CropState::Watered,
                                 .resetOp = "WaterTankReset",
                                 .completeOp = "WaterGameCompleted"};
constexpr FieldToolTraits kSpray{.hitchTag = "SAttacher",
                                 .exitTag = "SAttacher",
                                 .patchTag = "SprayCrop",
                                 .job = &LevelInfoTasks::doesSpray,
                                 .patches = &LevelInfoTasks::GreenCrops,
                                 .minimum = &LevelInfoTasks::MinCropsToSpray,
                                 .colourBar = true,
                                 .barColour = {1, 0, 0, 1},
                                 .upClip = "SprayUpAnim",
                                 .downClip = "SprayDownAnim",
                                 .alwaysAnimated = false,
                                 .hasConnector = false,
                                 .shower = true,
                                 .objective = "Spray Chemicals on Your Crops for Pest Control.",
                                 .resetDelay = 0.7f,
                                 .resetReactivatesHitch = true,
                                 .inReachHidesPanel = true,
                                 .exitHidesIcons = true,
                                 .worksTo = CropState::Sprayed,
                                 .resetOp = "SprayTankReset",
                                 .completeOp = "SprayGameCompleted"};

// Returns null for a missing parent or too few children, so callers can pass an unset hitch. The
// index must not be negative.
GameObject* ChildOf(GameObject* parent, int index) {
  if (!parent || parent->GetTransform().ChildCount() <= index) return nullptr;
  return &parent->GetTransform().GetChild(index)->GetGameObject();
}

}  // namespace

GameTasksController* FieldTool::Controller() {
  // The scene's one controller, its scene start done before the tool reads the record.
  if (GameTasksController* started = GameTasksController::Started(GetRun())) return started;
  // Falls back to the reference set in the level, which may be empty; callers have to check for
  // null.
  return gController.Get();
}

const LevelInfoTasks* FieldTool::Record() {
  GameTasksController* c = Controller();
  return c ? c->Selected() : nullptr;
}

// The traits hold a pointer to member, so the same line reads doesDrill for the drill and
// doesSpray for the sprayer. No record counts as no job.
bool FieldTool::HasJob() {
  const LevelInfoTasks* record = Record();
  return record && record->*traits_.job;
}

// The raise and lower clips belong to the captured hitch, not to the tool, so there is no
// animation until a hitch has been touched or set.
Animation* FieldTool::HitchAnimation() const {
  GameObject* hitch = attacher.Get();
  return hitch ? hitch->GetComponent<Animation>() : nullptr;
}

// A held body is kinematic and without gravity, so physics does not pull it away from the mount; a
// released one falls and collides normally. Without `machine` the tool's own object is used.
void FieldTool::SetBody(bool held) {
  GameObject* body = machine.Get() ? machine.Get() : &GetGameObject();
  if (Rigidbody* rb = body->GetComponent<Rigidbody>()) {
    rb->isKinematic = held;
    rb->useGravity = !held;
  }
}

// Hides the whole interface first and then, if the level has this job, shows its patches and
// empties the bar.
void FieldTool::Start() {
  isAttach = false;
  isDown = false;
  SetActiveIfSet(attachBtn, false);
  SetActiveIfSet(upDownBtn, false);
  SetActiveIfSet(statusControll, false);
  SetActiveIfSet(close, false);
  SetActiveIfSet(open, false);
  SetActiveIfSet(shower, false);
  SetActiveIfSet(connector, false);
  if (HasJob()) {
    // HasJob has just found a record, which is what allows the dereference.
    const LevelInfoTasks& record = *Record();
    SetActiveIfSet(record.*traits_.patches, true);
    if (traits_.colourBar)
      if (GameObject* bar = statusBar.Get())
        if (Image* image = bar->GetComponent<Image>()) image->color = traits_.barColour;
    CurrentFarmStatus = static_cast<float>(cropCount);
    MaxFarmStatus = record.*traits_.minimum;
    // The bar fills by its x scale, so 0 is empty and 1 is full.
    if (GameObject* bar = statusBar.Get()) bar->GetTransform().SetLocalScale({0, 1, 1});
  }
  // The body is left to physics until Reset freezes it, which gives the tool time to settle on the
  // ground.
  SetBody(false);
  Invoke(traits_.resetOp, traits_.resetDelay);
}

// Runs after the delay from Start and from unhitching. A tool hitched again in the meantime is
// already held, so holding it once more changes nothing.
void FieldTool::Reset() {
  SetBody(true);
  if (traits_.resetReactivatesHitch) SetActiveIfSet(attacher, true);
}

// One button does both: it hitches a free tool to the captured hitch and releases a hitched one.
void FieldTool::AttachClick() {
  GameObject* hitch = attacher.Get();
  GameObject& tool = machine.Get() ? *machine.Get() : GetGameObject();
  if (!isAttach) {
    if (!hitch) return;  // nothing in reach to hitch to
    isAttach = true;
    // By convention the hitch's child 0 is the drawbar and child 1 the mount. A hitch without a
    // second child carries the tool itself.
    GameObject* mount = ChildOf(hitch, 1);
    Transform& t = tool.GetTransform();
    t.SetParent(mount ? &mount->GetTransform() : &hitch->GetTransform(), false);
    // Zeroing the local pose puts the tool's origin exactly on the mount, whatever angle the
    // tractor approached from.
    t.SetLocalPosition(vec3::Zero);
    t.SetLocalRotation(QuatIdentity);
    if (Animated())
      if (Animation* anim = HitchAnimation()) anim->Play(traits_.upClip);
    SetActiveIfSet(connector, true);
    SetBody(true);
    SetActiveIfSet(HelpArrow, false);
    SetActiveIfSet(Arrows, true);
    if (GameTasksController* c = Controller()) c->showObjective(std::string(traits_.objective));
    return;
  }
  isAttach = false;
  // With no Machines object set, the tool goes to the top of the scene.
  tool.GetTransform().SetParent(Machines.Get() ? &Machines.Get()->GetTransform() : nullptr, true);
  // Work has to end with the hitch, or a loose tool would go on counting patches it touches.
  StopWork();
  // Stops the animation just when one of this tool's own clips is running.
  if (Animated())
    if (Animation* anim = HitchAnimation())
      if (anim->IsPlaying(traits_.upClip) || anim->IsPlaying(traits_.downClip)) anim->Stop();
  SetActiveIfSet(connector, false);
  SetBody(false);
  // As in Start, the released body gets resetDelay to settle before it is frozen.
  Invoke(traits_.resetOp, traits_.resetDelay);
}

void FieldTool::StopWork() {
  isDown = false;
  if (traits_.shower) SetActiveIfSet(shower, false);
}

// Shower tools simply toggle the flag and the shower object together; the plough and the water
// tank have their own versions.
void FieldTool::WorkClick() {
  if (traits_.shower) {
    isDown = !isDown;
    SetActiveIfSet(shower, isDown);
    return;
  }
  // The seed drill: the clip only when none runs, the flag in every case.
  Animation* anim = Animated() ? HitchAnimation() : nullptr;
  // False without an animation too; the flag below still flips then, so a tool with no clips can
  // work.
  const bool idle = anim && !anim->IsPlaying(traits_.downClip) && !anim->IsPlaying(traits_.upClip);
  if (idle) anim->Play(isDown ? traits_.upClip : traits_.downClip);
  isDown = !isDown;
}

// Draws progress as a share of the minimum: 3 of 12 gives an x scale of 0.25.
void FieldTool::UpdateBar() {
  if (!(MaxFarmStatus >= CurrentFarmStatus)) return;  // past the minimum: stays full
  GameObject* bar = statusBar.Get();
  if (!bar) return;
  // The equal case is split off so that a minimum of 0 with a count of 0 shows a full bar instead
  // of dividing 0 by 0.
  const float share = MaxFarmStatus == CurrentFarmStatus ? 1 : CurrentFarmStatus / MaxFarmStatus;
  bar->GetTransform().SetLocalScale({share, 1, 1});
}

// `completed` latches on the first success, so later patches cannot schedule a second level end.
void FieldTool::ReportOnce(bool reached) {
  if (!reached || completed) return;
  completed = true;
  if (GameTasksController* c = Controller())
    if (Text* label = c->ObjectiveText.Get()) label->text = std::string(kLevelUpgraded);
  Invoke(traits_.completeOp, kReportDelay);
}

void FieldTool::GameCompleted() {
  if (GameTasksController* c = Controller()) c->GameComplete();
}

// Takes one touched patch through its change of look, the bar and the completion test. The caller
// has already checked the tag and that the tool is at work.
void FieldTool::CountPatch(GameObject& patch) {
  if (CropPatch* crop = CropPatch::Of(patch)) {
    // Leaving here keeps the count and the bar as they were.
    if (!crop->Advance(traits_.worksTo)) return;  // worked already: counted once
  } else if (traits_.worksTo == CropState::Sown) {
    // A patch without a CropPatch starts with its plants' renderer off, and sowing makes it
    // visible.
    if (MeshRenderer* r = patch.GetComponent<MeshRenderer>()) r->SetEnabled(true);
  } else if (patchMaterial) {
    if (MeshRenderer* r = patch.GetComponent<MeshRenderer>()) r->SetSharedMaterial(patchMaterial);
  }
  // With a minimum of 4, the first patch draws 0 / 4, the second 1 / 4, and the fifth draws 4 / 4
  // and reports.
  CurrentFarmStatus = static_cast<float>(cropCount);
  // Without a record the previous maximum stays in use.
  if (const LevelInfoTasks* record = Record()) MaxFarmStatus = record->*traits_.minimum;
  UpdateBar();
  // The count before this patch: a minimum of M completes on patch M + 1, the bar full.
  ReportOnce(MaxFarmStatus <= CurrentFarmStatus);
  // Has to stay after the test: counting first would end the level one patch earlier.
  ++cropCount;
}

// Handles two kinds of contact: a hitch, which sets up the buttons, and, while working, a patch.
// It repeats for as long as the contact lasts, so the icons follow isAttach after a click without
// leaving the hitch.
void FieldTool::OnTriggerStay(Collider& other) {
  if (other.CompareTag(traits_.hitchTag)) {
    GameObject& hitch = other.GetGameObject();
    // AttachClick and the clips use this hitch, so the last one touched wins.
    attacher = &hitch;
    // Null when the hitch has no children; hitching then just shows no drawbar.
    if (traits_.hasConnector) connector = ChildOf(&hitch, 0);
    SetActiveIfSet(attachBtn, true);
    SetActiveIfSet(close, !isAttach);
    SetActiveIfSet(open, isAttach);
    // The work button appears only on a hitched tool, so work cannot be started from it
    // beforehand.
    SetActiveIfSet(upDownBtn, isAttach);
    if (isAttach) {
      if (HasJob()) SetActiveIfSet(statusControll, true);
    } else if (traits_.inReachHidesPanel) {
      SetActiveIfSet(statusControll, false);
    }
    // A hitch is never also treated as a patch.
    return;
  }
  // Driving over patches with the tool raised or the shower off leaves them and their colliders
  // untouched.
  if (!isDown) return;
  if (traits_.patchTag.empty()) {
    // The plough counts time, not patches; what it turns over shows as ploughed.
    if (CropPatch* crop = CropPatch::Of(other.GetGameObject())) crop->Advance(traits_.worksTo);
    return;
  }
  if (!other.CompareTag(traits_.patchTag)) return;
  CountPatch(other.GetGameObject());
  // Destroys the collider component rather than the object, so the worked patch stays in view.
  GetWorld().Destroy(other);  // the patch's collider: it counts once
}

// Tests exitTag, which for the plough is not the same as its hitchTag. While hitched, the contact
// may end without hiding the button needed to unhitch.
void FieldTool::OnTriggerExit(Collider& other) {
  if (!other.CompareTag(traits_.exitTag) || isAttach) return;
  SetActiveIfSet(attachBtn, false);
  if (traits_.exitHidesIcons) {
    SetActiveIfSet(close, false);
    SetActiveIfSet(open, false);
  }
  if (HasJob()) SetActiveIfSet(statusControll, false);
}

// The plough.

HullMachineController::HullMachineController() : FieldTool(kPlough) {}

// Unlike the drill, the plough ignores clicks while a clip is running. Raising clears isDown at
// once, but lowering sets it later through DownCutter, so work does not begin while the plough is
// still on its way down.
void HullMachineController::WorkClick() {
  Animation* anim = HitchAnimation();
  if (anim && (anim->IsPlaying(Traits().downClip) || anim->IsPlaying(Traits().upClip))) return;
  if (!isDown) {
    if (anim) anim->Play(Traits().downClip);
    // Without an animation the check above lets repeated clicks through, and this keeps them from
    // queuing several lowerings.
    if (!IsInvoking("DownCutter")) Invoke("DownCutter", kDownDelay);
    return;
  }
  if (anim) anim->Play(Traits().upClip);
  isDown = false;
}

void HullMachineController::DownCutter() {
  if (isAttach) isDown = true;  // a plough unhitched meanwhile stays up
}

// Gathers work as speed times time, so a standing tractor makes no progress. It counts while the
// plough is down and the sensor is over a field.
void HullMachineController::FixedUpdate() {
  const LevelInfoTasks* record = Record();
  if (!record || !record->doesHull || !isDown) return;
  GameTasksController* c = Controller();
  // Stays 0 when there is no controller, selected vehicle or drive, and then no work is added.
  float speed = 0;
  if (GameObject* vehicle = c ? c->selectedVehicle.Get() : nullptr)
    if (VehicleController* drive = vehicle->GetComponent<VehicleController>()) speed = drive->speed;
  const float dt = GetWorld().GetTime().deltaTime;
  // The sensor is found by tag in the world at every step, so the object tagged Cultivator has to
  // carry the Cultivate component.
  GameObject* sensorObject = GetWorld().FindWithTag("Cultivator");
  Cultivate* sensor = sensorObject ? sensorObject->GetComponent<Cultivate>() : nullptr;
  if (sensor && sensor->isCultivating) {
    // Shown before this step's work is added, so the bar trails the total by one step.
    CurrentFarmStatus = TimeSpendOnTractorizing;
    MaxFarmStatus = record->MinHullTime;
    // At speed 10 and a step of 0.02 this adds 0.2 times kWorkPerSpeed.
    TimeSpendOnTractorizing += speed * kWorkPerSpeed * dt;
    // Strictly more than the minimum is needed, and clearing `flag` makes this branch run once.
    if (TimeSpendOnTractorizing > record->MinHullTime && flag) {
      flag = false;
      ReportOnce(true);
    }
  }
  UpdateBar();
}

DrillMachineController::DrillMachineController() : FieldTool(kDrill) {}

WaterMachineController::WaterMachineController() : FieldTool(kWater) {}

// With an animation object set, the click goes there, and that object flips isDown through its
// reference back to the tank. Flipping it here as well would cancel the click.
void WaterMachineController::WorkClick() {
  if (WaterMachineAnimation* anim = WaterMAnimation.Get()) {
    anim->WaterShowerClick();
    return;
  }
  FieldTool::WorkClick();
}

// Closes the animator as well as clearing the flag, so an unhitched tank does not stay open.
void WaterMachineController::StopWork() {
  FieldTool::StopWork();
  if (WaterMachineAnimation* anim = WaterMAnimation.Get()) {
    if (Animator* animator = anim->GetGameObject().GetComponent<Animator>()) {
      animator->SetBool("Open", false);
      animator->SetBool("Close", true);
    }
    // Switches the particles off directly instead of waiting for the closing animation to do it.
    anim->WaterShower_OFF();
  }
}

SprayMachineController::SprayMachineController() : FieldTool(kSpray) {}

// The plough's field sensor.

void Cultivate::Start() {
  // The sensor has to sit on the same object as the plough; without one, OnTriggerStay never
  // starts cultivating.
  plough_ = GetGameObject().GetComponent<HullMachineController>();
  SetActiveIfSet(statusHelpArrow, false);
}

// Uses stay rather than enter, because the plough may be lowered when it is already over the
// field. The isCultivating test lets the marks start once per crossing instead of at every step.
void Cultivate::OnTriggerStay(Collider& other) {
  if (!other.CompareTag("EmptyField")) return;
  HullMachineController* plough = plough_.Get();
  if (!plough || !plough->isDown || isCultivating) return;
  isCultivating = true;
  StartMarks();
}

// Where two fields overlap, leaving one ends the marks, and the next contact with the other starts
// them again if the plough is down.
void Cultivate::OnTriggerExit(Collider& other) {
  if (!other.CompareTag("EmptyField")) return;
  isCultivating = false;
  EndMarks();
}

// Reaches the jaws by tag and message name, so several can draw trails without the sensor holding
// references to them.
void Cultivate::StartMarks() {
  for (GameObject* jaw : GetWorld().FindGameObjectsWithTag("TractorJaw"))
    jaw->SendMessage("NewTrail");
}

void Cultivate::EndMarks() {
  for (GameObject* jaw : GetWorld().FindGameObjectsWithTag("TractorJaw"))
    jaw->SendMessage("EndTrail");
}

// The tractor's tool reach.

void ToolsAttacher::Awake() {
  // A controller assigned in the level takes precedence over the search.
  if (!tools.Get()) tools = GetWorld().FindObjectOfType<FarmingToolsController>();
}

// Records the tool touched last in the slot for its kind, replacing an earlier one. Nothing here
// clears a slot when the tool leaves reach.
void ToolsAttacher::OnTriggerEnter(Collider& other) {
  FarmingToolsController* slots = tools.Get();
  if (!slots) return;
  GameObject& tool = other.GetGameObject();
  if (other.CompareTag("Cultivator"))
    slots->CurrentHullM = &tool;
  else if (other.CompareTag("WaterMachine"))
    slots->CurrentWaterM = &tool;
  else if (other.CompareTag("SprayMachine"))
    slots->CurrentSprayM = &tool;
  else if (other.CompareTag("DrillMachine"))
    slots->CurrentDrillM = &tool;
  else if (other.CompareTag("HCutter"))
    slots->CurrentHCutter = &tool;
}

// The water tank's shower animation.

void WaterMachineAnimation::WaterShowerClick() {
  WaterMachineController* tank = waterMcontroller.Get();
  if (!tank) return;
  tank->isDown = !tank->isDown;
  if (Animator* animator = GetGameObject().GetComponent<Animator>()) {
    // Open and Close are always written as opposites, so the animator never sees both set at once.
    animator->SetBool("Open", tank->isDown);
    animator->SetBool("Close", !tank->isDown);
  } else if (tank->isDown) {
    WaterShower_ON();  // no animator to send the events: the shower follows the flag
  } else {
    WaterShower_OFF();
  }
}

void WaterMachineAnimation::WaterShower_ON() { SetActiveIfSet(WaterShowerParticles, true); }
// Also called by the tank's StopWork, so it may run when the shower is already off.
void WaterMachineAnimation::WaterShower_OFF() { SetActiveIfSet(WaterShowerParticles, false); }

}  // namespace gw
