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

// The levels one mode offers where they are not the first few (the task levels: 0, 3 and 9).
struct ModeLevels {
  int mode = 0;
  std::vector<int> levels;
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
  // For the modes listed here, exactly these levels are offered and the others are "coming
  // soon" (ahead of the counts above).
  std::vector<ModeLevels> OfferedLevelsPerMode;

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
  const std::vector<int>* offered_ = nullptr;  // the stored mode's OfferedLevelsPerMode entry

  bool Offered(int level) const;
};

}  // namespace gw
