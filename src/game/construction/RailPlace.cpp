#include "game/construction/RailPlace.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/construction/ConstructionState.h"

namespace gw {

namespace {
constexpr int kRailsPerTask = 6;
}  // namespace

void RailPlace::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Rail")) return;
  HideAndDestroy(other.GetGameObject(), 0.1f);
  Log::Info("Triggering");
  ++railCount_;
  load_ = true;
  // Every rail from the sixth on reports: a level offers exactly six.
  if (railCount_ >= kRailsPerTask) CallController(GetWorld(), kControllerObject, "TaskHandler");
}

void RailPlace::Update() {
  if (!load_) return;
  if (static_cast<int>(railTracks.size()) >= railCount_)
    SetActiveIfSet(railTracks[railCount_ - 1], true);
  load_ = false;
}

}  // namespace gw
