/*
 * Computes the time from a base chosen by the source, then adds one shift that Forward can change
 * under any source. StartAt and Fix choose the source and drop the earlier shift. ToText and Parse
 * both go through the machine's time zone, so a text stands for a different instant in another
 * zone.
 */
#include "engine/platform/LocalClock.h"

#include <time.h>

#include <cmath>
#include <cstdio>

#include "engine/core/Run.h"

namespace gw {

LocalClock::TimePoint LocalClock::Now() const {
  TimePoint t{};
  switch (source_) {
    case Source::Machine:
      t = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
      break;
    case Source::Running:
      // Rounded down to whole seconds: started at run second 10.0 and read at 12.7, the clock has
      // moved 2 seconds.
      t = base_ + std::chrono::seconds(static_cast<long long>(
                      std::floor(run_.GetTime().unscaledTime - baseRunSeconds_)));
      break;
    case Source::Fixed:
      t = base_;
      break;
  }
  return t + shift_;
}

void LocalClock::StartAt(TimePoint t) {
  source_ = Source::Running;
  base_ = t;
  // Remembers the run's time at the start, so Now counts only what has passed since.
  baseRunSeconds_ = run_.GetTime().unscaledTime;
  shift_ = std::chrono::seconds(0);
}

void LocalClock::Fix(std::optional<TimePoint> t) {
  source_ = t ? Source::Fixed : Source::Machine;
  base_ = t.value_or(TimePoint{});
  shift_ = std::chrono::seconds(0);
}

LocalClock::TimePoint LocalClock::Earliest() {
  // Seconds from 0001-01-01 to 1970-01-01 (proleptic Gregorian calendar).
  return TimePoint(std::chrono::seconds(-62135596800LL));
}

std::string LocalClock::ToText(TimePoint t) {
  const time_t seconds = static_cast<time_t>(t.time_since_epoch().count());
  struct tm local {};
  if (!localtime_r(&seconds, &local)) return {};
  char text[80];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

std::optional<LocalClock::TimePoint> LocalClock::Parse(std::string_view text) {
  int year, month, day, hour, minute, second;
  char rest;
  // sscanf needs a terminating zero, which a string_view does not promise.
  const std::string copy(text);
  // The final %c catches trailing text: a seventh conversion makes the count 7, so only exactly
  // six fields and nothing after them pass.
  if (std::sscanf(copy.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &year, &month, &day, &hour, &minute,
                  &second, &rest) != 6)
    return std::nullopt;
  if (year < 1900 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 ||
      minute < 0 || minute > 59 || second < 0 || second > 60)
    return std::nullopt;
  struct tm local {};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  local.tm_isdst = -1;  // let the machine's rules say whether summer time applied
  const time_t seconds = mktime(&local);
  if (seconds == static_cast<time_t>(-1)) return std::nullopt;
  return TimePoint(std::chrono::seconds(seconds));
}

}  // namespace gw
