/*
 * Counts a level's time down through a repeating tick invoked by name and reports the end to a
 * controller component found by class name. StartTimer and ResumeTimer schedule the tick,
 * StopTimer cancels it, and TimerTickMS lowers CurrentTime. Update redraws the text each frame,
 * which also drives the hurry warning.
 */
#include "game/app/TaskTimer.h"

#include <cmath>
#include <cstdio>

#include "engine/reflect/EventList.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Graphic.h"

namespace gw {

namespace {

// The clock keeps a reference to its row, so the rows need static lifetime.
constexpr CountdownTraits kTaskTimer{.controllerClass = "GameTasksController",
                                     .timeOverCall = "timeUp"};
constexpr CountdownTraits kTimer{.controllerClass = "GameController", .timeOverCall = "timeUp"};

constexpr std::string_view kTick = "TimerTickMS";

}  // namespace

TaskTimer::TaskTimer() : CountdownClock(kTaskTimer) {}
Timer::Timer() : CountdownClock(kTimer) {}

void CountdownClock::Start() {
  HideHurry();
  // Must follow HideHurry, which clears the flag. While set, it holds back the warning of a clock
  // that starts inside the window.
  isHurry = true;
  Invoke("InitHuury", kHurrySeconds);
}

void CountdownClock::Update() {
  const std::string shown = GetTImeValueFormated();
  if (Text* label = TimerText.Get()) label->text = shown;
}

void CountdownClock::ScheduleTick() {
  const float period = interval_ / kUnitsPerSecond;
  InvokeRepeating(kTick, period, period);
  isRunning = true;
}

void CountdownClock::StartTimer(float startUnits) {
  // Without the cancel, a restart would leave two ticks running and the time would fall twice as
  // fast.
  if (isRunning) CancelInvoke(kTick);
  ScheduleTick();
  CurrentTime = startUnits;
  const std::string shown = GetTImeValueFormated();
  if (Text* label = TimerText.Get()) label->text = shown;
}

void CountdownClock::StopTimer() {
  if (!isRunning) return;
  isRunning = false;
  CancelInvoke(kTick);
}

void CountdownClock::ResumeTimer() {
  if (isRunning) return;
  ScheduleTick();
}

void CountdownClock::TimerTickMS() {
  // The last tick can overshoot: 3 units left become -4, which still counts as over.
  CurrentTime -= interval_;
  if (CurrentTime > 0) return;
  // Over: the tick ends but the clock still counts as running, so ResumeTimer cannot revive
  // it; only a new StartTimer does.
  CancelInvoke(kTick);
  TimeOver();
}

void CountdownClock::TimeOver() {
  GameObject* controller = gController.Get();
  if (!controller) return;
  for (Component* c : controller->GetComponents<Component>())
    if (c->Class().Name() == traits_.controllerClass) {
      CallMethod(*c, traits_.timeOverCall);
      return;
    }
}

void CountdownClock::HideHurry() {
  if (GameObject* hurry = HurryText.Get()) hurry->SetActive(false);
  isHurry = false;
}

std::string CountdownClock::GetTImeValueFormated() {
  std::string shown = Format(CurrentTime, isCheckPointFormat);
  // A 7-unit tick cannot jump the 50-unit window. In the 5 s of the warning a running clock loses
  // about 300 units, so it is below 650 when HideHurry re-arms it.
  if (CurrentTime > kHurryLow && CurrentTime <= kHurryHigh && !isHurry) {
    isHurry = true;
    if (GameObject* hurry = HurryText.Get()) hurry->SetActive(true);
    Invoke("HideHurry", kHurrySeconds);
  } else if (CurrentTime > kHurryHigh && isHurry) {
    // A clock set back above 700 drops the warning at once.
    HideHurry();
  }
  return shown;
}

std::string CountdownClock::Format(float units, bool withSeconds) {
  // The units read as seconds, to the millisecond; a negative rest shows as its size.
  const long long millis = std::llround(std::fabs(static_cast<double>(units)) * 1000.0);
  const long long seconds = millis / 1000;
  // 3725.4 units give 3725 s, shown as 01:02:05; hours wrap at 24, so 90000 shows 01.
  const int h = static_cast<int>((seconds / 3600) % 24);
  const int m = static_cast<int>((seconds / 60) % 60);
  const int s = static_cast<int>(seconds % 60);
  char buffer[16];
  if (withSeconds)
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", h, m, s);
  else
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", h, m);
  return buffer;
}

}  // namespace gw
