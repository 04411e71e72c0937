/*
 * Slows the run to a tenth of its speed while the rating prompt lives, and turns the player's
 * answer into saved flags and counters, mostly through RatingSystem's static methods. Type,
 * assigned after the prompt is made, decides which launch reminders an answer touches. The three
 * answers all end in DoneRating, which restores full speed and destroys the prompt's object.
 */
#include "game/ads/RatingDialogueHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Run.h"
#include "engine/core/World.h"
#include "game/ads/AdInitializer.h"
#include "game/app/PrefsKeys.h"
#include "game/app/SavedProgress.h"

namespace gw {

namespace {
void SetTimeScale(Run& run, float scale) { run.GetTime().timeScale = scale; }
}  // namespace

void RatingDialogueHandler::Start() { SetTimeScale(GetRun(), 0.1f); }

void RatingDialogueHandler::OnDestroy() { SetTimeScale(GetRun(), 1.0f); }

void RatingDialogueHandler::RateButtonPressed() {
  AdInitializer::RateUsButtonPress();
  DoneRating();
  if (Type == RatingDialogueType::DayBased) RatingSystem::StopDayBasedRatingRemindMeLatter();
  if (Type == RatingDialogueType::LaunchCountBased) RatingSystem::StopLaunchCountRemindMeLatter();
  SavedProgress(GetRun()).SetInt(keys::RatingSystemDisabled, 1);
}

void RatingDialogueHandler::NotNowButtonPressed() {
  DoneRating();
  if (Type == RatingDialogueType::DayBased) RatingSystem::StopDayBasedRatingRemindMeLatter();
  if (Type == RatingDialogueType::LaunchCountBased) RatingSystem::StopLaunchCountRemindMeLatter();
}

void RatingDialogueHandler::RemindMeLatterButtonPressed() {
  // An event-based prompt counts as both kinds, so it restarts the launch count and the hours and
  // turns both reminders on.
  const bool launch =
      Type == RatingDialogueType::LaunchCountBased || Type == RatingDialogueType::EventBaseds;
  const bool day = Type == RatingDialogueType::DayBased || Type == RatingDialogueType::EventBaseds;
  if (launch) {
    RatingSystem::ResetLaunchCount();
    RatingSystem::StartLaunchCountRemindMeLatter();
  }
  if (day) {
    RatingSystem::ResetDayBasedRatingTimeStart();
    RatingSystem::StartDayBasedRatingRemindMeLatter();
  }
  SetTimeScale(GetRun(), 1.0f);
  DoneRating();
}

void RatingDialogueHandler::DoneRating() {
  SetTimeScale(GetRun(), 1.0f);
  GetWorld().Destroy(GetGameObject());
}

}  // namespace gw
