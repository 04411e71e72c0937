/*
 * Lets a hook pick loads up by touch and lets marked places take them when a drop button is
 * pressed. The constant rows at the top hold what differs between lessons and task levels, and the
 * constructors bind one row to each behaviour. Trigger contacts hang loads, show or hide buttons
 * and colour the zone, while the drop methods do the counting and report to the level. In the
 * placing zone a drop raises the shared count and marks its kind as waiting, and the next Update
 * shows the placed copy.
 */
#include "game/jobs/CarryAndPlace.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/app/SceneLookup.h"

namespace gw {

namespace {

constexpr std::string_view kLessons = "GameController";
constexpr std::string_view kWellDone = "Well Done !!!";

constexpr HookKind kLessonHookKinds[] = {
    {Carried::Tyre, "Drop This Tyre To The Position Shown By Arrow."},
    {Carried::Pipe, "Drop This Pipe To The Position Shown By Arrow."},
    {Carried::Pillar, "Drop This Pillar To The Position Shown By Arrow."},
};
constexpr HookTraits kCollectObjects{.controllerClass = kLessons, .kinds = kLessonHookKinds};

// Each target is compared with the one count shared by the kinds, and only for the kind just
// dropped. A tyre and then a pillar make 2, which meets the pillar's target of 2; a pillar and
// then a tyre also make 2, but the tyre's target is 5, so the lesson goes on.
constexpr PlacingKind kLessonPlacingKinds[] = {
    {Carried::Tyre, 5, "Pick The Tyre Again."},
    {Carried::Pipe, 3, "Pick The Pipe Again."},
    {Carried::Pillar, 2, "Pick The Pillar Again."},
};
// The behaviours keep a reference to their row, and the row's span points at the kinds array, so
// both must live as long as the program, as these namespace constants do.
constexpr PlacingTraits kTyrePlacing{
    .controllerClass = kLessons,
    .kinds = kLessonPlacingKinds,
    .complete = {"ExcavatorTrainingSceneHandler", "LevelDidCompleted"},
};

constexpr LiftTraits kLiftBox{
    .controllerClass = kLessons,
    .complete = {"ExcavatorTrainingSceneHandler", "LevelDidCompleted"},
};

// The task levels' twins report to their controller; the placing zone ends a level on the
// template's screens (no coins), the trench box through the controller's GameComplete.
constexpr std::string_view kTasks = "GameTasksController";

constexpr HookKind kTaskHookKinds[] = {
    {Carried::Tyre, "Drop This Tyre To The Position Shown By Arrow."},
    {Carried::Pipe, "Drop This Pipe To The Position Shown By Arrow."},
    {Carried::Pillar, "Drop This Pillar To The Position Shown By Arrow."},
    {Carried::Roof, "Drop This Roof To The Position Shown By Arrow."},
    {Carried::Log, "Drop This Log To The Position Shown By Arrow."},
};
constexpr HookTraits kCollectObjectsGP{.controllerClass = kTasks, .kinds = kTaskHookKinds};

// The trailing false switches off showsBlackOut, which is true for rows that leave it out.
constexpr PlacingKind kTaskPlacingKinds[] = {
    {Carried::Tyre, 3, "Pick The Roof Top Again."},
    {Carried::Pipe, 3, "Pick The Pipe Again."},
    {Carried::Pillar, 5, "Pick The Pillar Again.", false},
    {Carried::Roof, 1, "Pick The Roof Again.", false},
    {Carried::Log, 5, "Pick The Log Again.", false},
};
constexpr PlacingTraits kTyrePlacingGP{
    .controllerClass = kTasks,
    .kinds = kTaskPlacingKinds,
    .complete = {"GameplayScreensHandler", "LevelDidCompleted"},
};

constexpr LiftTraits kLiftBoxGP{
    .controllerClass = kTasks,
    .showsTargetVolume = false,
    .takesCylinder = false,
    .liftedText = LiftBoxGP::kLiftedText,
    .showsPlacedBox = true,
    .complete = {{}, "GameComplete"},
};

// A load counts as held only while it exists, is switched on itself and is a direct child of the
// hook. Switching it off or giving it another parent therefore frees the hook without telling it.
bool Holds(const GameObject& hook, const Ref<GameObject>& load) {
  return load && load->ActiveSelf() && load->GetTransform().Parent() == &hook.GetTransform();
}

// Whatever hangs on the hook now, whichever of its checks took it: a hook that carries both
// (the task levels' excavator) still holds one load at a time.
bool HookLoaded(const GameObject& hook) {
  for (const HookCarry* carry : hook.GetComponents<HookCarry>())
    if (carry->Load()) return true;
  for (const LiftBox* lift : hook.GetComponents<LiftBox>())
    if (lift->Holding()) return true;
  return false;
}

}  // namespace

// The enum value is the index, so the tags must stay in the order of Carried: Roof is 3 and gives
// "Roof".
std::string_view CarriedTag(Carried kind) {
  constexpr std::string_view kTags[kCarriedKinds] = {"Tyres", "Pipes", "Pillars", "Roof", "Logs"};
  return kTags[static_cast<int>(kind)];
}

// Nothing here makes the body dynamic again, so code that lets a load go to physics has to do that
// itself.
void HangOnHook(GameObject& hook, GameObject& load) {
  load.GetTransform().SetParent(&hook.GetTransform(), true);
  if (auto* body = load.GetComponent<Rigidbody>()) body->isKinematic = true;
}

// ---- the hook ---------------------------------------------------------------------------

CollectObjects::CollectObjects() : HookCarry(kCollectObjects) {}
CollectObjectsGP::CollectObjectsGP() : HookCarry(kCollectObjectsGP) {}

// load_ is not cleared when a load goes away; it is tested again at each call, so a stale one
// reads as null.
GameObject* HookCarry::Load() const {
  return Holds(GetGameObject(), load_) ? load_.Get() : nullptr;
}

// The pointers follow the order of Carried, and the reference returned is the public field itself,
// so assigning to it updates what the hook shows as taken.
Ref<GameObject>& HookCarry::Taken(Carried kind) {
  Ref<GameObject>* taken[kCarriedKinds] = {&Tyre, &Pipe, &Pillar, &Roof, &Log};
  return *taken[static_cast<int>(kind)];
}

void HookCarry::OnTriggerEnter(Collider& other) {
  for (const HookKind& k : traits_.kinds) {
    // The hook is asked again for each row: as soon as load_ is set below, it counts as loaded and
    // the remaining rows take nothing.
    if (!other.CompareTag(CarriedTag(k.kind)) || HookLoaded(GetGameObject())) continue;
    GameObject& object = other.GetGameObject();
    HangOnHook(GetGameObject(), object);
    load_ = &object;
    Taken(k.kind) = &object;
    ShowObjective(GetWorld(), traits_.controllerClass, k.takenText);
  }
}

// ---- the placing zone -------------------------------------------------------------------

TyrePlacing::TyrePlacing() : PlacingZone(kTyrePlacing) {}
TyrePlacingGP::TyrePlacingGP() : PlacingZone(kTyrePlacingGP) {}

// Gathers one kind's fields as references, so writing through a Slots value changes the zone
// itself. Log leaves the switch for the last return, which gives every path a result.
PlacingZone::Slots PlacingZone::For(Carried kind) {
  switch (kind) {
    case Carried::Tyre:
      return {loadTyre, Tyres, DropTyreBtn, Tyre};
    case Carried::Pipe:
      return {loadPipe, Pipes, DropPipeBtn, Pipe};
    case Carried::Pillar:
      return {loadPillar, Pillars, DropPillarBtn, Pillar};
    case Carried::Roof:
      return {loadRoof, Roofs, DropRoofBtn, Roof};
    case Carried::Log:
      break;
  }
  return {loadLog, Logs, DropLogsBtn, Log};
}

void PlacingZone::Start() {
  mat_ = OwnMaterial(GetGameObject(), 0);
  // Only the buttons of kinds in the row are touched; others keep the state the level gave them.
  for (const PlacingKind& k : traits_.kinds) SetActiveIfSet(For(k.kind).button, false);
}

bool PlacingZone::IsPlacedCopy(const Slots& s, const GameObject& object) {
  for (const Ref<GameObject>& copy : s.copies)
    if (copy.Get() == &object) return true;
  return false;
}

void PlacingZone::OnTriggerEnter(Collider& other) {
  for (const PlacingKind& k : traits_.kinds) {
    if (!other.CompareTag(CarriedTag(k.kind))) continue;
    Slots s = For(k.kind);
    // A copy shown as laid stands in the zone: it is not a load to lay again.
    if (IsPlacedCopy(s, other.GetGameObject())) continue;
    // The latest object of the kind to enter is the one a press will lay.
    s.current = &other.GetGameObject();
    SetActiveIfSet(s.button, true);
    Paint(zone::kGreenTranslucent);
  }
}

void PlacingZone::OnTriggerExit(Collider& other) {
  for (const PlacingKind& k : traits_.kinds) {
    if (!other.CompareTag(CarriedTag(k.kind)) || IsPlacedCopy(For(k.kind), other.GetGameObject()))
      continue;
    Slots s = For(k.kind);
    SetActiveIfSet(s.button, false);
    Paint(zone::kRedFaint);
    // What left is no longer in the zone: a press that still comes (the same frame) lays
    // nothing.
    if (s.current.Get() == &other.GetGameObject()) s.current.Reset();
  }
}

// Lays the object of this kind that stands in the zone, counts it and reports either the finished
// level or the text for the next one.
void PlacingZone::Drop(Carried kind) {
  const PlacingKind* row = nullptr;
  for (const PlacingKind& k : traits_.kinds)
    if (k.kind == kind) row = &k;
  Slots s = For(kind);
  // A press that comes without an object of the kind in the zone (a second press in the same
  // frame, a button bound where the kind is not placed) lays nothing.
  if (!row || !s.current || !s.current->ActiveSelf()) return;
  if (row->showsBlackOut)
    SetControllerObjectActive(GetWorld(), traits_.controllerClass, "BlackOut", true);
  HideAndDestroy(*s.current, kDestroyDelay);
  // Forgetting the object at once makes a second press before it is destroyed stop at the check
  // above.
  s.current.Reset();
  SetActiveIfSet(s.button, false);
  Paint(zone::kRedFaint);
  s.waiting = true;
  ++tyreCount;
  // The count may already be past this kind's target because other kinds raised it: four tyres and
  // then a pillar give 5 against 2, so equality would miss the end.
  if (tyreCount >= row->target) {
    CallLevel(GetWorld(), traits_.controllerClass, traits_.complete);
    ShowObjective(GetWorld(), traits_.controllerClass, kWellDone);
  } else {
    ShowObjective(GetWorld(), traits_.controllerClass, row->againText);
  }
}

void PlacingZone::Update() {
  for (const PlacingKind& k : traits_.kinds) {
    Slots s = For(k.kind);
    if (!s.waiting) continue;
    // The copy is chosen by the shared count, not by how many of this kind were laid: after two
    // tyres, a first pipe makes the count 3 and shows Pipes[2]. A count beyond the list shows
    // nothing, and the flag is still cleared.
    if (tyreCount <= static_cast<int>(s.copies.size()))
      if (GameObject* copy = EntryAt(s.copies, tyreCount - 1)) copy->SetActive(true);
    s.waiting = false;
  }
}

void PlacingZone::Paint(Color color) {
  if (mat_) mat_->SetColor(color);
}

// ---- the trench box ---------------------------------------------------------------------

LiftBox::LiftBox() : LiftBox(kLiftBox) {}
LiftBoxGP::LiftBoxGP() : LiftBox(kLiftBoxGP) {}

bool LiftBox::Holding() const {
  return Holds(GetGameObject(), TrenchBox) || Holds(GetGameObject(), CylinderObj);
}

// Asks about every load on the hook, so a tyre or pipe taken by a HookCarry on the same object
// also keeps the box from being lifted.
bool LiftBox::HookFree() const { return !HookLoaded(GetGameObject()); }

void LiftBox::Start() {
  SetActiveIfSet(DropTrenchBoxBtn, false);
  SetActiveIfSet(DummyTrenchBox, false);
  if (traits_.showsTargetVolume) SetActiveIfSet(DummyTrenchBoxTrigger, false);
  SetActiveIfSet(AttachCylinderBtn, false);
}

void LiftBox::OnTriggerEnter(Collider& other) {
  if (other.CompareTag("Box") && TrenchBox && HookFree() && !dropped_) {
    // What is hung is TrenchBox, not the touched collider's object, which only serves as the
    // signal.
    HangOnHook(GetGameObject(), *TrenchBox);
    SetActiveIfSet(BoxTriggerObj, false);
    SetActiveIfSet(DummyTrenchBox, true);
    if (traits_.showsTargetVolume) SetActiveIfSet(DummyTrenchBoxTrigger, true);
    if (!traits_.liftedText.empty())
      ShowObjective(GetWorld(), traits_.controllerClass, traits_.liftedText);
  } else if (other.CompareTag("DummyBox")) {
    // After the drop, touching the ghost's volume again must not bring the button back.
    if (!dropped_) SetActiveIfSet(DropTrenchBoxBtn, true);
  } else if (other.CompareTag("Cylinder") && traits_.takesCylinder && CylinderObj) {
    HangOnHook(GetGameObject(), *CylinderObj);
  }
}

void LiftBox::OnTriggerExit(Collider& other) {
  if (other.CompareTag("DummyBox")) SetActiveIfSet(DropTrenchBoxBtn, false);
}

// Works once, since nothing sets dropped_ back. The flag is set before the level is called, so a
// repeated press cannot report the level twice. Switching TrenchBox off also frees the hook,
// although the box stays its child.
void LiftBox::DropTrenchBox() {
  if (dropped_) return;
  dropped_ = true;
  SetControllerObjectActive(GetWorld(), traits_.controllerClass, "BlackOut", true);
  SetActiveIfSet(TrenchBox, false);
  SetActiveIfSet(DummyTrenchBox, false);
  SetActiveIfSet(DropTrenchBoxBtn, false);
  if (traits_.showsPlacedBox) SetActiveIfSet(OriginalBox, true);
  CallLevel(GetWorld(), traits_.controllerClass, traits_.complete);
}

// Only gives the instruction; the cylinder is hung by OnTriggerEnter when the hook touches it.
void LiftBox::AttachCylinder() {
  SetActiveIfSet(AttachCylinderBtn, false);
  SetControllerObjectActive(GetWorld(), traits_.controllerClass, "BlackOut", true);
  ShowObjective(GetWorld(), traits_.controllerClass, kCylinderText);
}

}  // namespace gw
