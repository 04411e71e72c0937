#include "game/tasks/GameFailed.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/platform/AppServices.h"
#include "game/app/SingleInstance.h"
#include "game/tasks/GameTasksController.h"

namespace gw {

void GameFailed::OnTriggerEnter(Collider& other) {
  if (other.CompareTag(kObstacleTag)) Failed();
}

void GameFailed::OnCollisionEnter(Collision& collision) {
  if (collision.collider && collision.Tag() == kObstacleTag) Failed();
}

void GameFailed::Failed() {
  GetRun().Get<AppServices>().Vibrate();
  GameTasksController* controller = SingleInstance<GameTasksController>::Of(GetRun());
  if (!controller) return;
  controller->showObjective(std::string(kCollided));
  controller->GameFailedBecause(FailReason);
}

}  // namespace gw
