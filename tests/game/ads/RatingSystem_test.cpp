// The rating prompt across launches on one data directory: the test sets the local clock of
// each launch and counts the launches itself.

#include "game/ads/RatingSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/PrefsSystem.h"
#include "game/ads/AdsFixture.h"
#include "game/ads/LocalDateTime.h"
#include "game/ads/RatingDialogueHandler.h"
#include "game/app/PrefsKeys.h"
#include "game/app/SavedProgress.h"

namespace gw {
namespace {

using D = RatingDialogueType;
using namespace std::chrono_literals;

// Plays a series of launches against one data directory, with the clock set by hand. LaunchAt
// replaces the run, opens the stored preferences, sets the time, builds a staged prompt and a
// RatingSystem, and plays one frame in which the system decides whether to prompt. Tests then read
// the prompt's type, answer it and look at the stored counts and times, which are what one launch
// passes to the next. rating_ points into the latest run, so a copy of it must not be used after
// another LaunchAt.
class RatingLaunches : public AdsFixture {
 protected:
  // 2024-03-10 12:00 local time, or thereabouts: only differences matter.
  const LocalDateTime::TimePoint firstLaunch_ = LocalDateTime::FromText("2024-03-10 12:00:00");

  // One launch `hours` after the first one: a new run on the same data directory whose
  // RatingSystem starts. Returns the prompt's type, None when no prompt opened.
  D LaunchAt(float hours, ConditionType condition = ConditionType::OR) {
    // The fixture already supplies a run for the first launch, so only later launches replace it.
    if (launched_) Relaunch();
    launched_ = true;
    // Needed again after a test has removed the directory; it does nothing when the directory
    // exists.
    std::filesystem::create_directories(dir_ / "data");
    run_->Get<PrefsSystem>().OpenFile(dir_ / "data" / "prefs.sqlite3");
    // Set before the RatingSystem is created, so its start already sees this launch's time. Hours
    // become whole seconds: 0.5 gives 1800.
    LocalDateTime::SetNow(firstLaunch_ + std::chrono::seconds(static_cast<long>(hours * 3600)));
    World& world = run_->GetWorld();
    GameObject& prompt = world.CreateStaged("RatingPrompt");
    prompt.AddComponent<RatingDialogueHandler>();
    rating_ = &world.CreateGameObject("RatingSystem").AddComponent<RatingSystem>();
    rating_->RatingDialogue = prompt.Self();
    rating_->LaunchConditionType = condition;
    rating_->RatingEvents = {{"GameComplete", 3}};
    // The launch check happens in this frame, so the prompt reference, the condition type and the
    // events must be set before it.
    run_->Frame();
    return PromptType();
  }

  RatingDialogueHandler* Prompt() {
    auto prompts = run_->GetWorld().FindObjectsOfType<RatingDialogueHandler>();
    // Null stands for no prompt, which PromptType turns into None.
    return prompts.empty() ? nullptr : prompts.back();
  }
  D PromptType() {
    RatingDialogueHandler* p = Prompt();
    return p ? p->Type : D::None;
  }
  // Presses one of the prompt's answers and lets it close.
  void Answer(void (RatingDialogueHandler::*button)()) {
    // A failed ASSERT leaves only this helper, so the null prompt is not pressed but the calling
    // test goes on.
    ASSERT_NE(Prompt(), nullptr);
    (Prompt()->*button)();
    run_->Frame();
  }
  int Stored(std::string_view key) { return SavedProgress().GetInt(key); }

