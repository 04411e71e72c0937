#include "game/jobs/LoadCounter.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Run.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/vehicle/Joystick.h"
#include "game/app/PrefsKeys.h"
#include "game/app/SavedProgress.h"
#include "game/app/SceneLookup.h"
#include "game/machines/ExcavatorControlls.h"

namespace gw {

namespace {

constexpr LoadReveal kDiggingReveals[] = {
    {4, HeapList::Gravel, false, "Now Carefully Drive Back The Excavator And Dig Again."},
    {6, HeapList::Sand, false, "Pick The Sand Again."},
};
constexpr LoadCounterTraits kDigging{
    .controllerClass = "GameController",
    .levelKey = keys::SelectedExcTrainingLevel,
    .scoops = true,
    .drop = DropTest::BucketAtDumpAngle,
    .target = 3,
    .completeTimeScale = 0.01f,
    .complete = {"ExcavatorTrainingSceneHandler", "ShowLevelCompleteScreen"},
    .reveals = kDiggingReveals,
};

constexpr LoadReveal kUnloadingReveals[] = {{-1, HeapList::Stones, true, "Well Done !!!"}};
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

}  // namespace

Digging::Digging() : LoadCounter(kDigging) {}
Unloading::Unloading() : LoadCounter(kUnloading) {}

float LoadCounter::HandX() const { return ExCD ? ExCD->handX : 0; }

bool LoadCounter::FillShown() const { return gravelFillObj && gravelFillObj->ActiveSelf(); }

void LoadCounter::OnTriggerEnter(Collider& other) {
  if (!traits_.scoops) return;
  if (other.CompareTag(kPileTag)) {
    SetActiveIfSet(particleForGravel, true);
    if (HandX() > kScoopAbove) Scoop(true);
  } else if (other.CompareTag(kSandTag) && HandX() > kScoopAbove) {
    Scoop(false);
  }
}

// A bucket that is already full takes nothing more: the pile shrinks and the next arrow shows
// once per load, however often the full bucket dips into the pile.
void LoadCounter::Scoop(bool gravel) {
  if (FillShown() || !once) return;
  SetActiveIfSet(gravelFillObj, true);
  if (!gravel) {
    Text("Now Drop This In The Dump Truck.");
    return;
  }
  if (GameObject* pile = gravelObjFor_L5.Get()) {
    Transform& t = pile->GetTransform();
    Vec3 scale = t.LocalScale();
    scale.x = std::max(0.f, scale.x - kPileShrink);
    t.SetLocalScale(scale);
  }
  if (GameObject* arrow = EntryAt(arrowsFor_L5, gravelFillCount)) arrow->SetActive(true);
  Text("Now Drop This Towards The Arrow Shown.");
}

void LoadCounter::OnTriggerStay(Collider& other) {
  if (traits_.scoops && other.CompareTag(kPileTag)) SetActiveIfSet(particleForGravel, true);
  if (!other.CompareTag(kTargetTag)) return;
  const bool dropped = traits_.drop == DropTest::BucketAtDumpAngle
                           ? HandX() == kDumpAngle && FillShown()
                           : FillShown();
  if (!dropped) return;
  if (once) {
    once = false;
    ++gravelFillCount;
  }
  loadGravel = true;
}

void LoadCounter::OnTriggerExit(Collider& other) {
  if (traits_.scoops && other.CompareTag(kPileTag)) SetActiveIfSet(particleForGravel, false);
  if (traits_.dustEndsAtTargetExit && other.CompareTag(kTargetTag))
    SetActiveIfSet(particleForGravel, false);
}

void LoadCounter::Update() {
  if (loadGravel && !emptying_) {
    emptying_ = true;
    StartSequence(Empty());
  }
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
  const int level =
      traits_.levelKey.empty() ? -1 : SavedProgress(GetRun()).GetInt(traits_.levelKey);
  for (const LoadReveal& r : traits_.reveals) {
    if (r.level >= 0 && r.level != level) continue;
    const std::vector<Ref<GameObject>>& heaps = r.heaps == HeapList::Gravel ? gravelStonesFor_L5
                                                : r.heaps == HeapList::Sand ? gravelStonesFor_L7
                                                                            : gravelStones;
    if (GameObject* heap = EntryAt(heaps, r.firstOnly ? 0 : n - 1)) heap->SetActive(true);
    Text(r.text);
    return;
  }
}

void LoadCounter::Text(std::string_view text) {
  ShowObjective(GetWorld(), traits_.controllerClass, text);
}

// ---- the bed joystick -------------------------------------------------------------------

void TruckBackHandler::Start() {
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
  if (m == 0) return;
  GameObject* pose = (m > 0 ? BackUpperLimit : BackLowerLimit).Get();
  if (!pose) return;
  Transform& t = bed->GetTransform();
  const float dt = GetRun().GetTime().fixedDeltaTime;
  t.SetLocalRotation(
      glm::slerp(t.LocalRotation(), pose->GetTransform().LocalRotation(), kEaseRate * dt));
}

}  // namespace gw
