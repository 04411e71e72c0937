// The daily reward on the main menu and the money counters, end to end on the real scenes:
// what the check at the first menu of a run shows for a saved last claim, the countdown to
// the next day, claims in order and the wrap to day 1, and coins that every road adds to the
// store kept together. Saved values are stored before the game starts; the local clock is
// fixed or moved as a script moves it, never the machine's.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/platform/AdNetworks.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/Prefs.h"
#include "frontend/Driver.h"
#include "game/app/PrefsKeys.h"
#include "support/GameFixture.h"

namespace gw {
namespace {

using namespace std::chrono_literals;

const LocalClock::TimePoint kClaimed = *LocalClock::Parse("2027-01-01 08:00:00");
constexpr const char* kDialog = "DailyRewardDialogue(Clone)";

class Rewards : public GameFixture {
 protected:
  // A saved game whose last claim was `saved` (text as stored), the next day to claim `next`;
  // the game starts with its clock fixed at `now` and plays to the main menu.
  void LaunchAt(LocalClock::TimePoint now, const std::string& saved, int next) {
    {
      auto store = SavedGame();
      if (!saved.empty()) store->SetString(keys::LastSavedTime, saved);
      store->SetInt(keys::NextDailyRewardToShowIndex, next);
      // A player who rated the game: the rating prompt, which days on the clock bring too,
      // stays away.
      store->SetInt(keys::RatingSystemDisabled, 1);
      // A company already named: its edit screen stays away.
      store->SetString(keys::CompanyName, "Acme Roads");
      store->SetString(keys::DriverName, "Jo Digger");
    }
    Start();
    GetRun().Get<LocalClock>().Fix(now);
    Do("wait 1.5");
    Do("expect scene MainMenu");
  }
  GameObject* CellAt(int day) {
    GameObject* row = GetRun().GetWorld().FindPath(std::string(kDialog) + "/Box/Strip/Row");
    if (!row || day >= static_cast<int>(row->GetTransform().Children().size())) return nullptr;
    return &row->GetTransform().Children()[static_cast<size_t>(day)]->GetGameObject();
  }
  std::string Heading(int day) {
    GameObject* cell = CellAt(day);
    Transform* heading = cell ? cell->GetTransform().Find("Heading") : nullptr;
    std::string text;
    if (heading) Driver::ReadText(heading->GetGameObject(), text);
    return text;
  }
  bool ClaimedMark(int day) {
    GameObject* cell = CellAt(day);
    Transform* mark = cell ? cell->GetTransform().Find("Claimed") : nullptr;
    return mark && mark->GetGameObject().ActiveSelf();
  }
};

TEST_F(Rewards, TheCheckAtTheFirstMenuOfARunByTheTimeOfTheLastClaim) {
  struct Case {
    const char* what;
    std::string saved;
    LocalClock::TimePoint now;
    bool shown;  // always-show is off in the game's settings
    int claimable;
  };
  const Case cases[] = {
      {"very first run: day 1", "", kClaimed, true, 0},
      {"exactly the 24 hours: not yet", "2027-01-01 08:00:00", kClaimed + 24h, false, -1},
      {"a second more: due", "2027-01-01 08:00:00", kClaimed + 24h + 1s, true, 2},
      {"an unreadable saved time: due at once", "yesterday-ish", kClaimed, true, 2},
      {"a clock set back before the claim: not due", "2027-01-01 08:00:00", kClaimed - 5h, false,
       -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(DataDir());
    LaunchAt(c.now, c.saved, c.saved.empty() ? 5 : 2);
    Do(std::string(c.shown ? "expect active " : "expect inactive ") + kDialog);
    Do("expect stored DailyRewardToShowNow " + std::to_string(c.claimable));
    if (c.saved.empty()) Do("expect stored NextDailyRewardToShowIndex 0");
    if (c.shown) {
      Do(std::string("expect active ") + kDialog + "/Box/Claim");
      Do(std::string("expect inactive ") + kDialog + "/Box/NoClaim");
      EXPECT_EQ(Heading(c.claimable), "Today");
      EXPECT_EQ(Heading(c.claimable + 1), "Day " + std::to_string(c.claimable + 2));
      for (int day = 0; day < 7; ++day) EXPECT_EQ(ClaimedMark(day), day < c.claimable) << day;
    }
    // Once a run: the menu opened again does not ask again.
    if (c.shown) Do(std::string("click ") + kDialog + "/Box/Close");
    Do("click Canvas/StartButton");
    Do("wait 2.5");
    Do("key escape");
    Do("wait 2.5");
    Do("expect scene MainMenu");
    Do(std::string("expect inactive ") + kDialog);
    Stop();
  }
}

TEST_F(Rewards, TheCountdownReachesZeroAndTheDayCanBeClaimedThere) {
  LaunchAt(kClaimed + 24h - 3s, "2027-01-01 08:00:00", 1);
  Do(std::string("expect inactive ") + kDialog);
  Do("click Canvas/Rewards/DailyRewardButton");
  Do(std::string("expect active ") + kDialog + "/Box/NoClaim");
  Do(std::string("expect inactive ") + kDialog + "/Box/Claim");
  Do(std::string("expect text ") + kDialog + "/Box/NoClaim/Time \"00:00:03\"");
  EXPECT_TRUE(ClaimedMark(0));
  EXPECT_FALSE(ClaimedMark(1));
  Do("wait 2.5");
  Do(std::string("expect text ") + kDialog + "/Box/NoClaim/Time \"00:00:01\"");
  Do(std::string("expect inactive ") + kDialog + "/Box/Claim");
  Do("wait 0.6");  // the fixed clock stands still: the frames count the last half second
  Do(std::string("expect active ") + kDialog + "/Box/Claim");
  Do(std::string("expect inactive ") + kDialog + "/Box/NoClaim");
  Do("expect stored DailyRewardToShowNow 1");
  EXPECT_EQ(Heading(1), "Today");
  Do(std::string("click ") + kDialog + "/Box/Claim");
  Do("expect stored TotalCoins 200");
  Do("expect stored NextDailyRewardToShowIndex 2");
  Do("expect stored DailyRewardToShowNow -1");
  Do("expect stored LastSavedTime \"" + LocalClock::ToText(kClaimed + 24h - 3s) + "\"");
  Do(std::string("expect inactive ") + kDialog);
  // Open again in the same run: nothing is claimable until the next day, and the whole day
  // ahead reads as such.
  Do("click Canvas/Rewards/DailyRewardButton");
  Do(std::string("expect active ") + kDialog + "/Box/NoClaim");
  Do(std::string("expect text ") + kDialog + "/Box/NoClaim/Time \"24:00:00\"");
}

TEST_F(Rewards, AfterTheLastDayTheStripStartsAgainAtDayOne) {
  LaunchAt(kClaimed + 25h, "2027-01-01 08:00:00", 6);
  EXPECT_EQ(Heading(6), "Today");
  Do(std::string("click ") + kDialog + "/Box/Claim");
  Do("expect stored NextDailyRewardToShowIndex 0");
  Do("expect stored ProductCount4 1");  // day 7: the gold paint
  Stop();
  // The next day (the saved game carries over): day 1 again, and no day shows as claimed.
  Start();
  GetRun().Get<LocalClock>().Fix(kClaimed + 50h);
  // A day on the clock brings the rating prompt to the splash too: not now.
  Do("frames 2");
  Do("click RatingPrompt(Clone)/NotNow");
  Do("wait 1.5");
  Do("expect scene MainMenu");
  Do(std::string("expect active ") + kDialog + "/Box/Claim");
  EXPECT_EQ(Heading(0), "Today");
  for (int day = 0; day < 7; ++day) EXPECT_FALSE(ClaimedMark(day)) << day;
  Do(std::string("click ") + kDialog + "/Box/Claim");
  Do("expect stored TotalCoins 100");
  Do("expect stored NextDailyRewardToShowIndex 1");
}

// The back key on the menu closes the daily reward first, and asks to leave only after.
TEST_F(Rewards, TheBackKeyClosesTheDailyRewardBeforeAskingToLeave) {
  LaunchAt(kClaimed, "", 0);
  Do(std::string("expect active ") + kDialog);
  Do("key escape");
  Do("frames 2");
  Do(std::string("expect inactive ") + kDialog);
  Do("expect inactive MainMenuExitDialogue(Clone)");
  EXPECT_FLOAT_EQ(GetRun().GetTime().timeScale, 1.0f);
  Do("expect stored NextDailyRewardToShowIndex 0");  // left for later, not claimed
  Do("key escape");
  Do("frames 2");
  Do("expect active MainMenuExitDialogue(Clone)");
}

// The offer on the main menu: shown while a rewarded video is ready; 1000 coins for a video
// watched to the end, nothing for one skipped.
TEST_F(Rewards, TheVideoOfferPaysOnlyAVideoWatchedToTheEnd) {
  struct Case {
    const char* sandbox;
    bool offered;
    int coins;
  };
  for (const Case c :
       {Case{"all-ready,video-finished", true, 1000}, Case{"all-ready,video-skipped", true, 0},
        Case{"all-ready,video-failed", true, 0}, Case{"none-ready", false, 0}}) {
    SCOPED_TRACE(c.sandbox);
    std::filesystem::remove_all(DataDir());
    Start();
    GetRun().Get<AdNetworks>().SetFrontEndOptions(c.sandbox);
    Do("wait 1.5");
    CloseDailyReward();
    NameCompany();
    Do("frames 2");
    Do(std::string(c.offered ? "expect active" : "expect inactive") +
       " Canvas/Rewards/VideoOffer/WatchVideoButton");
    if (c.offered) Do("click Canvas/Rewards/VideoOffer/WatchVideoButton");
    Do("frames 2");
    Do("expect text Canvas/Rewards/MoneyCounter/Coins/Count \"" + std::to_string(c.coins) + "\"");
    Do(c.coins ? "expect stored TotalCoins 1000" : "expect stored TotalCoins absent");
    Stop();
  }
}

}  // namespace
}  // namespace gw
