/*
 * Moves logs from pile to house by showing and hiding objects, and drives the crane's rope and
 * turntable from a joystick. Trigger contacts record which volume the hook is in, and pickLog and
 * dropLog act only when that state allows it. The index i advances on a laid log, so one number
 * selects both the log to pick and the place to lay it.
 */
#include "game/jobs/Crane.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/vehicle/Joystick.h"
#include "game/app/SceneLookup.h"
#include "game/machines/ExcavatorControlls.h"

namespace gw {

namespace {

// Below this the hook's scale would be too thin to turn back, whatever a level sets.
constexpr float kThinnestRope = 0.01f;

}  // namespace

void hookScript::OnTriggerEnter(Collider& other) {
  if (other.CompareTag(kLogTag)) {
    inGroundLogs = true;
    if (!isDropable) Invoke("showPickHelp", kHelpDelay);
  } else if (other.CompareTag(kBuildTag)) {
    atRoof = true;
    if (isDropable) Invoke("showDropHelp", kHelpDelay);
  }
}

// The collider is not examined: any exit clears both flags.
void hookScript::OnTriggerExit(Collider&) {
  inGroundLogs = false;
  atRoof = false;
}

void hookScript::pickLog() {
  // Past the pile's last log there is nothing left to take.
  GameObject* log = EntryAt(groundLogs, i);
  // i stays as it is here, so picking again before a drop selects the same log.
  if (!inGroundLogs || !log) return;
  SetActiveIfSet(pickLogHelp, false);
  log->SetActive(false);
  SetActiveIfSet(hookLog, true);
  isDropable = true;
}

void hookScript::dropLog() {
  if (atRoof && isDropable) {
    if (GameObject* laid = EntryAt(buildingLogs, i)) {
      SetActiveIfSet(dropLogHelp, false);
      SetActiveIfSet(hookLog, false);
      laid->SetActive(true);
      isDropable = false;
      ++i;
    }
  }
  // Every press from the second laid log on, whether it laid one or not.
  if (i >= kLogsToComplete)
    if (GameObject* controller = gpController.Get()) controller->SendMessage("GameComplete");
}

void hookScript::showPickHelp() { SetActiveIfSet(pickLogHelp, true); }

void hookScript::showDropHelp() { SetActiveIfSet(dropLogHelp, true); }

// A rope of 1 with input 0.5 and speed 0.1 becomes 0.95. std::clamp needs its lower bound not
// above its upper one, so a longest below the floor is raised to it, and the rope then stays at
// that length.
float StepRope(float rope, float input, float speed, float shortest, float longest) {
  const float low = std::max(shortest, kThinnestRope);
  return std::clamp(rope - input * speed, low, std::max(longest, low));
}

void CraneControls::Start() {
  if (!JoyStick) JoyStick = GetComponent<Joystick>();
  if (!JoyStick)
    Log::Warning(
        "CraneControls on '{}' has no joystick: set its JoyStick or add a Joystick to "
        "the object",
        Name());
  // FixedUpdate corrects the block only while the rope moves, so the starting length is handled
  // here.
  if (const GameObject* rope = hook.Get()) KeepBlockShape(rope->GetTransform().LocalScale().y);
}

void CraneControls::FixedUpdate() {
  const Joystick* stick = JoyStick.Get();
  if (!stick) return;
  VerticalMovement = stick->GetAxis("Vertical");
  HorizontalMovement = stick->GetAxis("Horizontal");

  if (GameObject* rope = hook.Get(); rope && VerticalMovement != 0) {
    Transform& t = rope->GetTransform();
    Vec3 scale = t.LocalScale();
    scale.y = StepRope(scale.y, VerticalMovement, Rope_Speed, Rope_Min, Rope_Max);
    t.SetLocalScale(scale);
    KeepBlockShape(scale.y);
  }
  if (GameObject* base = craneBase.Get(); base && HorizontalMovement != 0) {
    Transform& t = base->GetTransform();
    const Vec3 euler = t.LocalEulerAngles();
    t.SetLocalEulerAngles({euler.x, StepSwing(euler.y, HorizontalMovement, Base_Speed), euler.z});
  }
}

// The block inherits the hook's y scale, so the reciprocal cancels it: a rope of 4 gives the block
// 0.25, and 4 * 0.25 is 1. A rope of zero or less is skipped because it has no usable reciprocal.
void CraneControls::KeepBlockShape(float rope) {
  GameObject* block = hookBlock.Get();
  if (!block || rope <= 0) return;
  Transform& t = block->GetTransform();
  Vec3 scale = t.LocalScale();
  scale.y = 1 / rope;
  t.SetLocalScale(scale);
}

}  // namespace gw
