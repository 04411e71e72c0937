#include "game/machines/ContactTimer.h"

namespace gw {

bool ContactTimer::Touch(GameObject& object) {
  if (!Holding()) {
    // A first contact, or one back after a parting: the count starts over.
    object_ = object;
    seconds_ = 0;
  } else if (object_.Get() != &object) {
    return false;
  }
  sinceTouch_ = 0;
  return true;
}

void ContactTimer::Advance(float seconds, bool running) {
  if (!Holding()) {
    Reset();
    return;
  }
  // The lapse is counted after the check: a touch in this frame's steps left it at 0.
  sinceTouch_ += seconds;
  if (!running)
    seconds_ = 0;
  else if (seconds_ < runsBelow_)
    seconds_ += seconds;
}

void ContactTimer::Reset() {
  object_.Reset();
  seconds_ = 0;
  sinceTouch_ = 0;
}

}  // namespace gw
