#pragma once
// The device's local date and time, as the game reads it for every rule that counts hours
// or days (rewards, their countdown, the rating prompt's dates). One per run, so that tests,
// scripts and a start time given on the command line move it without waiting and without
// touching the machine's clock.
//
// Three sources: the machine's clock (the default); a start time that then runs on with the
// run's own clock (unscaled frame time, so a headless run reads the same times on every
// machine); a fixed time that stays put. Any of them can be moved forward.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace gw {

class Run;

class LocalClock {
 public:
  // Whole seconds: the earliest time would not fit the clock's nanoseconds.
  using TimePoint = std::chrono::sys_seconds;

  explicit LocalClock(Run& run) : run_(run) {}

  TimePoint Now() const;
  // From now on the clock reads `t`, then runs on with the run's clock.
  void StartAt(TimePoint t);
  // The clock reads `t` until it is moved again (nullopt: back to the machine's clock).
  void Fix(std::optional<TimePoint> t);
  // Moves the clock forward (or back, for a negative span) whatever its source.
  void Forward(std::chrono::seconds span) { shift_ += span; }

  // The earliest time a stored text can stand for (0001-01-01); what unreadable texts read as.
  static TimePoint Earliest();
  // "YYYY-MM-DD HH:MM:SS" in local time.
  static std::string ToText(TimePoint t);
  // The time a text of that form stands for; nullopt when it cannot be read.
  static std::optional<TimePoint> Parse(std::string_view text);

 private:
  enum class Source { Machine, Running, Fixed };
  Run& run_;
  Source source_ = Source::Machine;
  TimePoint base_{};
  double baseRunSeconds_ = 0;
  std::chrono::seconds shift_{0};
};

}  // namespace gw
