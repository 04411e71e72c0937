#pragma once
// A marker over the current goal: every frame it stands `height` above the first of its
// `targets` that is shown (active in the hierarchy), bobbing and turning, and its children
// (the marker's look) are shown; with no target shown they are hidden. Targets are listed in
// the order they are worked, so a goal done (hidden) hands the marker on to the next.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gw {

class GoalMarker : public Behaviour {
 public:
  std::vector<Ref<GameObject>> targets;
  float height = 3;      // metres above the target's origin
  float bob = 0.3f;      // metres up and down
  float turnSpeed = 90;  // degrees per second about the up axis

  // The target marked now, or nullptr.
  GameObject* Current() const;

  void LateUpdate() override;

 private:
  float time_ = 0;
};

}  // namespace gw
