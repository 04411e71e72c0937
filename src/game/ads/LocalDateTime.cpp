/*
 * Reads and fixes the time through the current run's LocalClock.
 */
#include "game/ads/LocalDateTime.h"

#include "engine/core/Run.h"

namespace gw {

LocalDateTime::TimePoint LocalDateTime::Now() { return Run::Current().Get<LocalClock>().Now(); }

void LocalDateTime::SetNow(std::optional<TimePoint> now) {
  Run::Current().Get<LocalClock>().Fix(now);
}

float LocalDateTime::HoursBetween(TimePoint from, TimePoint to) {
  // Fractions are kept: 90 minutes give 1.5, not 1.
  return std::chrono::duration<float, std::ratio<3600>>(to - from).count();
}

}  // namespace gw
