#include "game/construction/CollectRail.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/construction/ConstructionState.h"

namespace gw {

namespace {

bool Shown(const Ref<GameObject>& object) { return object && object->ActiveSelf(); }

}  // namespace

bool CollectRail::CarriesRail() const { return Shown(rail); }
bool CollectRail::CarriesPatch() const { return Shown(patch); }

void CollectRail::OnTriggerEnter(Collider& other) {
  GameObject& go = other.GetGameObject();
  if (other.CompareTag("Rail") && GetTransform().ChildCount() == 0) {
    go.GetTransform().SetParent(&GetTransform());
    rail = go;
  }
  if (other.CompareTag("RailPatch")) {
    if (Rigidbody* body = go.GetComponent<Rigidbody>()) body->isKinematic = true;
    go.GetTransform().SetParent(&GetTransform());
    patch = go;
  }
  if (other.CompareTag("GravelStones")) {
    SetActiveIfSet(gravelFillObj, true);
    Log::Info("gravel stones{}", gravelFillCount);
  }
  if (other.CompareTag("DumperBack") && Shown(gravelFillObj)) {
    if (once_) {
      once_ = false;
      ++gravelFillCount;
    }
    loadGravel_ = true;
    Log::Info("Dumper Back");
  }
}

void CollectRail::Update() {
  // Each flag is cleared before its call, so the task is reported once.
  if (railsPatchHasSet) {
    railsPatchHasSet = false;
    CallController(GetWorld(), kControllerObject, "TaskHandler");
  }
  if (railsHasSet) {
    railsHasSet = false;
    CallController(GetWorld(), kControllerObject, "TaskHandler");
  }
  if (loadGravel_ && !filling_) {
    filling_ = true;
    StartSequence(FillDumper());
  }
  if (gravelFillCount == 4 && updateTaskOnce_) {
    updateTaskOnce_ = false;
    gravelFillCount = 5;
    // The hand-over hides the excavator, and its bucket's pour with it: the last load reports
    // once its heap lies in the dumper.
    if (filling_)
      reportAfterPour_ = true;
    else
      CallController(GetWorld(), kControllerObject, "TaskHandler");
  }
}

// A hidden collector loses its fill sequence; a load still pending fills when it is back (and
// reports then, if it was the last).
void CollectRail::OnDisable() { filling_ = false; }

Sequence CollectRail::FillDumper() {
  SetActiveIfSet(particleForGravel, true);
  co_await Wait{3.5f};
  SetActiveIfSet(gravelFillObj, false);
  // The count as it is now: after the fourth load it is already 5, so pile 4 shows.
  if (gravelFillCount >= 1 && static_cast<int>(gravelStones.size()) >= gravelFillCount)
    SetActiveIfSet(gravelStones[gravelFillCount - 1], true);
  SetActiveIfSet(particleForGravel, false);
  once_ = true;
  loadGravel_ = false;
  filling_ = false;
  if (reportAfterPour_) {
    reportAfterPour_ = false;
    CallController(GetWorld(), kControllerObject, "TaskHandler");
  }
}

}  // namespace gw
