#include "game/construction/DrillCrush.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Run.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/app/ProgressCue.h"
#include "game/construction/ObjectShake.h"

namespace gw {

namespace {

// The two tools side by side.
constexpr RockToolTraits kDrill{.toolSwitch = &ConstructionState::CrusherRotate,
                                .rocksDropCount = &ConstructionState::drillRocksDropCount,
                                .timerRunsBelow = 3.5f,
                                .breaksAt = 3.0f,
                                .rocksPerTask = 4,
                                .controllerObject = kSceneHandlerObject,
                                .cueLine = "Drilling"};
constexpr RockToolTraits kBlade{.toolSwitch = &ConstructionState::BladerRotate,
                                .rocksDropCount = &ConstructionState::bladeRocksDropCount,
                                .timerRunsBelow = 4.5f,
                                .breaksAt = 4.0f,
                                .rocksPerTask = 3,
                                .controllerObject = kControllerObject,
                                .cueLine = "Cutting"};

// The cue stands this far above a rock's middle, just over the tip of the goal arrow that
// marks the rock (higher, it reads as marking the rock behind).
constexpr float kCueHeight = 2.4f;

// A drilled rock stays in place, shown, until its shake hides it in the next frame: it must
// not break a second time in a further physics step of the same frame.
bool AlreadyBroken(const GameObject& rock) {
  // A rock without an ObjectShake never counts as already broken.
  const ObjectShake* shake = rock.GetComponent<ObjectShake>();
  return shake && shake->life == 0;
}

void SetDust(GameObject& rock, bool shown) {
  SetChildActive(rock, 1, shown);  // the two dust effects
  SetChildActive(rock, 2, shown);
}

}  // namespace

void RockTool::Update() {
  const bool running = ConstructionState::Of(GetRun()).*traits_.toolSwitch;
  GameObject* before = timer_.Held();
  timer_.Advance(GetWorld().GetTime().deltaTime, running);
  GameObject* rock = timer_.Held();
  // A rock the tool has parted from stops throwing dust.
  if (before && before != rock && !AlreadyBroken(*before)) SetDust(*before, false);
  if (!rock || !running) return;
  if (ProgressCue* cue = ProgressCue::Of(GetRun()))
    cue->Show(rock->GetTransform().Position() + vec3::Up * kCueHeight,
              timer_.Seconds() / traits_.breaksAt, traits_.cueLine);
}

void RockTool::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("MediumRock")) return;
  if (GameObject& rock = other.GetGameObject(); !AlreadyBroken(rock)) timer_.Touch(rock);
}

void RockTool::OnTriggerStay(Collider& other) {
  if (!other.CompareTag("MediumRock")) return;
  GameObject& rock = other.GetGameObject();
  if (AlreadyBroken(rock)) return;
  if (!timer_.Touch(rock)) return;  // the tool is at work on another rock
  ConstructionState& state = ConstructionState::Of(GetRun());
  if (!(state.*traits_.toolSwitch)) {
    SetDust(rock, false);
    return;
  }
  if (ObjectShake* shake = rock.GetComponent<ObjectShake>()) shake->Shake();
  SetDust(rock, true);
  if (timer_.Seconds() < traits_.breaksAt) return;

  timer_.Reset();
  BreakRock(rock);
  int& count = state.*traits_.rocksDropCount;
  ++count;
  Log::Info("rock drop count: {}", count);
  if (count == traits_.rocksPerTask) {
    if (!CallController(GetWorld(), traits_.controllerObject, "TaskHandler")) return;
    count = 0;
  }
}

DrillCrush::DrillCrush() : RockTool(kDrill) {}

int& DrillCrush::RocksDropCount() { return ConstructionState::Current().drillRocksDropCount; }

void DrillCrush::BreakRock(GameObject& rock) {
  if (ObjectShake* shake = rock.GetComponent<ObjectShake>()) shake->life = 0;
  if (Rigidbody* body = rock.GetComponent<Rigidbody>()) body->isKinematic = false;
  if (BoxCollider* box = rock.GetComponent<BoxCollider>()) box->SetIsTrigger(false);
  // The drill becomes solid here; GamePlayController::CrushOn makes CrusherObj's capsule a trigger
  // when the panel is opened.
  if (GameObject* drill = GetWorld().Find("drill"))
    if (CapsuleCollider* capsule = drill->GetComponent<CapsuleCollider>())
      capsule->SetIsTrigger(false);
  for (int i = 0; i < 3; ++i) SetChildActive(rock, i, false);
  GetWorld().Destroy(rock, 0.5f);
}

BladeCutter::BladeCutter() : RockTool(kBlade) {}

int& BladeCutter::RocksDropCount() { return ConstructionState::Current().bladeRocksDropCount; }

void BladeCutter::BreakRock(GameObject& rock) {
  // The hidden rock still has its transform, which places the rubble.
  rock.SetActive(false);
  if (GameObject* rubble = SmallrocksParent.Get()) {
    Transform& at = rock.GetTransform();
    // The template may be kept hidden in the level; the rubble left behind is shown.
    GetWorld().Instantiate(*rubble, at.Position(), at.Rotation()).SetActive(true);
  }
  for (int i = 0; i < 3; ++i) SetChildActive(rock, i, false);
}

}  // namespace gw
