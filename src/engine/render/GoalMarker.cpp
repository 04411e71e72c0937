/*
 * Each late update picks a goal, matches the children's visibility to it, then moves and spins the
 * marker.
 */
#include "engine/render/GoalMarker.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace gw {

GameObject* GoalMarker::Current() const {
  for (const Ref<GameObject>& target : targets)
    if (target && target->ActiveInHierarchy()) return target.Get();
  return nullptr;
}

void GoalMarker::LateUpdate() {
  time_ += GetWorld().GetTime().deltaTime;
  GameObject* goal = Current();
  Transform& self = GetTransform();
  // Only the children are switched, not this object, and only when their state differs.
  for (Transform* look : self.Children())
    if (look->GetGameObject().ActiveSelf() != (goal != nullptr))
      look->GetGameObject().SetActive(goal != nullptr);
  if (!goal) return;
  // With the default height 3 and bob 0.3, lift swings between 2.7 and 3.3.
  const float lift = height + bob * std::sin(time_ * 3.0f);
  self.SetPosition(goal->GetTransform().Position() + vec3::Up * lift);
  self.SetEulerAngles({0, std::fmod(time_ * turnSpeed, 360.0f), 0});
}

}  // namespace gw
