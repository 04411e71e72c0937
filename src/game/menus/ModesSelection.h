#pragma once
// The mode screens of "LevelSelection".
//
// ModesSelection: the two-screen choice (0 training, 1 task levels) with back buttons.
// ModeSelectionScript: the three-mode choice whose modes unlock with stored progress; a mode
// button stores "ModeSelection" and, 0.15 s later, opens the training pages (mode 0) or the
// level list (every other mode).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace gw {

class Button;
class SoundController;
class Text;

class ModesSelection : public Behaviour {
 public:
  Ref<GameObject> ModeSelectionScreen;
  Ref<GameObject> TrainingModeScreen;
  Ref<GameObject> TaskModeScreen;
  Ref<SoundController> SC;

  void SelectMode(int mode);
  void BackBtnPressed();
  void BackFromTrainingSelection();
  void BackFromTaskSelection();

  int SelectedMode() const { return SelectedMode_; }

 private:
  void ShowModeSelection();
  int SelectedMode_ = 0;
};

class ModeSelectionScript : public Behaviour {
 public:
  std::vector<Ref<GameObject>> levelsObj;
  Ref<GameObject> modesObj;
  Ref<GameObject> modesTitleObj;
  Ref<GameObject> trainingTitleObj;
  Ref<GameObject> selectionLevelScript;
  // 0 training, 1 train construction, 2 road construction.
  std::vector<Ref<Button>> modesButton;
  Ref<GameObject> unlockLevelPopUpObj;
  Ref<Text> unlockedLevelHeadingObj;
  // The locks over the locked modes: 0 over mode 1, 1 over mode 2 (each opens the pop-up).
  std::vector<Ref<Button>> unlockButtonObj;
  Ref<Text> textObj;

  void Start() override;
  void SelectedModeLevels(int mode);
  // Bound to the locked mode buttons: says what unlocks mode `mode`.
  void UnlockPanelButton(int mode);
  void CloseUnlockPanel();

 private:
  Sequence OpenModeLevels(int mode);
  bool onceTrained_ = false;
  int number_ = 0;
};

}  // namespace gw
