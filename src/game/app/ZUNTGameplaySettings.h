#pragma once
// The gameplay settings record: app-wide constants, one per run, read on first use from
// the "GameplaySettings" resource (assets/settings/GameplaySettings.yaml).

#include <string>
#include <vector>

namespace gw {

enum class vSyncCountType { DontvSync = 0, EqualOfRefreshRate = 1, HalfOfRefreshRate = 2 };
enum class SelectionScreenButtonsType { SimpleButtons = 0, ScrollableButtons = 1 };

// One entry of the product catalogue handed out as rewards (ProductCatalogue.h keeps the
// player's counts). A unit handed over adds `Amount` to the count; a product `OnlyOnce` (a
// machine's paint) can be given while the player has none.
struct Product {
  int Id = 0;
  std::string Name;
  int Amount = 1;
  bool OnlyOnce = false;
  std::string Icon;  // the picture of the product (a sprite name)
};

class ZUNTGameplaySettings {
 public:
  std::vector<Product> Products;
  vSyncCountType vSync = vSyncCountType::DontvSync;
  int TargetFrameRate = 60;
  int TotalLevels = 10;
  SelectionScreenButtonsType ButtonsTypeInLevelSelection =
      SelectionScreenButtonsType::SimpleButtons;
  int ButtonsTypeInLevelSelectionIndex = 0;
  bool AlwaysShowDailyRewardOnStart = false;
  float HoursToCheckBeforeNextReward = 24.0f;
  bool DailyRewards = true;
  std::string MAIN_MENU_NAME = "MainMenu";

  // The run's record, loaded on the first call (missing resource: the defaults above;
  // a malformed one: one error line, then the defaults).
  static ZUNTGameplaySettings& Get();

  static const std::string& getMAIN_MENU_NAME() { return Get().MAIN_MENU_NAME; }
  static int getButtonsTypeInLevelSelectionIndex() {
    return Get().ButtonsTypeInLevelSelectionIndex;
  }
  static int getTargetFrameRate() { return Get().TargetFrameRate; }
  static int getTotalNoOfLevels() { return Get().TotalLevels; }
  static vSyncCountType getvSyncType() { return Get().vSync; }
  static bool getAlwaysShowDailyRewardOnStart() { return Get().AlwaysShowDailyRewardOnStart; }
  static float getHoursToCheckBeforeNextReward() { return Get().HoursToCheckBeforeNextReward; }
  static bool getDailyRewardsAllowed() { return Get().DailyRewards; }
  static const std::vector<Product>& getProducts() { return Get().Products; }
  static void SetSelectionScreenButtonsType(SelectionScreenButtonsType t) {
    Get().ButtonsTypeInLevelSelection = t;
  }
  static void SetMAIN_MENU_NAME(std::string name) { Get().MAIN_MENU_NAME = std::move(name); }
};

}  // namespace gw