  bool launched_ = false;
  RatingSystem* rating_ = nullptr;
};

TEST_F(RatingLaunches, TheFirstLaunchStartsThePeriodAndShowsNothing) {
  EXPECT_EQ(LaunchAt(0), D::None);
  EXPECT_EQ(Stored(keys::LaunchedCount), 1);
  EXPECT_EQ(SavedProgress().GetString(keys::DayBasedRatingTimeStart),
            LocalDateTime::ToText(firstLaunch_));
  EXPECT_EQ(SavedProgress().GetString(keys::LastLaunchTime), LocalDateTime::ToText(firstLaunch_));
}

TEST_F(RatingLaunches, LaunchAndHourConditionsCombineByTheConditionType) {
  struct Case {
    const char* name;
    ConditionType condition;
    std::vector<float> hours;  // one launch each
    std::vector<D> prompts;
  };
  // In the second case the prompt at hour 4 restarts the period: 7.9 is then 3.9 hours in and
  // stays silent, while 8 is 4 hours in and prompts. That is only the fifth launch, so the launch
  // count plays no part. In the last case the sixth launch has the count but no hours, and the
  // seventh has both.
  const Case cases[] = {
      {"OR: the sixth launch",
       ConditionType::OR,
       {0, 0, 0, 0, 0, 0, 0},
       {D::None, D::None, D::None, D::None, D::None, D::LaunchCountBased, D::None}},
      {"OR: four hours after the period start",
       ConditionType::OR,
       {0, 3.9f, 4, 7.9f, 8},
       {D::None, D::None, D::DayBased, D::None, D::DayBased}},
      {"AND: hours alone are not enough",
       ConditionType::AND,
       {0, 5, 5, 5, 5, 5},
       {D::None, D::None, D::None, D::None, D::None, D::LaunchCountBased}},
      {"AND: launches alone are not enough",
       ConditionType::AND,
       {0, 0, 0, 0, 0, 0, 4},
       {D::None, D::None, D::None, D::None, D::None, D::None, D::LaunchCountBased}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Ends the run that has the preferences file open before its directory is deleted. Clearing
    // launched_ then lets LaunchAt use this new run as the first launch of the case.
    Relaunch();
    std::filesystem::remove_all(dir_ / "data");
    launched_ = false;
    std::vector<D> prompts;
    for (float h : c.hours) {
      prompts.push_back(LaunchAt(h, c.condition));
      // Not now closes the prompt without starting the reminder, so the following launches are
      // still judged by the ordinary thresholds.
      if (Prompt()) Answer(&RatingDialogueHandler::NotNowButtonPressed);
    }
    EXPECT_EQ(prompts, c.prompts);
  }
}

TEST_F(RatingLaunches, ALaunchPromptResetsWhatFiredIt) {
  // Five launches at hour 0 make the next one the sixth, and at hour 5 it is also past the
  // four-hour limit.
  for (int i = 0; i < 5; ++i) LaunchAt(0);
  EXPECT_EQ(LaunchAt(5), D::LaunchCountBased);  // both hold: the launch count wins
  EXPECT_EQ(Stored(keys::LaunchedCount), 0);
  EXPECT_EQ(SavedProgress().GetString(keys::DayBasedRatingTimeStart),
            LocalDateTime::ToText(firstLaunch_ + 5h));
  // The prompt opened during the last frame; the slowdown is checked after one more.
  run_->Frame();
  EXPECT_FLOAT_EQ(run_->GetTime().timeScale, 0.1f);
  Answer(&RatingDialogueHandler::DoneRating);
  EXPECT_FLOAT_EQ(run_->GetTime().timeScale, 1.0f);
}

TEST_F(RatingLaunches, RemindMeLaterSwitchesToTheReminderThresholdsUntilNotNow) {
  LaunchAt(0);
  ASSERT_EQ(LaunchAt(4), D::DayBased);
  Answer(&RatingDialogueHandler::RemindMeLatterButtonPressed);
  EXPECT_EQ(Stored(keys::DayBasedRatingRemindMeLatterStarted), 1);
  EXPECT_EQ(LaunchAt(9), D::None);  // 5 hours since the reminder started: below 6
  // The reminder started at hour 4, so this is exactly its limit of 6 hours.
  EXPECT_EQ(LaunchAt(10), D::DayBased);
  Answer(&RatingDialogueHandler::NotNowButtonPressed);
  EXPECT_EQ(Stored(keys::DayBasedRatingRemindMeLatterStarted), 0);
  // Not now ended the reminder, so the four-hour limit holds again, counted from the prompt at
  // hour 10. This is the fifth launch, one short of a launch prompt.
  EXPECT_EQ(LaunchAt(14), D::DayBased);
}

TEST_F(RatingLaunches, AnUnreadableStoredTimeCountsAsTheEarliestTime) {
  LaunchAt(0);
  SavedProgress().SetString(keys::DayBasedRatingTimeStart, "yesterday-ish");
  EXPECT_EQ(LaunchAt(0.5f), D::DayBased);
  // A million hours is about 114 years, so the value can only come from the earliest time. The
  // last launch has its own key and still reads half an hour.
  EXPECT_GT(rating_->HoursSinceDayBasedRatingStarted, 1e6f);
  EXPECT_FLOAT_EQ(rating_->HoursSinceLastLaunch, 0.5f);
}

TEST_F(RatingLaunches, AnEventPromptsAtItsLimitUntilThePlayerRates) {
  LaunchAt(0);
  for (int i = 0; i < 2; ++i) rating_->EventDidOccur("GameComplete");
  rating_->EventDidOccur("LevelSkipped");  // no such rating event: nothing changes
  EXPECT_EQ(Prompt(), nullptr);
  EXPECT_EQ(Stored("GameComplete"), 2);
  EXPECT_EQ(Stored("LevelSkipped"), 0);
  rating_->EventDidOccur("GameComplete");
  EXPECT_EQ(PromptType(), D::EventBaseds);
  // The count returns to 0 when the prompt opens, before the player has answered.
  EXPECT_EQ(Stored("GameComplete"), 0);

  Answer(&RatingDialogueHandler::RateButtonPressed);
  EXPECT_EQ(Prompt(), nullptr);
  EXPECT_EQ(Stored(keys::RatingSystemDisabled), 1);
  EXPECT_EQ(run_->Get<AppServices>().OpenedUrls().back(),
            "market://details?id=com.company.product");

  // Later runs: the event prompt never comes back, the launch prompt still does.
  LaunchAt(1);
  // Six events would reach the limit of 3 twice, so the missing prompt shows that rating has
  // switched the event path off.
  for (int i = 0; i < 6; ++i) rating_->EventDidOccur("GameComplete");
  EXPECT_EQ(Prompt(), nullptr);
  EXPECT_EQ(Stored("GameComplete"), 0);
  // With the launches at hours 0 and 1 above, these three make five, and the next is the sixth.
  for (int i = 0; i < 3; ++i) LaunchAt(1);
  EXPECT_EQ(LaunchAt(1), D::LaunchCountBased);
}

TEST_F(RatingLaunches, CountsAtTheMaximumFireTheirPromptInsteadOfTurningNegative) {
  LaunchAt(0);
  // Adding one to this value would overflow an int. The prompt below shows that the count still
  // passes its limit of 3.
  SavedProgress().SetInt("GameComplete", std::numeric_limits<int>::max());
  rating_->EventDidOccur("GameComplete");
  EXPECT_EQ(PromptType(), D::EventBaseds);
  EXPECT_EQ(Stored("GameComplete"), 0);
  Answer(&RatingDialogueHandler::NotNowButtonPressed);

  SavedProgress().SetInt(keys::LaunchedCount, std::numeric_limits<int>::max());
  EXPECT_EQ(LaunchAt(0), D::LaunchCountBased);
  EXPECT_EQ(Stored(keys::LaunchedCount), 0);
}

TEST_F(RatingLaunches, ASecondRatingSystemRemovesItself) {
  LaunchAt(0);
  RatingSystem* first = rating_;
  auto& second = run_->GetWorld().CreateGameObject("Another").AddComponent<RatingSystem>();
  (void)second;
  // The second system removes itself in this frame. The launch count of 1 checked below shows that
  // it did not count a launch of its own.
  run_->Frame();
  EXPECT_EQ(RatingSystem::Instance(), first);
  EXPECT_EQ(run_->GetWorld().FindObjectsOfType<RatingSystem>().size(), 1u);
  EXPECT_EQ(Stored(keys::LaunchedCount), 1);
}

}  // namespace
}  // namespace gw
