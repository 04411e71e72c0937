#pragma once
// The count-down clock of a timed level. It counts in timer units: `Interval` units every
// `Interval` / 60 s, so 60 units a second of game time, shown as if they were seconds
// ("05:00" for 18000 units, a displayed minute a second). At zero it tells its controller,
// once, that the time is over. A hurry warning shows for 5 s as the remaining units first
// fall into (650, 700], about 11.7 s before the end.
//
// TaskTimer (the task levels) and Timer (the excavator lessons' coin level) are one behaviour
// (CountdownClock) with a table of differences (CountdownTraits): whose controller they
// report to. The controller is the object `gController`; the component of the row's class on
// it hears the row's operation by name, so the clock needs nothing of the mode's code.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace gw {

class Text;

struct CountdownTraits {
  std::string_view controllerClass;  // the class of gController's component that hears it
  std::string_view timeOverCall;     // its operation called once at time over
};

class CountdownClock : public Behaviour {
 public:
  static constexpr float kUnitsPerSecond = 60;
  static constexpr float kHurryLow = 650;  // the warning window (kHurryLow, kHurryHigh]
  static constexpr float kHurryHigh = 700;
  static constexpr float kHurrySeconds = 5;  // the warning stays this long; armed off at start

  float MaxTime = 0;      // what ResetTimer restores
  float CurrentTime = 0;  // remaining units
  Ref<Text> TimerText;
  Ref<GameObject> gController;      // the controller's object
  Ref<GameObject> HurryText;        // optional
  bool isHurry = false;             // the warning is armed off (true) or may fire (false)
  bool isRunning = false;           // the tick is scheduled
  bool isCheckPointFormat = false;  // seconds too: "05:00:00"

  void Start() override;
  void Update() override;

  void StartTimer(float startUnits);
  void StopTimer();
  void PauseTimer() { StopTimer(); }
  void ResumeTimer();
  void ResetTimer() { CurrentTime = MaxTime; }
  void TimerTickMS();
  void InitHuury() { isHurry = false; }
  void HideHurry();
  // The display text; drives the hurry warning.
  std::string GetTImeValueFormated();

  // `units` shown as a duration of that many seconds: "hh:mm", or "hh:mm:ss".
  static std::string Format(float units, bool withSeconds);

  float Interval() const { return interval_; }

 protected:
  explicit CountdownClock(const CountdownTraits& traits) : traits_(traits) {}

 private:
  void ScheduleTick();
  void TimeOver();

  const CountdownTraits& traits_;
  float interval_ = 7;  // units per tick
};

// The task levels' clock: reports to GameTasksController.timeUp.
class TaskTimer final : public CountdownClock {
 public:
  TaskTimer();
};

// The lessons' clock: reports to GameController.timeUp.
class Timer final : public CountdownClock {
 public:
  Timer();
};

}  // namespace gw
