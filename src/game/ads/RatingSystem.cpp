/*
 * Decides when to ask for a rating and makes the prompt. Awake keeps one instance per run, and its
 * Start calls Launch once, which turns the saved times and launch count into the public fields,
 * has TestLaunchConditions judge them and shows a prompt marked with the type that fired.
 * EventDidOccur is the other route and counts named events against their own limits. Counters,
 * period start and reminder flags live in the saved progress, which the static methods change,
 * also on behalf of the prompt's handler.
 */
#include "game/ads/RatingSystem.h"

#include "engine/core/Run.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/ads/LocalDateTime.h"
#include "game/ads/RatingDialogueHandler.h"
#include "game/app/PrefsKeys.h"
#include "game/app/SavedProgress.h"

namespace gw {

namespace {

struct RatingState {
  Ref<RatingSystem> instance;
  bool launched = false;
};

RatingState& State() { return Run::Current().Get<RatingState>(); }

void StoreNow(std::string_view key) {
  SavedProgress().SetString(key, LocalDateTime::ToText(LocalDateTime::Now()));
}

}  // namespace

RatingSystem* RatingSystem::Instance() { return State().instance.Get(); }

void RatingSystem::Awake() {
  RatingState& state = State();
  if (RatingSystem* other = state.instance.Get(); other && other != this) {
    GetWorld().Destroy(GetGameObject());
    return;
  }
  state.instance = this;
  GetTransform().SetParent(nullptr);
  GetWorld().DontDestroyOnLoad(GetGameObject());
}

void RatingSystem::Start() {
  RatingState& state = State();
  // Only the registered instance launches, so a duplicate adds nothing to the launch count;
  // launched limits this to once per run.
  if (state.instance.Get() != this || state.launched) return;
  state.launched = true;
  Launch();
}

void RatingSystem::Launch() {
  Prefs& prefs = SavedProgress();
  const LocalDateTime::TimePoint now = LocalDateTime::Now();
  const std::string lastLaunch = prefs.GetString(keys::LastLaunchTime);
  // On the very first launch there is no earlier time to measure from, so the rating period begins
  // now and the hour fields keep their default of 0.
  if (lastLaunch.empty()) {
    StoreNow(keys::DayBasedRatingTimeStart);
  } else {
    HoursSinceLastLaunch = LocalDateTime::HoursBetween(LocalDateTime::FromText(lastLaunch), now);
    HoursSinceDayBasedRatingStarted = LocalDateTime::HoursBetween(
        LocalDateTime::FromText(prefs.GetString(keys::DayBasedRatingTimeStart)), now);
  }
  LaunchCount = SaturatingAdd(prefs.GetInt(keys::LaunchedCount), 1);
  // Saved before the conditions are tested, because the test may reset the stored count to 0 and a
  // later write would undo that.
  prefs.SetInt(keys::LaunchedCount, LaunchCount);
  const RatingDialogueType type = TestLaunchConditions();
  if (type != RatingDialogueType::None) {
    if (RatingDialogueHandler* prompt = ShowRatingUnconditionaly()) prompt->Type = type;
  }
  prefs.SetString(keys::LastLaunchTime, LocalDateTime::ToText(now));
}

RatingDialogueType RatingSystem::TestLaunchConditions() {
  Prefs& prefs = SavedProgress();
  const bool dayReminder = prefs.GetInt(keys::DayBasedRatingRemindMeLatterStarted) == 1;
  const bool launchReminder = prefs.GetInt(keys::LaunchCountRemindMeLatterStarted) == 1;
  const float hours = HoursSinceDayBasedRatingStarted;
  // With the default limits, 5 hours are enough for a first prompt (4) but not for one after
  // remind-me-later (6).
  const bool day = dayReminder ? hours >= OnLaunchDayReminder : hours >= OnLaunchDayLimit;
  const bool launch =
      launchReminder ? LaunchCount >= OnLaunchLaunchReminder : LaunchCount >= OnLaunchLaunchLimit;
  const bool due = LaunchConditionType == ConditionType::AND ? day && launch : day || launch;
  if (!due) return RatingDialogueType::None;
  // With OR and the default limits, 5 hours and 2 launches give DayBased and restart only the
  // period. With 5 hours and 6 launches both restart, and LaunchCountBased is returned because it
  // is assigned last.
  RatingDialogueType type = RatingDialogueType::None;
  if (day) {
    ResetDayBasedRatingTimeStart();
    type = RatingDialogueType::DayBased;
  }
  if (launch) {
    ResetLaunchCount();
    type = RatingDialogueType::LaunchCountBased;
  }
  return type;
}

void RatingSystem::EventDidOccur(const std::string& eventName) {
  for (const RateEvent& event : RatingEvents) {
    if (event.RateEventName != eventName) continue;
    Prefs& prefs = SavedProgress();
    // The event name is itself the key in the saved progress, so it must not equal a key used for
    // something else.
    const int count = SaturatingAdd(prefs.GetInt(eventName), 1);
    prefs.SetInt(eventName, count);
    if (count >= event.RateEventLimit) {
      // With a limit of 3, the third occurrence stores 3 and then 0, so the next round starts
      // afresh even when prompts are disabled.
      prefs.SetInt(eventName, 0);
      if (prefs.GetInt(keys::RatingSystemDisabled) != 1) ShowRatingUnconditionaly();
      if (auto* prompt = RatingDialogueInstance.Get())
        if (auto* handler = prompt->GetComponent<RatingDialogueHandler>())
          handler->Type = RatingDialogueType::EventBaseds;
    }
    // The first entry with a matching name ends the search; a name that is not listed is not
    // counted.
    return;
  }
}

RatingDialogueHandler* RatingSystem::ShowRatingUnconditionaly() {
  GameObject* prompt = RatingDialogue.Get();
  if (!prompt) return nullptr;
  GameObject& made = GetWorld().Instantiate(*prompt);
  made.SetActive(true);
  // The launch prompt opens on the splash, which gives way to the main menu a moment later:
  // the prompt stays until it is answered.
  GetWorld().DontDestroyOnLoad(made);
  RatingDialogueInstance = made.Self();
  return made.GetComponent<RatingDialogueHandler>();
}

void RatingSystem::StartDayBasedRatingRemindMeLatter() {
  SavedProgress().SetInt(keys::DayBasedRatingRemindMeLatterStarted, 1);
}
void RatingSystem::StopDayBasedRatingRemindMeLatter() {
  SavedProgress().SetInt(keys::DayBasedRatingRemindMeLatterStarted, 0);
}
void RatingSystem::StopDayBasedRatingRemindMeLatterAndReset() {
  StopDayBasedRatingRemindMeLatter();
  ResetDayBasedRatingTimeStart();
}
void RatingSystem::StartLaunchCountRemindMeLatter() {
  SavedProgress().SetInt(keys::LaunchCountRemindMeLatterStarted, 1);
}
void RatingSystem::StopLaunchCountRemindMeLatter() {
  SavedProgress().SetInt(keys::LaunchCountRemindMeLatterStarted, 0);
}
void RatingSystem::StopLaunchCountRemindMeLatterAndReset() {
  StopLaunchCountRemindMeLatter();
  ResetLaunchCount();
}
// HoursSinceDayBasedRatingStarted keeps its old value until the next launch works it out again
// from the new start.
void RatingSystem::ResetDayBasedRatingTimeStart() { StoreNow(keys::DayBasedRatingTimeStart); }
// Only the stored count goes to 0; the LaunchCount field keeps the number of this launch.
void RatingSystem::ResetLaunchCount() { SavedProgress().SetInt(keys::LaunchedCount, 0); }
void RatingSystem::ResetEventWithEventName(const std::string& eventName) {
  SavedProgress().SetInt(eventName, 0);
}

}  // namespace gw
