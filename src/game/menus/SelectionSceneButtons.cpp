/*
 * Builds the construction level list from saved progress and starts the chosen level. Start works
 * out which levels the saved mode offers, picks a button group by the settings' style, and puts
 * each button into one of three states: coming soon, open or locked. Offered is the shared test,
 * used both when drawing the list and when a level is chosen. LevelDidSelected saves the choice
 * before requesting "GamePlay", and NextButtonPressed repeats the last choice.
 */
#include "game/menus/SelectionSceneButtons.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/Selectable.h"
#include "game/app/LevelRow.h"
#include "game/app/PrefsKeys.h"
#include "game/app/SavedProgress.h"
#include "game/app/ZUNTApplication.h"
#include "game/app/ZUNTGameplaySettings.h"

namespace gw {

namespace {
constexpr int kConstructionLevels = 10;
constexpr const LevelRow& kRow = rows::Construction;

void Show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.Get()) o->SetActive(shown);
}
}  // namespace

// ---- LevelSelectionButton ----------------------------------------------------------------

void LevelSelectionButton::SetClickable(bool clickable) {
  if (auto* button = GetComponent<Button>()) button->interactable = clickable;
  if (auto* toggle = GetComponent<Toggle>()) toggle->interactable = clickable;
}

void LevelSelectionButton::LockButton() {
  SetClickable(false);
  Show(Lock, true);
  Show(Tick, false);
}

// Ticks the level as completed too; Start then takes the tick off the newest open one.
void LevelSelectionButton::UnlockButton() {
  SetClickable(true);
  Show(Lock, false);
  Show(Tick, true);
}

void LevelSelectionButton::ComingSoonButton() {
  SetClickable(false);
  Show(Lock, false);
  Show(Tick, false);
  Show(ComingSoon, true);
}

// ---- SelectionSceneButtons ---------------------------------------------------------------

void SelectionSceneButtons::Start() {
  Prefs& store = SavedProgress(GetRun());
  SelectedLevelButtonStyle = ZUNTGameplaySettings::getButtonsTypeInLevelSelectionIndex();
  store.SetInt(kRow.totalKey, kConstructionLevels);
  isFirstTime_ = store.GetInt(keys::IsFirstTime, 1);
  const int mode = store.GetInt(keys::ModeSelection);
  // With per-mode counts {3, 5}, mode 1 gets 5, while mode 2 or a negative mode falls back to
  // AvailableLevels.
  available_ = mode >= 0 && mode < static_cast<int>(AvailableLevelsPerMode.size())
                   ? AvailableLevelsPerMode[mode]
                   : AvailableLevels;
  offered_ = nullptr;
  // The reference matters: `offered_` points into OfferedLevelsPerMode itself, so that vector must
  // not be resized or reassigned after Start. If two entries name the same mode, the last one
  // wins.
  for (const ModeLevels& entry : OfferedLevelsPerMode)
    if (entry.mode == mode) offered_ = &entry.levels;

  bool anyStyle = false;
  for (const Ref<GameObject>& parent : LevelButtonStyleParents) anyStyle = anyStyle || parent;
  // The offered levels are settled before this return, so LevelDidSelected works even in a scene
  // without button groups.
  if (!anyStyle) return;  // the list is not used in this scene
  for (const Ref<GameObject>& parent : LevelButtonStyleParents) Show(parent, false);
  const int style = SelectedLevelButtonStyle;
  // An index outside the list leaves the parent unset, which ends in the error below.
  if (style >= 0 && style < static_cast<int>(LevelButtonStyleParents.size()))
    LevelButtonsParent_ = LevelButtonStyleParents[style];
  GameObject* parent = LevelButtonsParent_.Get();
  if (!parent) {
    Log::Error("The level list has no button group {}", style);
    return;
  }
  parent->SetActive(true);

  TotalLevels_ = SavedCount(store, kRow.totalKey);
  UnlockedLevelsCount_ = SavedCount(store, kRow.unlockedKey);
  Log::Info("Getting Total Levels {}", TotalLevels_);
  // A count below 1 (or not a number) is repaired as an absent one is: level 0 is open.
  if (store.GetInt(kRow.unlockedKey) != UnlockedLevelsCount_)
    store.SetInt(kRow.unlockedKey, UnlockedLevelsCount_);

  // A button's place among the group's children is its level number, so the child order in the
  // scene matters.
  LevelButtons.clear();
  for (Transform* child : parent->GetTransform().Children())
    LevelButtons.emplace_back(&child->GetGameObject());
  // With levels 0, 3 and 9 offered and 4 unlocked, 0 and 3 open, 9 is locked and the others are
  // coming soon. Children past the total are left untouched.
  for (int i = 0; i < TotalLevels_ && i < static_cast<int>(LevelButtons.size()); ++i) {
    auto* button =
        LevelButtons[i] ? LevelButtons[i]->GetComponent<LevelSelectionButton>() : nullptr;
    if (!button) continue;
    if (!Offered(i))
      button->ComingSoonButton();
    else if (i < UnlockedLevelsCount_)
      button->UnlockButton();
    else
      button->LockButton();
  }
  // The newest open level is still to be done: open, but not ticked as completed.
  const int newest = UnlockedLevelsCount_ - 1;
  // An unlock count of 4 gives newest = 3, so levels 0 to 2 keep their ticks. Once all 10 are
  // completed the count can be 11; newest is then 10, fails the first test, and every tick stays.
  if (newest < TotalLevels_ && Offered(newest) && newest < static_cast<int>(LevelButtons.size()) &&
      LevelButtons[newest])
    if (auto* button = LevelButtons[newest]->GetComponent<LevelSelectionButton>())
      Show(button->Tick, false);
}

bool SelectionSceneButtons::Offered(int level) const {
  // An explicit list replaces the count entirely, so a level below `available_` is still refused
  // when the list lacks it.
  if (offered_) return std::find(offered_->begin(), offered_->end(), level) != offered_->end();
  return level >= 0 && level < available_;
}

void SelectionSceneButtons::LevelDidSelected(int level) {
  // The unlock count is not consulted here; a locked level is held back by its button not being
  // interactable.
  if (!Offered(level)) return;  // "coming soon": nothing to open
  sLevelNo_ = level;
  Prefs& store = SavedProgress(GetRun());
  store.SetInt(kRow.selectedKey, level);
  ZUNTApplication::LoadLevel("GamePlay");
  // The flag reads as 1 when nothing is saved. The first choice raises it to 2 and saves that, so
  // later visits take the other branch.
  if (isFirstTime_ == 1) {
    ++isFirstTime_;
    store.SetInt(keys::IsFirstTime, isFirstTime_);
    Log::Error("CutSceneAnimLoaded");
    Log::Error("isFirstTime is {}", isFirstTime_);
  } else {
    Log::Error("CutSceneAnimNotLoaded");
  }
}

void SelectionSceneButtons::NextButtonPressed() {
  // sLevelNo_ is 0 until a level has been chosen in this scene, so Next on its own starts level 0.
  SavedProgress(GetRun()).SetInt(kRow.selectedKey, sLevelNo_);
  ZUNTApplication::LoadLevel("GamePlay");
}

void SelectionSceneButtons::BackButtonPress() { ZUNTApplication::LoadLevel("MainMenu"); }

}  // namespace gw
