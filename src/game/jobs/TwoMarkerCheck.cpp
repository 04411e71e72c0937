/*
 * Runs the marker checks from one table of constant rows. Stays set a flag for each marker, and
 * with both set the target is painted and its button shown; an exit undoes that. The button's
 * method leads to Confirm, which calls the member's OnDone and then schedules the row's
 * finishOperation by name. That operation calls Finish, which makes the row's level call.
 */
#include "game/jobs/TwoMarkerCheck.h"

#include "engine/core/Run.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/app/SceneLookup.h"

namespace gw {

namespace {

constexpr std::string_view kLessons = "GameController";
constexpr std::string_view kTruckLessons = "GameControllerDumper";

constexpr TwoMarkerTraits kHandColCheck{
    .controllerClass = kLessons,
    .doneColor = zone::kGreen,
    .clearColor = zone::kPink,
    .doneText = "Well Done !!!",
};
constexpr TwoMarkerTraits kArmColCheck{
    .controllerClass = kLessons,
    .doneColor = zone::kGreen,
    .clearColor = zone::kPink,
    .startText = "Now Put Excavator Arm On The Given Point.",
    .doneText = "Congratulations ! You Have Done Initial Training.",
    .finishOperation = "FirstLevelDone",
    .finish = {"ExcavatorTrainingSceneHandler", "LevelDidCompleted"},
};
// The delay is the default 3 s and runs before the slowdown, since Finish sets the time scale; at
// 0.01 one game second then lasts 100 real ones.
constexpr TwoMarkerTraits kDumperColCheck{
    .controllerClass = kTruckLessons,
    .doneColor = zone::kGreen,
    .clearColor = zone::kPink,
    .doneText = "Well Done !!!",
    .finishOperation = "Done",
    .finish = {"DumpTruckTrainingSceneHandler", "ShowLevelCompleteScreen"},
    .finishTimeScale = 0.01f,
};
constexpr TwoMarkerTraits kDetachBucket{
    .controllerClass = kLessons,
    .doneColor = zone::kGreenTranslucent,
    .clearColor = zone::kPink,
    .doneText = "Now Lift The Trench Box and Place To The Right Place.",
};

// The pieces of lesson 0's arm step that AttachHand holds, by its field names.
void AttachHandPiece(const Ref<GameObject>& attachHand, std::string_view field, bool active) {
  if (!attachHand) return;
  Component* hand = ComponentNamed(*attachHand, "AttachHand");
  if (!hand) return;
  if (GameObject* piece = ObjectField(*hand, field)) piece->SetActive(active);
}

}  // namespace

// The base keeps a reference to the row, not a copy, so a row must outlive its check; these
// constants last for the whole run.
HandColCheck::HandColCheck() : TwoMarkerCheck(kHandColCheck) {}
ArmColCheck::ArmColCheck() : TwoMarkerCheck(kArmColCheck) {}
DumperColCheck::DumperColCheck() : TwoMarkerCheck(kDumperColCheck) {}
DetachBucket::DetachBucket() : TwoMarkerCheck(kDetachBucket) {}

void TwoMarkerCheck::Start() {
  Col1 = Col2 = false;
  // MatIndex is read once, here; until then mat_ is empty and Paint does nothing.
  mat_ = OwnMaterial(GetGameObject(), MatIndex);
  ShowButton(false);
  if (!traits_.startText.empty()) Text(traits_.startText);
}

void TwoMarkerCheck::OnTriggerStay(Collider& other) {
  if (other.CompareTag(kMarkerOne))
    ColissionOne = true;
  else if (other.CompareTag(kMarkerTwo))
    ColissionTwo = true;
  // The flags persist between calls, so ColOne in one call and ColTwo in the next are enough.
  if (!BothIn() || confirmed_) return;
  Paint(traits_.doneColor);
  ShowButton(true);
}

void TwoMarkerCheck::OnTriggerExit(Collider&) {
  ColissionOne = ColissionTwo = false;
  Paint(traits_.clearColor);
  ShowButton(false);
}

void TwoMarkerCheck::Confirm() {
  if (confirmed_) return;
  // Set before the button is hidden, so later stays return early and do not show it again.
  confirmed_ = true;
  ControllerObjectActive("BlackOut", true);
  Text(traits_.doneText);
  ShowButton(false);
  // Runs after the text and before the finish is scheduled. DetachBucket switches its own object
  // off here; its row has no finishOperation, so nothing is left waiting on it.
  OnDone();
  if (!traits_.finishOperation.empty()) Invoke(traits_.finishOperation, traits_.finishDelay);
}

void TwoMarkerCheck::Finish() {
  if (traits_.finishTimeScale > 0) GetRun().GetTime().timeScale = traits_.finishTimeScale;
  CallLevel(GetWorld(), traits_.controllerClass, traits_.finish);
}

void TwoMarkerCheck::Text(std::string_view text) {
  ShowObjective(GetWorld(), traits_.controllerClass, text);
}

void TwoMarkerCheck::ControllerObjectActive(std::string_view field, bool active) {
  SetControllerObjectActive(GetWorld(), traits_.controllerClass, field, active);
}

void TwoMarkerCheck::Paint(Color color) {
  if (mat_) mat_->SetColor(color);
}

void TwoMarkerCheck::ShowButton(bool shown) {
  if (GameObject* button = Button()) button->SetActive(shown);
}

void HandColCheck::OnDone() {
  for (std::string_view shown : {"AnimObj", "Dummy_Exc_Arm", "L1_Arm_Col1", "L1_Arm_Col2"})
    AttachHandPiece(attach_Hand, shown, true);
  for (std::string_view hidden : {"L1_Hand_Col1", "L1_Hand_Col2", "Dummy_Exc_Hand"})
    AttachHandPiece(attach_Hand, hidden, false);
}

void ArmColCheck::OnDone() {
  // Clears the pieces of both steps; AnimObj is not listed and keeps the state HandColCheck gave
  // it.
  for (std::string_view hidden :
       {"Dummy_Exc_Arm", "L1_Arm_Col1", "L1_Arm_Col2", "L1_Hand_Col1", "L1_Hand_Col2"})
    AttachHandPiece(attach_Hand, hidden, false);
}

void DetachBucket::Start() {
  SetActiveIfSet(DummyBucket, false);
  SetActiveIfSet(BoxTriggerObj, false);
  // The override replaces the shared start, so without this call the material would not be fetched
  // nor the button hidden.
  TwoMarkerCheck::Start();
}

void DetachBucket::OnDone() {
  SetActiveIfSet(DummyBucket, true);
  ControllerObjectActive("ExcavatorHand", false);
  ControllerObjectActive("Exc_TrenchBoxTrigger", true);
  SetActiveIfSet(BoxTriggerObj, true);
  GetGameObject().SetActive(false);
}

}  // namespace gw
