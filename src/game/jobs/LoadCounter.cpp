/*
 * Turns trigger contacts of a bucket or truck bed into counted loads, and the target count into
 * one completion. Entering a pile fills the bucket through Scoop, and staying at the target raises
 * the count and sets loadGravel. Update picks that flag up, starts the Empty sequence, which ends
 * in Reveal, and compares the count with the target. What differs between the members sits in the
 * constant rows, which the shared code reads through traits_. TruckBackHandler shares no state
 * with the counters and only turns the bed from a joystick axis.
 */
#include "game/jobs/LoadCounter.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Run.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Registry.h"
#include "engine/vehicle/Joystick.h"
#include "game/app/PrefsKeys.h"
#include "game/app/SavedProgress.h"
#include "game/app/SceneLookup.h"
#include "game/machines/ExcavatorControlls.h"

namespace gw {

namespace {

// At a level index other than 4 or 6 no row matches, so a drop still counts but shows neither heap
// nor text.
constexpr LoadReveal kDiggingReveals[] = {
    {4, HeapList::Gravel, false, "Now Carefully Drive Back The Excavator And Dig Again."},
    {6, HeapList::Sand, false, "Pick The Sand Again."},
};
constexpr LoadCounterTraits kDigging{
    .controllerClass = "GameController",
    .levelKey = keys::SelectedExcTrainingLevel,
    .scoops = Scoops::GravelAndSand,
    .drop = DropTest::BucketAtDumpAngle,
    .target = 3,
    .completeTimeScale = 0.01f,
    .complete = {"ExcavatorTrainingSceneHandler", "ShowLevelCompleteScreen"},
    .reveals = kDiggingReveals,
};

// Level -1 matches whatever LevelIndex returns, so this row also serves UnloadingGP unchanged.
constexpr LoadReveal kUnloadingReveals[] = {{-1, HeapList::Stones, true, "Well Done !!!"}};
// completeOperation is invoked by name after the delay, so it has to match the name the member's
// LevelDone is registered under.
constexpr LoadCounterTraits kUnloading{
    .controllerClass = "GameControllerDumper",
    .drop = DropTest::FillShown,
    .dustEndsAtTargetExit = true,
    .target = 1,
    .completeDelay = 3,
    .completeOperation = "LevelDone",
    .complete = {"DumpTruckTrainingSceneHandler", "LevelDidCompleted"},
    .reveals = kUnloadingReveals,
};

// The task-level twins: their texts and completion through GameTasksController, the level
// index from its `levelNo`.
constexpr std::string_view kTasks = "GameTasksController";
constexpr std::string_view kTaskLevel = "levelNo";
constexpr LevelCall kGameComplete = {{}, "GameComplete"};

constexpr LoadReveal kDiggingGPReveals[] = {
    {kAtRevealLevel, HeapList::Gravel, false,
     "Now Carefully Drive Back The Excavator And Dig Again."},
};
constexpr LoadCounterTraits kDiggingGP{
    .controllerClass = kTasks,
    .levelField = kTaskLevel,
    .revealLevel = 9,
    .scoops = Scoops::GravelAndSand,
    .drop = DropTest::BucketAtDumpAngle,
    .target = 3,
    .complete = kGameComplete,
    .reveals = kDiggingGPReveals,
};

// The shared reveal row applies at every level, so revealLevel decides only when BrokenRoad is
// hidden.
constexpr LoadCounterTraits kUnloadingGP{
    .controllerClass = kTasks,
    .levelField = kTaskLevel,
    .revealLevel = 13,
    .drop = DropTest::FillShown,
    .dustEndsAtTargetExit = true,
    .target = 1,
    .completeDelay = 3,
    .completeOperation = "LevelDone",
    .complete = kGameComplete,
    .reveals = kUnloadingReveals,
};

constexpr LoadReveal kBulldozerReveals[] = {
    {kAtRevealLevel, HeapList::Blocks, false, "Now move towards other Block."},
};
// Scooping needs an angle above 270 and dropping one below it, so the same angle can never do
// both.
constexpr LoadCounterTraits kBulldozerLoading{
    .controllerClass = kTasks,
    .levelField = kTaskLevel,
    .revealLevel = 10,
    .scoops = Scoops::Blocks,
    .drop = DropTest::BucketTipped,
    .target = 3,
    .complete = kGameComplete,
    .reveals = kBulldozerReveals,
};

}  // namespace

// The base class keeps a reference to the row, not a copy, so a row must outlive its component;
// these have static storage.
Digging::Digging() : LoadCounter(kDigging) {}
Unloading::Unloading() : LoadCounter(kUnloading) {}
DiggingGP::DiggingGP() : LoadCounter(kDiggingGP) {}
UnloadingGP::UnloadingGP() : LoadCounter(kUnloadingGP) {}
BulldozerLoading::BulldozerLoading() : LoadCounter(kBulldozerLoading) {}

// Without ExCD the angle reads 0, which is below kScoopAbove, so nothing is ever scooped.
float LoadCounter::HandX() const { return ExCD ? ExCD->handX : 0; }

bool LoadCounter::FillShown() const { return gravelFillObj && gravelFillObj->ActiveSelf(); }

// The angle is tested only at the moment of contact: a bucket raised while already inside the pile
// has to leave and enter again. The gravel dust shows whatever the angle is.
void LoadCounter::OnTriggerEnter(Collider& other) {
  if (traits_.scoops == Scoops::Nothing) return;
  if (traits_.scoops == Scoops::Blocks) {
    if (other.CompareTag(kBlockTag) && HandX() > kScoopAbove) Scoop(true, &other.GetGameObject());
    return;
  }
  if (other.CompareTag(kPileTag)) {
    SetActiveIfSet(particleForGravel, true);
    if (HandX() > kScoopAbove) Scoop(true);
  } else if (other.CompareTag(kSandTag) && HandX() > kScoopAbove) {
    Scoop(false);
  }
}

// A bucket that is already full takes nothing more: the pile shrinks and the next arrow shows
// once per load, however often the full bucket dips into the pile.
void LoadCounter::Scoop(bool gravel, GameObject* block) {
  // `once` stays false from the count until Empty finishes, so no new load can start while the
  // last one is being emptied.
  if (FillShown() || !once) return;
  taken_ = WaitingBlock(block);
  SetActiveIfSet(gravelFillObj, true);
  if (!gravel) {
    Text("Now Drop This In The Dump Truck.");
    return;
  }
  // The clamp stops the scale from turning negative and mirroring the pile: an x scale of 5 goes
  // to 3, then 1, then 0.
  if (GameObject* pile = gravelObjFor_L5.Get()) {
    Transform& t = pile->GetTransform();
    Vec3 scale = t.LocalScale();
    scale.x = std::max(0.f, scale.x - kPileShrink);
    t.SetLocalScale(scale);
  }
  // The count has not gone up for this load yet, so the first load shows arrow 0. Reveal runs
  // after the increment and uses n - 1 to reach the same index.
  if (GameObject* arrow = EntryAt(arrowsFor_L5, gravelFillCount)) arrow->SetActive(true);
  SetActiveIfSet(taken_, false);
  Text("Now Drop This Towards The Arrow Shown.");
}

bool LoadCounter::Dropped() const {
  switch (traits_.drop) {
    case DropTest::BucketAtDumpAngle:
      // This is an exact float comparison: 279.9 is not a drop, so the controls must bring handX
      // to precisely 280.
      return HandX() == kDumpAngle && FillShown();
    case DropTest::BucketTipped:
      return HandX() < kScoopAbove && FillShown();
    case DropTest::FillShown:
      break;
  }
  return FillShown();
}

// Runs repeatedly while the contact lasts, so `once` lets only the first qualifying call raise the
// count. Later calls merely set loadGravel again, which emptying_ keeps from starting a second
// sequence.
void LoadCounter::OnTriggerStay(Collider& other) {
  const bool digs = traits_.scoops == Scoops::GravelAndSand;
  if (digs && other.CompareTag(kPileTag)) SetActiveIfSet(particleForGravel, true);
  if (!other.CompareTag(kTargetTag) || !Dropped()) return;
  if (once) {
    once = false;
    ++gravelFillCount;
  }
  loadGravel = true;
}

void LoadCounter::OnTriggerExit(Collider& other) {
  if (traits_.scoops == Scoops::GravelAndSand && other.CompareTag(kPileTag))
    SetActiveIfSet(particleForGravel, false);
  if (traits_.dustEndsAtTargetExit && other.CompareTag(kTargetTag))
    SetActiveIfSet(particleForGravel, false);
}

void LoadCounter::Update() {
  // loadGravel stays set for the whole of the emptying, so emptying_ is what keeps the next frames
  // from starting Empty again.
  if (loadGravel && !emptying_) {
    emptying_ = true;
    StartSequence(Empty());
  }
  // Moving the count one past the target makes this equality fail from the next frame on, so the
  // completion runs once: with a target of 3 the count rests at 4.
  if (gravelFillCount != traits_.target) return;
  gravelFillCount = traits_.target + 1;
  updateTaskOnce = true;
  if (traits_.completeTimeScale > 0) GetRun().GetTime().timeScale = traits_.completeTimeScale;
  if (traits_.completeDelay > 0)
    Invoke(traits_.completeOperation, traits_.completeDelay);
  else
    LevelDone();
  updateTaskOnce = false;
}

void LoadCounter::LevelDone() { CallLevel(GetWorld(), traits_.controllerClass, traits_.complete); }

// The fill must be hidden before `once` is set again. Otherwise a bucket still at the target would
// pass Dropped and the same load would count twice. Clearing both flags last lets Update accept
// the next load.
Sequence LoadCounter::Empty() {
  SetActiveIfSet(particleForGravel, true);
  co_await Wait{kEmptySeconds};
  SetActiveIfSet(gravelFillObj, false);
  Reveal();
  SetActiveIfSet(particleForGravel, false);
  once = true;
  loadGravel = false;
  emptying_ = false;
}

void LoadCounter::Reveal() {
  // The count rests one past the target once the level is complete; the load it stands for
  // is the target's.
  const int n = std::min(gravelFillCount, traits_.target);
  const int level = LevelIndex();
  // The first matching row wins, so a row for one level must stand before a row for every level.
  for (const LoadReveal& r : traits_.reveals) {
    // A revealLevel of -1 turns a kAtRevealLevel row into one that matches at every level.
    const int at = r.level == kAtRevealLevel ? revealLevel : r.level;
    if (at != -1 && at != level) continue;
    // Blocks and Gravel share one list: for the loader, gravelStonesFor_L5 holds the placed road
    // blocks.
    const std::vector<Ref<GameObject>>& heaps = r.heaps == HeapList::Gravel   ? gravelStonesFor_L5
                                                : r.heaps == HeapList::Sand   ? gravelStonesFor_L7
                                                : r.heaps == HeapList::Blocks ? gravelStonesFor_L5
                                                                              : gravelStones;
    const int entry = r.firstOnly ? 0 : n - 1;
    if (GameObject* heap = EntryAt(heaps, entry)) heap->SetActive(true);
    if (r.heaps == HeapList::Blocks) SetActiveIfSet(taken_, false);
    Text(r.text);
    break;
  }
  // Tested outside the loop, so the road is hidden at its level whether or not a row matched.
  if (BrokenRoad && level == revealLevel) BrokenRoad->SetActive(false);
}

// The waiting block a scoop takes: the one the bucket met (the list's entry it belongs to), so
// blocks can be taken in any order; a block outside the list takes the entry at the count.
GameObject* LoadCounter::WaitingBlock(GameObject* met) const {
  // Climbing the parents lets a collider on a child object find the list entry it belongs to.
  for (Transform* t = met ? &met->GetTransform() : nullptr; t; t = t->Parent())
    for (const Ref<GameObject>& entry : DummyRoadBlocks)
      if (entry.Get() == &t->GetGameObject()) return entry.Get();
  return EntryAt(DummyRoadBlocks, gravelFillCount);
}

// -1 when the row keys nothing to a level, or its controller or field is missing.
int LoadCounter::LevelIndex() const {
  // A store key takes precedence over a controller field.
  if (!traits_.levelKey.empty()) return SavedProgress(GetRun()).GetInt(traits_.levelKey);
  if (traits_.levelField.empty()) return -1;
  const Component* controller = LevelController(GetWorld(), traits_.controllerClass);
  const FieldInfo* field = controller ? controller->Class().FindField(traits_.levelField) : nullptr;
  if (!field) return -1;
  // The field is read as text, and all of it must parse as an integer: "9" gives 9, while "9.0" or
  // an empty text gives -1.
  const std::string text = field->Dump(controller);
  int value = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : -1;
}

void LoadCounter::Text(std::string_view text) {
  ShowObjective(GetWorld(), traits_.controllerClass, text);
}

// ---- the bed joystick -------------------------------------------------------------------

void TruckBackHandler::Start() {
  // A joystick set beforehand is kept; the one on this object is only the fallback.
  if (JoyStick) return;
  JoyStick = GetComponent<Joystick>();
  if (!JoyStick)
    Log::Warning("TruckBackHandler on '{}' has no joystick: set its JoyStick or add a Joystick",
                 Name());
}

void TruckBackHandler::FixedUpdate() {
  const Joystick* stick = JoyStick.Get();
  GameObject* bed = TruckBBackObj.Get();
  if (!stick || !bed) return;
  const float m = stick->GetAxis("Vertical");
  VerticalMovement = m;
  // Returning at 0 leaves the bed at its present angle when the stick is released.
  if (m == 0) return;
  GameObject* pose = (m > 0 ? BackUpperLimit : BackLowerLimit).Get();
  if (!pose) return;
  Transform& t = bed->GetTransform();
  const float dt = GetRun().GetTime().fixedDeltaTime;
  // Each step covers a share of the angle still left, so the bed slows as it nears the pose. With
  // a step of 0.02 s the share is 0.01: 40 degrees left means 0.4 degrees now. Only the axis sign
  // matters, not how far the stick is pushed.
  t.SetLocalRotation(
      glm::slerp(t.LocalRotation(), pose->GetTransform().LocalRotation(), kEaseRate * dt));
}

}  // namespace gw
