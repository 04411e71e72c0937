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
  GameTasksController* controller = SingleInstance<GameTasksController>::Of(GetRun());
  // A level already won stays won: no buzz and no failure text over the complete screen.
  if (controller && controller->Completed()) return;
  GetRun().Get<AppServices>().Vibrate();
  if (!controller) return;
  controller->showObjective(std::string(kCollided));
  controller->GameFailedBecause(FailReason);
}

}  // namespace gw
