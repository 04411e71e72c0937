/*
 * Pays one random gift from a tier and shows the result on the card screen. A tapped card leads
 * from the saved level to a tier through TierOf, then to GiveRandomGift, which writes the payment
 * into the saved progress before returning text and picture. The draws come from a stream held by
 * the Run, so they continue from card to card. Start hides the done button, and giving a gift
 * brings it back.
 */
#include "game/profile/RandomCardGiftGenerator.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Run.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Graphic.h"
#include "game/app/PrefsKeys.h"
#include "game/app/ProductCatalogue.h"
#include "game/app/SavedProgress.h"
#include "game/app/SceneLookup.h"
#include "game/app/ZUNTGameplaySettings.h"
#include "game/profile/DailyRewards.h"

namespace gw {

namespace {

// The gift cards draw from a stream of their own, started from the run's seed: what a card
// gives depends on the seed and the cards drawn before it, not on everything else in the run
// that draws random numbers (dust, shakes, hints), so a replay and a test see the same gift.
struct GiftDraws {
  explicit GiftDraws(Run& run) : random(run.Seed() ^ 0x6a09e667f3bcc909ull) {}
  Random random;
};

// The list must not be empty; GiveRandomGift checks this first. The upper bound is exclusive, so
// three values give index 0 to 2, and a value listed twice is drawn twice as often.
int Draw(Random& random, const std::vector<int>& values) {
  return values[static_cast<size_t>(random.Range(0, static_cast<int>(values.size())))];
}

}  // namespace

RandomCardTier::Gift RandomCardTier::GiveRandomGift(Prefs& store, Random& random,
                                                    const std::vector<Product>& products) const {
  // A kind with nothing to draw from counts as off: it could never pay.
  const bool product = GiveProduct && !ProductIds.empty();
  const bool coins = GiveCoins && !Coins.empty();
  const bool diamonds = GiveDiamonds && !Diamonds.empty();
  // Also guards the loop below, which would never end with every kind off.
  if (!product && !coins && !diamonds) return {"No Gift", {}};
  auto givable = [&](int id) {
    const Product* p = ProductCatalogue::Find(products, id);
    return p && ProductCatalogue::CanGive(store, *p);
  };
  // Draws a kind until one can pay. A kind that is off costs only another pass, because continue
  // inside the switch restarts this loop.
  for (;;) {
    switch (random.Range(0, 3)) {
      case 0: {
        if (!product) continue;
        const Product* p = ProductCatalogue::Find(products, Draw(random, ProductIds));
        if (p && ProductCatalogue::CanGive(store, *p)) {
          ProductCatalogue::GiveOne(store, *p);
          return {std::string(kRewardReceived) + p->Name, p->Icon};
        }
        if (coins || diamonds) continue;
        // With products alone, ending depends on at least one still being givable. For ids 4 and 7
        // with only 7 givable, drawing 4 repeats the loop until 7 comes up.
        if (std::none_of(ProductIds.begin(), ProductIds.end(), givable))
          return {"No Gift Left", {}};
        continue;
      }
      case 1: {
        if (!coins) continue;
        const int value = Draw(random, Coins);
        store.SetInt(keys::TotalCoins, SaturatingAdd(store.GetInt(keys::TotalCoins), value));
        return {fmt::format("{}{} Coins", kRewardReceived, value), "coins"};
      }
      default: {
        if (!diamonds) continue;
        const int value = Draw(random, Diamonds);
        store.SetInt(keys::TotalDiamonds, SaturatingAdd(store.GetInt(keys::TotalDiamonds), value));
        return {fmt::format("{}{} Diamonds", kRewardReceived, value), "diamonds"};
      }
    }
  }
}

void RandomCardGiftGenerator::Start() {
  SetActiveIfSet(DoneButton, false);
  if (GameObject* result = GetWorld().Find("RandomCardResult"))
    if (Text* text = result->GetComponent<Text>()) CardResultShowText = text;
}

int RandomCardGiftGenerator::TierOf(int selected, int total, int tiers) {
  if (tiers <= 0) return 0;
  // Level 7 of 20 with 3 tiers gives 0.35 * 3 = 1.05, so tier 1. Level 20 of 20 gives 3, which the
  // clamp lowers to 2. A total of 0 counts as 1 to avoid dividing by zero.
  const float share = static_cast<float>(selected) / static_cast<float>(std::max(total, 1));
  const int tier = static_cast<int>(share * static_cast<float>(tiers));
  return std::clamp(tier, 0, tiers - 1);
}

void RandomCardGiftGenerator::GiveRandomGiftWithSelectedLevel() {
  Prefs& store = SavedProgress(GetRun());
  GiveRandomGiftFromTier(TierOf(store.GetInt(keys::SelectedLevel), store.GetInt(keys::TotalLevels),
                                GetTotalTiersCount()));
}

void RandomCardGiftGenerator::GiveRandomGiftFromTier(int tier) {
  RandomCardTier::Gift gift{"No Gift", {}};
  // A tier outside the list, or an empty list, keeps "No Gift", and the screen still updates and
  // can be left.
  if (tier >= 0 && tier < GetTotalTiersCount())
    gift = Tiers[static_cast<size_t>(tier)].GiveRandomGift(SavedProgress(GetRun()),
                                                           GetRun().Get<GiftDraws>().random,
                                                           ZUNTGameplaySettings::getProducts());
  Log::Info("Gift card: {}", gift.text);
  if (Text* text = CardResultShowText.Get()) text->text = gift.text;
  if (Image* icon = CardResultIcon.Get()) {
    icon->sprite = gift.icon;
    icon->GetGameObject().SetActive(!gift.icon.empty());
  }
  // With this off, the cards stay active and a further tap pays again.
  if (HideButtonsOnGiftGive)
    for (const Ref<GameObject>& card : Buttons) SetActiveIfSet(card, false);
  SetActiveIfSet(DoneButton, true);
}

void RandomCardGiftGenerator::GiftMessage() {
  if (GameObject* receiver = Receiver.Get(); receiver && !Message.empty())
    receiver->SendMessage(Message);
}

}  // namespace gw
