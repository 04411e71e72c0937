#pragma once
// The rating prompt: asks the player to rate the game in the app store after some hours,
// after some launches, or after named game events happened often enough. One RatingSystem
// serves the whole run: it is detached from its parent and kept across scene changes, and a
// second one removes itself at once. The answers are handled by RatingDialogueHandler.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace gw {

enum class RatingDialogueType { None = 0, DayBased = 1, LaunchCountBased = 2, EventBaseds = 3 };
enum class ConditionType { AND = 0, OR = 1 };

// An event-based prompt: shown when the named event occurred RateEventLimit times.
struct RateEvent {
  std::string RateEventName;
  int RateEventLimit = 0;
};

class RatingSystem : public Behaviour {
 public:
  // Hours since the start of the time period before the first prompt, and after remind-me-later.
  int OnLaunchDayLimit = 4;
  int OnLaunchDayReminder = 6;
  // Launches before the first prompt, and after remind-me-later.
  int OnLaunchLaunchLimit = 6;
  int OnLaunchLaunchReminder = 12;
  ConditionType LaunchConditionType = ConditionType::OR;
  std::vector<RateEvent> RatingEvents;
  float HoursSinceLastLaunch = 0;
  float HoursSinceDayBasedRatingStarted = 0;
  int LaunchCount = 0;
  // The prompt template, and the prompt made from it.
  Ref<GameObject> RatingDialogue;
  Ref<GameObject> RatingDialogueInstance;

  // The run's rating system, or null.
  static RatingSystem* Instance();

  void Awake() override;
  void Start() override;

  // Counts one occurrence of a rating event (raised by the ad events).
  void EventDidOccur(const std::string& eventName);
  // Makes the prompt from its template; its handler, or null without a template.
  class RatingDialogueHandler* ShowRatingUnconditionaly();
  // The prompt due at launch (restarting what it fires on), or None.
  RatingDialogueType TestLaunchConditions();

  static void StartDayBasedRatingRemindMeLatter();
  static void StopDayBasedRatingRemindMeLatter();
  static void StopDayBasedRatingRemindMeLatterAndReset();
  static void StartLaunchCountRemindMeLatter();
  static void StopLaunchCountRemindMeLatter();
  static void StopLaunchCountRemindMeLatterAndReset();
  static void ResetDayBasedRatingTimeStart();
  static void ResetLaunchCount();
  static void ResetEventWithEventName(const std::string& eventName);

 private:
  void Launch();
};

}  // namespace gw
