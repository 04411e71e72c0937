#pragma once
// The black-out overlay shown at engine start and at each finished task step; its own
// animation calls HideBO when it has played.

#include "engine/core/Component.h"

namespace gw {

class BlackOut : public Behaviour {
 public:
  // Hides the overlay.
  void HideBO();
};

}  // namespace gw
