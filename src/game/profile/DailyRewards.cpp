#include "game/profile/DailyRewards.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Run.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdInitializerState.h"
#include "game/ads/LocalDateTime.h"
#include "game/app/GameplayScreensHandler.h"
#include "game/app/PrefsKeys.h"
#include "game/app/ProductCatalogue.h"
#include "game/app/SavedProgress.h"
#include "game/app/SceneLookup.h"

namespace gw {

namespace {

constexpr Color kTodayYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};

void SetText(const Ref<Text>& label, std::string text) {
  if (Text* t = label.Get()) t->text = std::move(text);
}

}  // namespace

// ---- one day -----------------------------------------------------------------------------

void DailyReward::Init(const Product* product, int dayIndex, GameObject& row,
                       const GameObject& cellTemplate) {
  GameObject& cell = row.GetWorld().Instantiate(cellTemplate, &row.GetTransform());
  cell.SetActive(true);
  DailyRewardUI* ui = cell.GetComponent<DailyRewardUI>();
  UI = ui;
  if (!ui) {
    Log::Warning("The daily reward cell template has no DailyRewardUI");
    return;
  }
  switch (Reward) {
    case RewardType::Coins:
      SetText(ui->Ammount, std::to_string(CoinsToGive));
      SetText(ui->Name, "Coins");
      break;
    case RewardType::Diamonds:
      SetText(ui->Ammount, std::to_string(DiamondsToGive));
      SetText(ui->Name, "Diamonds");
      break;
    case RewardType::Product:
      SetText(ui->Ammount, product ? std::to_string(product->Amount) : std::string());
      SetText(ui->Name, product ? product->Name : std::string());
      break;
  }
  SetText(ui->Heading, "Day " + std::to_string(dayIndex + 1));
  if (Image* icon = ui->Icon.Get()) icon->sprite = Icon;
  SetActiveIfSet(ui->Claimed, false);
}

std::string DailyReward::GiveReward(Prefs& store, const std::vector<Product>& products) const {
  switch (Reward) {
    case RewardType::Product: {
      const Product* product = ProductCatalogue::Find(products, ProductIdToGive);
      if (!product) {
        Log::Warning("The daily reward's product {} is not in the catalogue", ProductIdToGive);
        return {};
      }
      ProductCatalogue::GiveOne(store, *product);
      return std::string(kRewardReceived) + product->Name;
    }
    case RewardType::Coins:
      store.SetInt(keys::TotalCoins, SaturatingAdd(store.GetInt(keys::TotalCoins), CoinsToGive));
      return fmt::format("{}{} Coins", kRewardReceived, CoinsToGive);
    case RewardType::Diamonds:
      store.SetInt(keys::TotalDiamonds,
                   SaturatingAdd(store.GetInt(keys::TotalDiamonds), DiamondsToGive));
      return fmt::format("{}{} Diamonds", kRewardReceived, DiamondsToGive);
  }
  return {};
}

// ---- the cell ----------------------------------------------------------------------------

void DailyRewardUI::MarkAsClaim(GameObject* highlight) {
  if (Text* heading = Heading.Get()) {
    heading->color = kTodayYellow;
    heading->text = "Today";
  }
  if (highlight) {
    highlight->SetActive(true);
    highlight->GetTransform().SetParent(&GetTransform(), false);
    highlight->GetTransform().SetLocalPosition({0, 0, 0});
    if (auto* rect = highlight->GetComponent<RectTransform>()) rect->anchoredPosition = {0, 0};
  }
  pulsing_ = true;
}

void DailyRewardUI::LateUpdate() {
  if (!pulsing_) return;
  // 1.0 to 1.1 and back every 2 s. The menu waits at a creeping time scale behind the dialog,
  // so the pulse keeps the clock's time.
  const double phase = std::fmod(GetRun().GetTime().unscaledTime * 0.1, 0.2);
  const float scale = 1.0f + static_cast<float>(phase < 0.1 ? phase : 0.2 - phase);
  for (Component* part : {static_cast<Component*>(Icon.Get()), static_cast<Component*>(Name.Get()),
                          static_cast<Component*>(Ammount.Get())})
    if (part) part->GetTransform().SetLocalScale({scale, scale, scale});
}

// ---- the check on the main menu ----------------------------------------------------------

