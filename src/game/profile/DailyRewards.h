#pragma once
// The daily reward: a strip of day cells in a dialog on the main menu. One day can be claimed
// once more than the configured hours have passed since the last claim; days are claimed in
// order, and after the last one the strip starts again at day 1. The hours are counted on the
// run's local clock (engine/platform/LocalClock.h), so tests and scripts move them at will.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/app/ZUNTGameplaySettings.h"

namespace gw {

class Image;
class Prefs;
class RectTransform;
class Text;

enum class RewardType { Product = 0, Coins = 1, Diamonds = 2 };

inline constexpr std::string_view kRewardReceived = "Congratulations You Have Recieved ";

class DailyRewardUI;

// One day of the strip, set in the dialog's template in day order.
struct DailyReward {
  int ProductIdToGive = 0;
  int CoinsToGive = 0;
  int DiamondsToGive = 0;
  RewardType Reward = RewardType::Coins;
  std::string Icon;       // the picture of the day's cell (a sprite name)
  Ref<DailyRewardUI> UI;  // the cell made for this day when the dialog builds its strip

  // Makes the day's cell from `cellTemplate` under `row` and fills it; `product` is the
  // catalogue entry of a product day (nullptr otherwise).
  void Init(const Product* product, int dayIndex, GameObject& row, const GameObject& cellTemplate);
  // Pays the day's reward into the store and returns the congratulation text.
  std::string GiveReward(Prefs& store, const std::vector<Product>& products) const;
};

// The cell of one day: its heading ("Day N", "Today"), the reward's name and amount, its
// picture and the marker of a claimed day.
class DailyRewardUI : public Behaviour {
 public:
  Ref<Text> Heading;
  Ref<Text> Name;
  Ref<Text> Ammount;
  Ref<Image> Icon;
  Ref<GameObject> Claimed;

  // The claimable day: yellow "Today", the highlight under the cell, its picture and texts
  // pulsing.
  void MarkAsClaim(GameObject* highlight);
  void LateUpdate() override;

 private:
  bool pulsing_ = false;
};

// On the main menu: the check at the first main-menu start of a run, and the dialog on demand.
class DailyRewardsHandler : public Behaviour {
 public:
  Ref<GameObject> DailyRewardDialogue;  // the dialog's template

  void Start() override;
  // Makes the dialog (one at a time) and holds the menu behind it.
  void ShowDailyRewardScreen();

 private:
  Ref<GameObject> DailyRewardDialogueInstance;
  int NextDailyRewardToShowIndex = -1;
  float HoursToCheckBeforeNextReward = 0;
};

// On the dialog's template: builds the strip, shows the claimable day or the countdown to the
// next one, claims and closes.
class DailyRewardDialogueHandler : public Behaviour {
 public:
  std::vector<Product> Products;
  std::vector<DailyReward> Rewards;
  Ref<Text> TimeDisplay;
  Ref<GameObject> Claim;
  Ref<GameObject> NoClaim;
  Ref<GameObject> ClaimObjectGlow;
  Ref<GameObject> CellTemplate;
  Ref<RectTransform> RewardCellsParent;
  // What the last claim paid ("Congratulations You Have Recieved 100 Coins"); empty before.
  std::string LastRewardText;

  void Start() override;
  // After every frame's updates: the countdown while no day can be claimed.
  void LateUpdate() override;
  void RefreshClaim();
  void ClaimDailyReward();
  void CloseButtonPressed();

  int CurrentDay() const { return CurrentDailyRewardToShowIndex; }
  // The countdown's text for `seconds` left, in whole seconds rounded up: hours (whole days
  // counted in them), minutes and seconds, two digits each at least ("23:59:59", "47:00:00").
  static std::string FormatRemaining(double seconds);

 private:
  void Close();
  double SecondsSinceLastClaim() const;

  int CurrentDailyRewardToShowIndex = -100;
  double SecondsSinceLastLaunch = 0;
  double SecondsElapsed = 0;
  float HoursToCheckBeforeNextReward = 0;
  bool built_ = false;
};

}  // namespace gw
