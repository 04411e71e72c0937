/*
 * Turns trigger contacts, collisions, animation ends and button presses into calls on the lesson
 * controller of the same run, with object tags deciding which contacts count. The controller is
 * looked up at each use, and its part is skipped when there is none. Only the target goes another
 * way, calling the screen handler's static by name. The bucket zone is the one sensor with state:
 * it offers a button, mounts the bucket once, then starts the next step after a delay.
 */
#include "game/training/LessonSensors.h"

#include <string>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/platform/AppServices.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Renderer.h"
#include "game/app/SceneLookup.h"
#include "game/app/SingleInstance.h"
#include "game/training/LessonController.h"

namespace gw {

namespace {

LessonController* Excavator(Run& run) { return SingleInstance<GameController>::Of(run); }

void Say(Run& run, std::string_view text) {
  if (LessonController* controller = Excavator(run)) controller->showObjective(std::string(text));
}

}  // namespace

// ---- fail on contact ---------------------------------------------------------------------

void FailOnContact::OnTriggerEnter(Collider& other) {
  if (other.CompareTag(kObstacleTag)) Failed();
}

void FailOnContact::OnCollisionEnter(Collision& collision) {
  // A collision that carries no collider is dropped before its tag is asked for.
  if (collision.collider && collision.Tag() == kObstacleTag) Failed();
}

// Both contact kinds end here. The vibration comes before the lookup, so it happens even when no
// controller is found.
void FailOnContact::Failed() {
  GetRun().Get<AppServices>().Vibrate();
  LessonController* controller =
      traits_.truck
          ? static_cast<LessonController*>(SingleInstance<GameControllerDumper>::Of(GetRun()))
          : Excavator(GetRun());
  if (controller) controller->GameFailedNow();
}

// ---- arrows and the target ---------------------------------------------------------------

void ArrowController::OnTriggerEnter(Collider& other) {
  // Either tag counts as the carried object. Each arrow knows only its successor, so the trail's
  // order lies in the NextArrow links.
  if (!other.CompareTag("Chain") && !other.CompareTag("Cylinder")) return;
  GetGameObject().SetActive(false);
  SetActiveIfSet(NextArrow, true);
}

void LevelComplete::OnTriggerEnter(Collider& other) {
  if (other.CompareTag("Cylinder"))
    Registry::Global().CallStatic("ExcavatorTrainingSceneHandler", "LevelDidCompleted");
}

// ---- intro animations --------------------------------------------------------------------

void HideAnim::HideAnimNow() {
  SetActiveIfSet(AnimBG, true);
  GameController* controller = SingleInstance<GameController>::Of(GetRun());
  if (!controller) return;
  // Each intro brings its own lesson's engine button: the first lesson's starts the arm alone,
  // the second's the whole machine.
  if (controller->levelNo == 1)
    SetActiveIfSet(controller->StartEngineBtnForL2, true);
  else
    SetActiveIfSet(controller->StartEngineBtnForL1, true);
}

void HideAnim::LetsStartClicked() {
  SetActiveIfSet(AnimObj, false);
  SetActiveIfSet(AnimBG, false);
}

void HideAnimForTruck::HideAnimNow() {
  if (GameControllerDumper* controller = SingleInstance<GameControllerDumper>::Of(GetRun()))
    SetActiveIfSet(controller->StartEngineBtn, true);
  // Outside the lookup, so the animation is hidden even without a controller.
  SetActiveIfSet(AnimObj, false);
}

void HideAnimForTruck::LetsStartClicked() { SetActiveIfSet(AnimObj, false); }

// ---- the first lesson's bucket -----------------------------------------------------------

void AttachHand::Start() {
  SetActiveIfSet(AttachHandBtn, false);
  SetActiveIfSet(Dummy_Exc_Arm, false);
}

void AttachHand::OnTriggerStay(Collider& other) {
  // Stay contacts keep coming while the bucket zone is touched; without the attached_ test the
  // next one would bring back the button that mounting has just hidden.
  if (attached_ || !other.CompareTag(kHandTag)) return;
  SetActiveIfSet(AttachHandBtn, true);
  Paint(kGreen);
}

// Not tied to attached_, so the zone turns red again on leaving even after the bucket is mounted.
void AttachHand::OnTriggerExit(Collider& other) {
  if (!other.CompareTag(kHandTag)) return;
  SetActiveIfSet(AttachHandBtn, false);
  Paint(kRed);
}

void AttachHand::AttachHandToExcavator() {
  // Once mounted, the bucket is no longer on the ground to mount again.
  if (attached_) return;
  attached_ = true;
  SetActiveIfSet(Exc_Hand, false);
  if (GameController* controller = SingleInstance<GameController>::Of(GetRun())) {
    SetActiveIfSet(controller->BlackOut, true);
    SetActiveIfSet(controller->ExcavatorHand, true);
  }
  SetActiveIfSet(AttachHandBtn, false);
  Say(GetRun(), "Well Done !");
  // Invoke finds the method by name, so the string must match LevelOneTraining below, which runs 3
  // seconds later and replaces the "Well Done !" text.
  Invoke("LevelOneTraining", kNextStepDelay);
}

void AttachHand::LevelOneTraining() {
  Say(GetRun(), "Let's Start Training... Put Excavator Bucket On The Given Point.");
  SetActiveIfSet(AnimObj, true);
  SetActiveIfSet(Dummy_Exc_Hand, true);
  // The arm pair goes off as the hand pair comes on, so the two pairs swap within one step.
  SetActiveIfSet(L1_Arm_Col1, false);
  SetActiveIfSet(L1_Arm_Col2, false);
  SetActiveIfSet(L1_Hand_Col1, true);
  SetActiveIfSet(L1_Hand_Col2, true);
}

void AttachHand::Paint(Color color) {
  // The zone's own copy of its look, never the shared material.
  if (auto* renderer = GetComponentInChildren<MeshRenderer>())
    renderer->GetMaterial().SetColor(color);
}

}  // namespace gw
