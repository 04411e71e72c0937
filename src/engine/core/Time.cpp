/*
 * Measures frame lengths on the steady clock, which system time changes cannot turn back.
 */
#include "engine/core/Time.h"

namespace gw {

double RealClock::NextFrame() {
  auto now = std::chrono::steady_clock::now();
  if (!started_) {
    started_ = true;
    last_ = now;
    return 0.0;
  }
  double dt = std::chrono::duration<double>(now - last_).count();
  last_ = now;
  return dt;
}

}  // namespace gw
