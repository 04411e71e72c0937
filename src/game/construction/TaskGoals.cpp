/*
 * Records each target's parent and child count once, in Start, then compares the live targets with
 * those records to find the goal to mark. Update asks Current for that goal, Current tests
 * candidates with Open, and the result is copied into the GoalMarker. Records and goals are paired
 * by index, so the goals must keep their order after Start.
 */
#include "game/construction/TaskGoals.h"

#include "engine/core/Transform.h"
#include "engine/render/GoalMarker.h"
#include "engine/render/Renderer.h"
#include "game/construction/GamePlayController.h"

namespace gw {

namespace {
// An empty reference counts as not shown, and so does an object hidden through a parent.
bool Shown(const Ref<GameObject>& object) { return object && object->ActiveInHierarchy(); }
}  // namespace

void TaskGoals::Start() {
  startParents_.clear();
  startChildren_.clear();
  for (const TaskGoal& goal : goals) {
    const GameObject* target = goal.target.Get();
    // A goal without a target still adds an entry, which keeps the indexes in step with goals.
    startParents_.push_back(target ? target->GetTransform().Parent() : nullptr);
    startChildren_.push_back(target ? target->GetTransform().Children().size() : 0);
  }
  started_ = true;
}

bool TaskGoals::Open(size_t index) const {
  const TaskGoal& goal = goals[index];
  if (!Shown(goal.target) || Shown(goal.doneWhenShown)) return false;
  const Transform& target = goal.target->GetTransform();
  // A goal listed after the start has no record of how it started: as it is now.
  const bool recorded = index < startParents_.size();
  switch (goal.doneWhen) {
    case TaskGoalDone::Hidden:
      // The target was found to be shown above, so a goal of this kind is still open here.
      return true;
    case TaskGoalDone::Picked:
      return !recorded || target.Parent() == startParents_[index];
    case TaskGoalDone::Loaded:
      // A rock that starts with one child is open at one and done at two.
      return !recorded || target.Children().size() <= startChildren_[index];
    case TaskGoalDone::Drawn: {
      const MeshRenderer* mesh = goal.target->GetComponent<MeshRenderer>();
      return !(mesh && mesh->Enabled());
    }
  }
  return true;
}

// The result points into goals, so it is valid only until that vector changes. Before Start it is
// nullptr, as there are no records to compare with.
const TaskGoal* TaskGoals::Current() const {
  const GamePlayController* controller = GamePlayController::Instance();
  if (!controller || !started_) return nullptr;
  for (const Ref<GameObject>* screen :
       {&controller->GCScreen, &controller->GFScreen, &controller->RandomCardScreen})
    if (Shown(*screen)) return nullptr;
  for (size_t i = 0; i < goals.size(); ++i)
    if (goals[i].level == controller->LevelCheck && goals[i].task == controller->task && Open(i))
      return &goals[i];
  return nullptr;
}

void TaskGoals::Update() {
  GoalMarker* marker = GetComponent<GoalMarker>();
  if (!marker) return;
  // Cleared first, so that a frame without an open goal leaves the marker no target.
  marker->targets.clear();
  if (const TaskGoal* goal = Current()) {
    marker->targets.push_back(goal->target);
    marker->height = goal->height;
  }
}

}  // namespace gw
