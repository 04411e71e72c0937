// The gift cards' tiers and draws, the money counters and the countdown's text, on a run of
// their own with an in-memory store.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Run.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Graphic.h"
#include "game/app/PrefsKeys.h"
#include "game/app/SavedProgress.h"
#include "game/app/ZUNTGameplaySettings.h"
#include "game/profile/CoinsDiamonds.h"
#include "game/profile/DailyRewards.h"
#include "game/profile/RandomCardGiftGenerator.h"

namespace gw {
namespace {

// Checks gift draws, daily payouts and money labels by their effect on a store that starts empty
// for each fixture test, so totals can be compared with exact numbers. A tier draws with the run's
// random source, looks products up in this one catalogue and writes the payout to the store, where
// the tests read it back. Both paints carry true and are given once; the fuel can carries false
// and may be given again.
const std::vector<Product> kCatalogue = {
    {0, "Fuel Can", 1, false, "fuel-can"},
    {2, "Yellow Paint", 1, true, "paint-yellow"},
    {3, "Red Paint", 1, true, "paint-red"},
};

class Rewards : public testing::Test {
 protected:
  Prefs& Store() { return SavedProgress(run); }
  // Draws and pays in one call, so each call also changes what the next one can give.
  RandomCardTier::Gift Gift(const RandomCardTier& tier) {
    return tier.GiveRandomGift(Store(), run.GetRandom(), kCatalogue);
  }
  gw::Run run;
};

TEST(RandomCardGiftGenerator, TheTierGrowsWithTheLevelsPlace) {
  // 10 levels, 3 tiers: 0..3 the first, 4..6 the second, 7..9 the third.
  const int expected[10] = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2};
  // The row equals level * 3 / 10 in whole numbers: 3 gives 9 / 10 = 0, 4 gives 12 / 10 = 1 and 7
  // gives 21 / 10 = 2.
  for (int level = 0; level < 10; ++level)
    EXPECT_EQ(RandomCardGiftGenerator::TierOf(level, 10, 3), expected[level]) << level;
  // Stored values out of their range stay within the tiers.
  EXPECT_EQ(RandomCardGiftGenerator::TierOf(12, 10, 3), 2);
  // With the count read as one, 3 * 3 / 1 = 9 lies past the end and is held to the last tier, 2.
  EXPECT_EQ(RandomCardGiftGenerator::TierOf(3, 0, 3), 2) << "no level count: read as one";
  EXPECT_EQ(RandomCardGiftGenerator::TierOf(-4, 10, 3), 0);
  // No tiers still gives 0, so a caller must know its list is not empty before using the result as
  // an index.
  EXPECT_EQ(RandomCardGiftGenerator::TierOf(5, 10, 0), 0);
}

TEST_F(Rewards, ATierWithNothingToGiveSaysSo) {
  RandomCardTier off;
  off.Coins = {10};
  off.Diamonds = {1};
  off.ProductIds = {0};
  off.GiveProduct = off.GiveCoins = off.GiveDiamonds = false;
  EXPECT_EQ(Gift(off).text, "No Gift");
  RandomCardTier empty;  // every kind on, nothing listed to draw from
  EXPECT_EQ(Gift(empty).text, "No Gift");

  // Only products, each given once and both owned: nothing is left to give.
  Store().SetInt(keys::ProductCount(2), 1);
  Store().SetInt(keys::ProductCount(3), 1);
  RandomCardTier paints;
  // 7 has no stored count either, so a test of counts alone would take it for unowned and still
  // available.
  paints.ProductIds = {2, 3, 7};  // 7 is in no catalogue
  paints.GiveCoins = paints.GiveDiamonds = false;
  EXPECT_EQ(Gift(paints).text, "No Gift Left");
  EXPECT_EQ(Store().GetInt(keys::TotalCoins), 0);

  // One of them back in play: that one is given, every time.
  Store().SetInt(keys::ProductCount(3), 0);
  // 2 is owned and 7 unknown, which leaves 3 alone: the result does not hang on the random draw.
  const RandomCardTier::Gift red = Gift(paints);
  EXPECT_EQ(red.text, "Congratulations You Have Recieved Red Paint");
  EXPECT_EQ(red.icon, "paint-red");
  EXPECT_EQ(Store().GetInt(keys::ProductCount(3)), 1);
  EXPECT_EQ(Gift(paints).text, "No Gift Left");
}

TEST_F(Rewards, AGiftPaysOneDrawnValueIntoTheStore) {
  RandomCardTier tier;
  tier.Coins = {50, 100};
  tier.Diamonds = {3};
  tier.ProductIds = {2};
  Store().SetInt(keys::ProductCount(2), 1);  // owned: a product draw falls back to the others
  int coins = 0, diamonds = 0;
  // Enough draws for both kinds to turn up, which the checks after the loop need.
  for (int i = 0; i < 40; ++i) {
    const RandomCardTier::Gift gift = Gift(tier);
    const int nowCoins = Store().GetInt(keys::TotalCoins);
    const int nowDiamonds = Store().GetInt(keys::TotalDiamonds);
    if (nowCoins != coins) {
      EXPECT_TRUE(nowCoins - coins == 50 || nowCoins - coins == 100) << nowCoins - coins;
      EXPECT_EQ(gift.text,
                "Congratulations You Have Recieved " + std::to_string(nowCoins - coins) + " Coins");
      EXPECT_EQ(nowDiamonds, diamonds);
    } else {
      // A gift that paid nothing lands here too and fails, as the difference is then 0 and not 3.
      EXPECT_EQ(nowDiamonds - diamonds, 3);
      EXPECT_EQ(gift.text, "Congratulations You Have Recieved 3 Diamonds");
    }
    coins = nowCoins;
    diamonds = nowDiamonds;
  }
  EXPECT_GT(coins, 0);
  EXPECT_GT(diamonds, 0);
  EXPECT_EQ(Store().GetInt(keys::ProductCount(2)), 1);
}

TEST_F(Rewards, TheCountersShowTheStoredTotalsAndSkipATextLeftUnset) {
  GameObject& plate = run.GetWorld().CreateGameObject("Money");
  auto& coins = run.GetWorld().CreateGameObject("Coins").AddComponent<Text>();
  auto& counter = plate.AddComponent<CoinsDiamondsDisplayCount>();
  auto& diamonds = run.GetWorld().CreateGameObject("Diamonds").AddComponent<Text>();
  counter.CoinsCountDisplay = &coins;
  counter.DiamondsCountDisplay = &diamonds;
  // A second counter with no diamonds label: it must still fill the one label it has.
  auto& coinsOnly = plate.AddComponent<CoinsDiamondsDisplayCount>();
  auto& alone = run.GetWorld().CreateGameObject("Alone").AddComponent<Text>();
  coinsOnly.CoinsCountDisplay = &alone;
  run.Frame();
  EXPECT_EQ(coins.text, "0") << "no totals stored yet";
  EXPECT_EQ(diamonds.text, "0");
  Store().SetInt(keys::TotalCoins, 1450);
  Store().SetInt(keys::TotalDiamonds, 12);
  run.Frame();
  EXPECT_EQ(coins.text, "1450");
  EXPECT_EQ(diamonds.text, "12");
  EXPECT_EQ(alone.text, "1450");
}

TEST(DailyRewardDialogueHandler, TheCountdownReadsWholeSecondsUpToTheMoment) {
  struct Case {
    double seconds;
    const char* shown;
  };
  // A begun second counts as whole, so 86399.2 shows as 86400 and zero appears only once the time
  // is up. Negative times are held at zero, and hours run on beyond a day.
  for (const Case c : {Case{86400, "24:00:00"}, Case{86399.2, "24:00:00"}, Case{86399, "23:59:59"},
                       Case{3661, "01:01:01"}, Case{0.4, "00:00:01"}, Case{0, "00:00:00"},
                       Case{-5, "00:00:00"}, Case{49 * 3600.0, "49:00:00"}})
    EXPECT_EQ(DailyRewardDialogueHandler::FormatRemaining(c.seconds), c.shown) << c.seconds;
}

TEST_F(Rewards, ADayPaysItsKindAndSaysWhat) {
  // The first number is a product id and matters to the product kind alone: it is 0 here, the fuel
  // can's id, yet the can's count ends at 2 from its own two payouts.
  DailyReward coins{0, 100, 0, RewardType::Coins, "coins", {}};
  DailyReward diamonds{0, 0, 5, RewardType::Diamonds, "diamonds", {}};
  DailyReward can{0, 0, 0, RewardType::Product, "fuel-can", {}};
  DailyReward missing{9, 0, 0, RewardType::Product, "fuel-can", {}};
  EXPECT_EQ(coins.GiveReward(Store(), kCatalogue), "Congratulations You Have Recieved 100 Coins");
  EXPECT_EQ(diamonds.GiveReward(Store(), kCatalogue),
            "Congratulations You Have Recieved 5 Diamonds");
  EXPECT_EQ(can.GiveReward(Store(), kCatalogue), "Congratulations You Have Recieved Fuel Can");
  EXPECT_EQ(can.GiveReward(Store(), kCatalogue), "Congratulations You Have Recieved Fuel Can");
  EXPECT_EQ(missing.GiveReward(Store(), kCatalogue), "") << "a product not in the catalogue";
  EXPECT_EQ(Store().GetInt(keys::TotalCoins), 100);
  EXPECT_EQ(Store().GetInt(keys::TotalDiamonds), 5);
  EXPECT_EQ(Store().GetInt(keys::ProductCount(0)), 2) << "a fuel can stacks";
}

}  // namespace
}  // namespace gw
