#pragma once
// Steers the goal marker on its own object through the goals of the task being played.
//
// Every frame it takes the level and task of the live construction controller and hands the
// marker the first goal of that task that is still open, in the order listed; with none open
// (or on the complete, gift-card and fail screens) the marker has nothing to stand over and
// hides. A goal is open while its target is shown and its own test of done has not passed:
//   Hidden  - only the target's going (hidden or destroyed) ends it: rocks, markers, zones;
//   Picked  - also the target leaving the parent it started under (a mine in the driver's
//             hand, a rail on the hook);
//   Loaded  - also the target holding more children than it started with (a big rock with
//             its mine);
//   Drawn   - also the target's own mesh being switched on (a patch the gravel is spread on).
// And, whatever the test, `doneWhenShown` being shown (the rail laid on a sleeper, the gravel
// in the bucket). The list's order is the order the player is led through; a goal done out
// of order no longer holds the marker, so it passes on to the next open one.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace gw {

class Transform;

enum class TaskGoalDone { Hidden, Picked, Loaded, Drawn };

struct TaskGoal {
  int32_t level = 0;
  int32_t task = 0;
  Ref<GameObject> target;
  TaskGoalDone doneWhen = TaskGoalDone::Hidden;
  Ref<GameObject> doneWhenShown;
  float height = 1.5f;  // of the marker above the target's origin
};

class TaskGoals : public Behaviour {
 public:
  std::vector<TaskGoal> goals;

  // The goal the marker stands over now, or nullptr.
  const TaskGoal* Current() const;

  void Start() override;
  void Update() override;

 private:
  bool Open(size_t index) const;

  // Each goal's target as it started: its parent and how many children it had.
  std::vector<const Transform*> startParents_;
  std::vector<size_t> startChildren_;
  bool started_ = false;
};

}  // namespace gw
