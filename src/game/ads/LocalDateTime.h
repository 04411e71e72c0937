#pragma once
// The local date and time of the device, as the rating prompt counts hours with it, and its
// stored text form "YYYY-MM-DD HH:MM:SS" (local time, read back by the same machine).
// Tests set the clock of the run (SetNow) to play launches hours apart.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace gw {

class LocalDateTime {
 public:
  // Whole seconds: the earliest time would not fit the clock's nanoseconds.
  using TimePoint = std::chrono::sys_seconds;

  // The earliest time a stored text can stand for (0001-01-01); what unreadable texts read as.
  static TimePoint Earliest();
  // The current run's "now": the device clock, unless a test set one.
  static TimePoint Now();
  // Fixes "now" for the current run (tests); nullopt returns to the device clock.
  static void SetNow(std::optional<TimePoint> now);

  static std::string ToText(TimePoint t);
  // The time a stored text stands for; Earliest() when the text cannot be read.
  static TimePoint FromText(std::string_view text);
  // Hours from `from` to `to` (negative when `to` is earlier).
  static float HoursBetween(TimePoint from, TimePoint to);
};

}  // namespace gw
