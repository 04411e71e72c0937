#pragma once
// A task's completion zone: a vehicle that reaches it with exactly the task's number of ground
// patches (or the hook with exactly the task's number of rails or patches laid) finishes the
// task. A vehicle that touched more does not finish here.

#include "engine/core/Component.h"

namespace gw {

class Collider;

class CheckLevelCompletion : public Behaviour {
 public:
  // Ground patches, rails and rail patches per task.
  static constexpr int kPerTask = 6;

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace gw
