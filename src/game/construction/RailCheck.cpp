/*
 * Counts trigger entries tagged Rail, unparents each one and, once the count reaches six,
 * schedules a TaskHandler call for each entry.
 */
#include "game/construction/RailCheck.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/construction/ConstructionState.h"

namespace gw {

namespace {
constexpr int kRailsPerTask = 6;
}  // namespace

void RailCheck::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Rail")) return;
  // Counts entries, not distinct rails; nothing here lowers it again.
  ++railCount_;
  other.GetGameObject().GetTransform().SetParent(nullptr);
  if (railCount_ < kRailsPerTask) return;
  Log::Info("{}", railCount_);
  InvokeController(GetWorld(), kSceneHandlerObject, "TaskHandler", 2.0f);
}

}  // namespace gw
