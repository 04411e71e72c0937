#include "game/construction/RailCheck.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/construction/ConstructionState.h"
#include "game/construction/RailPlace.h"

namespace gw {

namespace {
constexpr int kRailsPerTask = 6;
}  // namespace

void RailCheck::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Rail")) return;
  ++railCount_;
  other.GetGameObject().GetTransform().SetParent(nullptr);
  const RailPlace* zone = railZone.Get();
  // A rail the zone took never reaches the counter, so the two counts together are the rails
  // that have come down.
  const int down = railCount_ + (zone ? zone->RailCount() : 0);
  if (down < kRailsPerTask) return;
  Log::Info("{}", down);
  // With a zone, the zone alone completes the task: a second report here would start the
  // level's last task over behind its complete screen.
  if (railZone)
    Invoke("CheckZone", kReportDelay);
  else
    InvokeController(GetWorld(), kSceneHandlerObject, "TaskHandler", kReportDelay);
}

void RailCheck::CheckZone() {
  const RailPlace* zone = railZone.Get();
  const int held = zone ? zone->RailCount() : 0;
  if (missed_ || held >= kRailsPerTask) return;
  missed_ = true;
  Log::Info("rails outside the zone: {}", kRailsPerTask - held);
  railsMissedCallBack.Invoke();
}

}  // namespace gw
