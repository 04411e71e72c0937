#pragma once
// The black-out overlay shown at engine start and at each finished task step; its own
// animation calls HideBO when it has played.
//
// The blink lasts its animation's default clip in play, and never longer in real time: a step
// that ends the level slows the game to 0.01 for the complete screen, behind which a blink in
// game time would black the screen out a hundred times as long.

#include "engine/core/Component.h"

namespace gw {

class BlackOut : public Behaviour {
 public:
  void OnEnable() override;
  void Update() override;
  // Hides the overlay.
  void HideBO();

 private:
  double shownAt_ = 0;  // unscaled clock time
};

}  // namespace gw
