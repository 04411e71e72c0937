#include "game/tasks/GameFailed.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/platform/AppServices.h"
#include "game/app/SingleInstance.h"
#include "game/tasks/GameTasksController.h"

namespace gw {

void GameFailed::OnTriggerEnter(Collider& other) {
  // A solid obstacle met by one of the machine's own trigger volumes (a tool's reach, a hitch)
  // is no touch: nothing of the machine that can be seen reached it. The body's real contact,
  // if it comes, is a collision.
  if (other.CompareTag(kObstacleTag) && other.IsTrigger()) Failed();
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
