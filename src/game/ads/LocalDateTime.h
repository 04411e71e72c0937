#pragma once
// The local date and time as the game's rules count hours with it (the rating prompt, the
// daily reward), read from the run's one clock (engine/platform/LocalClock.h), and its stored
// text form "YYYY-MM-DD HH:MM:SS" (local time, read back by the same machine).

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/LocalClock.h"

namespace gw {

class LocalDateTime {
 public:
  using TimePoint = LocalClock::TimePoint;

  // The earliest time a stored text can stand for (0001-01-01); what unreadable texts read as.
  static TimePoint Earliest() { return LocalClock::Earliest(); }
  // The current run's "now".
  static TimePoint Now();
  // Fixes "now" for the current run (tests); nullopt returns to the device clock.
  static void SetNow(std::optional<TimePoint> now);

  static std::string ToText(TimePoint t) { return LocalClock::ToText(t); }
  // The time a stored text stands for; Earliest() when the text cannot be read.
  static TimePoint FromText(std::string_view text) {
    return LocalClock::Parse(text).value_or(Earliest());
  }
  // Hours from `from` to `to` (negative when `to` is earlier).
  static float HoursBetween(TimePoint from, TimePoint to);
  // Seconds from `from` to `to`, in double precision (the earliest time is 63 billion away).
  static double SecondsBetween(TimePoint from, TimePoint to) {
    return static_cast<double>((to - from).count());
  }
};

}  // namespace gw
