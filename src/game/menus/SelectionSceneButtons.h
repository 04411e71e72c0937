#pragma once
// The construction level list: numbered buttons, unlocked below the stored
// "UnlockedLevelsCount", that store the chosen level and open "GamePlay".
//
// Buttons past `AvailableLevels` (levels the game does not have yet) show "coming soon" and
// stay locked whatever the unlock count says.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace gw {

// On every level button: its padlock and its completed mark.
class LevelSelectionButton : public Behaviour {
 public:
  Ref<GameObject> Lock;
  Ref<GameObject> Tick;
  Ref<GameObject> ComingSoon;  // shown instead of both for a level still to come

  void LockButton();
  void UnlockButton();
  void ComingSoonButton();

 private:
  void SetClickable(bool clickable);
};

class SelectionSceneButtons : public Behaviour {
 public:
  std::vector<Ref<GameObject>> LevelButtons;
  // Alternative button groups; the settings choose which one shows.
  std::vector<Ref<GameObject>> LevelButtonStyleParents;
  int SelectedLevelButtonStyle = 0;
  // Levels that exist; buttons from this index on are "coming soon".
  int AvailableLevels = 10;
  // The same per mode, indexed by the stored "ModeSelection" (the mode screen in front of the
  // list stores it); a mode past the end of the list has `AvailableLevels`.
  std::vector<int> AvailableLevelsPerMode;

  void Start() override;

  // Bound to level button i (zero-based).
  void LevelDidSelected(int level);
  void NextButtonPressed();
  void BackButtonPress();

 private:
  int sLevelNo_ = 0;
  int TotalLevels_ = 10;
  Ref<GameObject> LevelButtonsParent_;
  int UnlockedLevelsCount_ = 0;
  int isFirstTime_ = 1;
  bool NotUsed_ = false;
  int available_ = 10;
};

}  // namespace gw
