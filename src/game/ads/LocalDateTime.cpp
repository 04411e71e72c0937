/*
 * Turns whole-second times into local-time text and back, and supplies the current time from the
 * device clock or from a value fixed in the run's state. Text that cannot be read gives Earliest()
 * instead of an error, so callers see a very old time. Both conversions use the machine's time
 * zone, so a text read under another zone stands for a different instant.
 */
#include "game/ads/LocalDateTime.h"

#include <time.h>

#include <cstdio>

#include "engine/core/Run.h"

namespace gw {

namespace {
struct LocalClockState {
  std::optional<LocalDateTime::TimePoint> fixed;
};
}  // namespace

LocalDateTime::TimePoint LocalDateTime::Earliest() {
  // Seconds from 0001-01-01 to 1970-01-01 (proleptic Gregorian calendar).
  return TimePoint(std::chrono::seconds(-62135596800LL));
}

LocalDateTime::TimePoint LocalDateTime::Now() {
  const auto& fixed = Run::Current().Get<LocalClockState>().fixed;
  return fixed ? *fixed
               : std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

void LocalDateTime::SetNow(std::optional<TimePoint> now) {
  Run::Current().Get<LocalClockState>().fixed = now;
}

std::string LocalDateTime::ToText(TimePoint t) {
  const time_t seconds = static_cast<time_t>(t.time_since_epoch().count());
  struct tm local {};
  if (!localtime_r(&seconds, &local)) return {};
  char text[80];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

LocalDateTime::TimePoint LocalDateTime::FromText(std::string_view text) {
  int year, month, day, hour, minute, second;
  char rest;
  const std::string copy(text);
  // The final %c catches trailing characters: a well-formed text converts 6 fields, while one with
  // an extra letter converts 7 and is refused.
  if (std::sscanf(copy.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &year, &month, &day, &hour, &minute,
                  &second, &rest) != 6)
    return Earliest();
  if (year < 1900 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 ||
      minute < 0 || minute > 59 || second < 0 || second > 60)
    return Earliest();
  struct tm local {};
  // struct tm counts years from 1900 and months from 0, so 2024-03 is stored as 124 and 2.
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  local.tm_isdst = -1;  // let the machine's rules say whether summer time applied
  const time_t seconds = mktime(&local);
  if (seconds == static_cast<time_t>(-1)) return Earliest();
  return TimePoint(std::chrono::seconds(seconds));
}

float LocalDateTime::HoursBetween(TimePoint from, TimePoint to) {
  // The ratio makes one tick 3600 seconds, so 5400 seconds give 1.5.
  return std::chrono::duration<float, std::ratio<3600>>(to - from).count();
}

}  // namespace gw
