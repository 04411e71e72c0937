#pragma once
// Counts the rocks that fall onto the terrain (diagnostic only: nothing reads the count).

#include "engine/core/Component.h"

namespace gw {

struct Collision;

class RockDropCheck : public Behaviour {
 public:
  // Rock falls of the whole run.
  static int& FallCount();

  void OnCollisionEnter(Collision& collision) override;
};

}  // namespace gw