void DailyRewardsHandler::Start() {
  if (!ZUNTGameplaySettings::getDailyRewardsAllowed()) {
    GetWorld().Destroy(GetGameObject());
    return;
  }
  AdInitializerState& flags = AdInitializerState::Get();
  if (flags.DailyRewardCheck) return;
  Prefs& store = SavedProgress(GetRun());
  HoursToCheckBeforeNextReward = ZUNTGameplaySettings::getHoursToCheckBeforeNextReward();
  bool show = ZUNTGameplaySettings::getAlwaysShowDailyRewardOnStart();
  bool due = false;
  const std::string saved = store.GetString(keys::LastSavedTime);
  if (saved.empty()) {
    store.SetInt(keys::NextDailyRewardToShowIndex, 0);
    due = true;
    show = true;
  } else {
    // A text that cannot be read counts as the earliest time: the reward is due at once.
    const double hours =
        LocalDateTime::SecondsBetween(LocalDateTime::FromText(saved), LocalDateTime::Now()) /
        3600.0;
    if (hours > HoursToCheckBeforeNextReward) {
      due = true;
      show = true;
    }
  }
  store.SetInt(keys::DailyRewardToShowNow,
               due ? store.GetInt(keys::NextDailyRewardToShowIndex) : -1);
  if (show) ShowDailyRewardScreen();
  flags.DailyRewardCheck = true;
  NextDailyRewardToShowIndex = store.GetInt(keys::NextDailyRewardToShowIndex);
}

void DailyRewardsHandler::ShowDailyRewardScreen() {
  if (DailyRewardDialogueInstance) return;  // one dialog at a time
  GameObject* dialog = DailyRewardDialogue.Get();
  if (!dialog) {
    Log::Warning("The daily reward dialog has no template");
    return;
  }
  GameObject& made = GetWorld().Instantiate(*dialog);
  made.SetActive(true);
  DailyRewardDialogueInstance = &made;
  LevelScreens::SetTimeScale(GetRun(), LevelScreens::kScreenTimeScale);
}

// ---- the dialog --------------------------------------------------------------------------

void DailyRewardDialogueHandler::Start() {
  HoursToCheckBeforeNextReward = ZUNTGameplaySettings::getHoursToCheckBeforeNextReward();
  Products = ZUNTGameplaySettings::getProducts();
  GameObject* row = RewardCellsParent ? &RewardCellsParent->GetGameObject() : nullptr;
  const GameObject* cell = CellTemplate.Get();
  if (row && cell) {
    for (size_t i = 0; i < Rewards.size(); ++i) {
      DailyReward& day = Rewards[i];
      const Product* product = day.Reward == RewardType::Product
                                   ? ProductCatalogue::Find(Products, day.ProductIdToGive)
                                   : nullptr;
      day.Init(product, static_cast<int>(i), *row, *cell);
    }
  } else {
    Log::Warning("The daily reward dialog has no row or cell template");
  }
  built_ = true;
  RefreshClaim();
}

double DailyRewardDialogueHandler::SecondsSinceLastClaim() const {
  return LocalDateTime::SecondsBetween(
      LocalDateTime::FromText(SavedProgress(GetRun()).GetString(keys::LastSavedTime)),
      LocalDateTime::Now());
}

