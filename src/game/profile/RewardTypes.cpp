/*
 * Enters the reward, card-gift and coin/diamond display types into the reflection registry, so
 * that their members can be reached by name at run time. One function does it all: it adds the
 * reward enum, then builds each type's entry as a chain of Field and Method calls that pair a
 * string with a member pointer. The compiler checks the pointers but not the strings, so a
 * mistyped name still builds.
 */
#include "engine/reflect/Registry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/profile/CoinsDiamonds.h"
#include "game/profile/DailyRewards.h"
#include "game/profile/ProfileTypes.h"
#include "game/profile/RandomCardGiftGenerator.h"

namespace gw {

void RegisterRewardTypes(Registry& r) {
  // The list is written out by hand, so a new RewardType value has no name in the registry until
  // it is added here.
  r.Enum<RewardType>("RewardType", {{"Product", RewardType::Product},
                                    {"Coins", RewardType::Coins},
                                    {"Diamonds", RewardType::Diamonds}});
  // The strings follow the members' own spelling, "Ammount" included; a changed string is a
  // changed name for whatever looks the field up.
  r.Class<DailyRewardUI>("DailyRewardUI")
      .Field("Heading", &DailyRewardUI::Heading)
      .Field("Name", &DailyRewardUI::Name)
      .Field("Ammount", &DailyRewardUI::Ammount)
      .Field("Icon", &DailyRewardUI::Icon)
      .Field("Claimed", &DailyRewardUI::Claimed);
  // A new member of the struct needs its own line here, since nothing is collected from the
  // declaration. "Icon" also appears under DailyRewardUI without a clash, because each chain adds
  // to its own type.
  r.Record<DailyReward>("DailyReward")
      .Field("ProductIdToGive", &DailyReward::ProductIdToGive)
      .Field("CoinsToGive", &DailyReward::CoinsToGive)
      .Field("DiamondsToGive", &DailyReward::DiamondsToGive)
      .Field("Reward", &DailyReward::Reward)
      .Field("Icon", &DailyReward::Icon)
      .Field("UI", &DailyReward::UI);
  r.Class<DailyRewardsHandler>("DailyRewardsHandler")
      .Field("DailyRewardDialogue", &DailyRewardsHandler::DailyRewardDialogue)
      .Method("ShowDailyRewardScreen", &DailyRewardsHandler::ShowDailyRewardScreen);
  using D = DailyRewardDialogueHandler;
  // The alias only shortens the member pointers; the registered name is the full string.
  r.Class<D>("DailyRewardDialogueHandler")
      .Field("Products", &D::Products)
      .Field("Rewards", &D::Rewards)
      .Field("TimeDisplay", &D::TimeDisplay)
      .Field("Claim", &D::Claim)
      .Field("NoClaim", &D::NoClaim)
      .Field("ClaimObjectGlow", &D::ClaimObjectGlow)
      .Field("CellTemplate", &D::CellTemplate)
      .Field("RewardCellsParent", &D::RewardCellsParent)
      .Field("LastRewardText", &D::LastRewardText)
      .Method("RefreshClaim", &D::RefreshClaim)
      .Method("ClaimDailyReward", &D::ClaimDailyReward)
      .Method("CloseButtonPressed", &D::CloseButtonPressed);
  r.Record<RandomCardTier>("RandomCardTier")
      .Field("ProductIds", &RandomCardTier::ProductIds)
      .Field("Diamonds", &RandomCardTier::Diamonds)
      .Field("Coins", &RandomCardTier::Coins)
      .Field("TierId", &RandomCardTier::TierId)
      .Field("GiveProduct", &RandomCardTier::GiveProduct)
      .Field("GiveCoins", &RandomCardTier::GiveCoins)
      .Field("GiveDiamonds", &RandomCardTier::GiveDiamonds);
  using G = RandomCardGiftGenerator;
  // Of the methods, only those given to Method get an entry here, so one that is to be called by
  // name must be added to the chain.
  r.Class<G>("RandomCardGiftGenerator")
      .Field("CardResultShowText", &G::CardResultShowText)
      .Field("CardResultIcon", &G::CardResultIcon)
      .Field("Buttons", &G::Buttons)
      .Field("HideButtonsOnGiftGive", &G::HideButtonsOnGiftGive)
      .Field("Tiers", &G::Tiers)
      .Field("Receiver", &G::Receiver)
      .Field("Message", &G::Message)
      .Field("DoneButton", &G::DoneButton)
      .Method("GiveRandomGiftWithSelectedLevel", &G::GiveRandomGiftWithSelectedLevel)
      .Method("GiveRandomGiftFromTier", &G::GiveRandomGiftFromTier)
      .Method("GiftMessage", &G::GiftMessage);
  r.Class<CoinsDiamondsDisplayCount>("CoinsDiamondsDisplayCount")
      .Field("CoinsCountDisplay", &CoinsDiamondsDisplayCount::CoinsCountDisplay)
      .Field("DiamondsCountDisplay", &CoinsDiamondsDisplayCount::DiamondsCountDisplay);
  r.Class<WatchVideoGetCoins>("WatchVideoGetCoins")
      .Field("UI", &WatchVideoGetCoins::UI)
      .Field("CanShow", &WatchVideoGetCoins::CanShow)
      .Method("WatchVideoAndGetCoins", &WatchVideoGetCoins::WatchVideoAndGetCoins);
}

}  // namespace gw
