#pragma once
// A rule the level author wires in the scene: once every object to check is shown, the objects
// to enable are shown too (and the rule may then remove its own object).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gw {

class GameObject;

class EnableWhenAllEnable : public Behaviour {
 public:
  std::vector<Ref<GameObject>> ToCheck;  // unset entries are skipped; none counts as all on
  std::vector<Ref<GameObject>> ToEnable;
  bool SelfDestructAfter = false;

  // After every update of the frame, so that what this frame showed counts.
  void LateUpdate() override;
};

}  // namespace gw