void DailyRewardDialogueHandler::RefreshClaim() {
  Prefs& store = SavedProgress(GetRun());
  const int days = static_cast<int>(Rewards.size());
  // A stored day past the strip (a shorter strip in this build, a value written by hand)
  // reads as day 1.
  int next = store.GetInt(keys::NextDailyRewardToShowIndex);
  if (next < 0 || next >= days) next = 0;
  int current = store.GetInt(keys::DailyRewardToShowNow);
  if (current != -1 && (current < 0 || current >= days)) current = next;
  if (days == 0) current = -1;
  CurrentDailyRewardToShowIndex = current;
  SetActiveIfSet(ClaimObjectGlow, false);
  int lastClaimed = -1;
  for (size_t i = 0; i < Rewards.size(); ++i) {
    DailyRewardUI* ui = Rewards[i].UI.Get();
    if (!ui) continue;
    const int day = static_cast<int>(i);
    if (day < next) {
      SetActiveIfSet(ui->Claimed, true);
      lastClaimed = day;
    }
    if (day == current) ui->MarkAsClaim(ClaimObjectGlow.Get());
  }
  if (current == -1) {
    SecondsSinceLastLaunch = SecondsElapsed = SecondsSinceLastClaim();
    SetActiveIfSet(NoClaim, true);
    SetActiveIfSet(Claim, false);
    // The panel reads right from its first frame, before the countdown's first tick.
    SetText(TimeDisplay, FormatRemaining(HoursToCheckBeforeNextReward * 3600.0 - SecondsElapsed));
  } else {
    SetActiveIfSet(NoClaim, false);
    SetActiveIfSet(Claim, true);
  }
  // The day after the last claimed one sits in the middle of the row's parent.
  if (RectTransform* row = RewardCellsParent.Get()) {
    const auto* layout = row->GetGameObject().GetComponent<HorizontalLayoutGroup>();
    const auto* cell = CellTemplate ? CellTemplate->GetComponent<RectTransform>() : nullptr;
    const Transform* parent = row->GetTransform().Parent();
    const auto* parentRect =
        parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
    const float step = (layout ? layout->spacing : 0.0f) + (cell ? cell->GetRect().Size().x : 0.0f);
    const float parentWidth = parentRect ? parentRect->GetRect().Size().x : 0.0f;
    float x = -0.5f * step - step * static_cast<float>(lastClaimed + 1) + 0.5f * parentWidth;
    // Within the strip's ends: a strip that fits stands centred, a longer one never shows
    // empty space beside its first or last day.
    const float rowWidth = step * static_cast<float>(days) - (layout ? layout->spacing : 0.0f);
    if (rowWidth <= parentWidth)
      x = 0.5f * (parentWidth - rowWidth);
    else
      x = std::clamp(x, parentWidth - rowWidth, 0.0f);
    row->anchoredPosition.x = x;
  }
}

std::string DailyRewardDialogueHandler::FormatRemaining(double seconds) {
  // Rounded up: "00:00:00" is the moment the day can be claimed, not the second before it.
  const long long whole = seconds > 0 ? static_cast<long long>(std::ceil(seconds)) : 0;
  // Whole days count in the hours: a wait of more than a day must not read as a short one.
  return fmt::format("{:02}:{:02}:{:02}", whole / 3600, (whole / 60) % 60, whole % 60);
}

void DailyRewardDialogueHandler::LateUpdate() {
  if (!built_ || CurrentDailyRewardToShowIndex != -1) return;
  // The frame's length on the clock (the menu creeps behind the dialog), and the local clock
  // when it moved further: a clock set forward ends the wait at once.
  SecondsElapsed += GetRun().GetTime().unscaledDeltaTime;
  SecondsElapsed = std::max(SecondsElapsed, SecondsSinceLastClaim());
  const double remaining = HoursToCheckBeforeNextReward * 3600.0 - SecondsElapsed;
  if (remaining <= 0) {
    SetText(TimeDisplay, FormatRemaining(0));
    Prefs& store = SavedProgress(GetRun());
    store.SetInt(keys::DailyRewardToShowNow, store.GetInt(keys::NextDailyRewardToShowIndex));
    RefreshClaim();
    return;
  }
  SetText(TimeDisplay, FormatRemaining(remaining));
}

void DailyRewardDialogueHandler::ClaimDailyReward() {
  const int day = CurrentDailyRewardToShowIndex;
  if (day < 0 || day >= static_cast<int>(Rewards.size())) {
    Log::Warning("No daily reward can be claimed now");
    return;
  }
  Prefs& store = SavedProgress(GetRun());
  store.SetString(keys::LastSavedTime, LocalDateTime::ToText(LocalDateTime::Now()));
  int next = day + 1;
  if (next >= static_cast<int>(Rewards.size())) next = 0;
  store.SetInt(keys::NextDailyRewardToShowIndex, next);
  // The day is paid: a dialog opened again in this run counts down to the next one.
  store.SetInt(keys::DailyRewardToShowNow, -1);
  LastRewardText = Rewards[static_cast<size_t>(day)].GiveReward(store, Products);
  Log::Info("{}", LastRewardText);
  Close();
}

void DailyRewardDialogueHandler::CloseButtonPressed() { Close(); }

void DailyRewardDialogueHandler::Close() {
  LevelScreens::SetTimeScale(GetRun(), 1.0f);
  GameObject& dialog = GetGameObject();
  dialog.SetActive(false);
  GetWorld().Destroy(dialog);
}

}  // namespace gw
