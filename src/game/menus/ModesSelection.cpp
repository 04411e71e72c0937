/*
 * Switches the mode screens by activating and deactivating their objects, and saves the chosen
 * mode under keys::ModeSelection for the level list to read. ModesSelection swaps its screens at
 * once. ModeSelectionScript first opens modes according to the saved unlock counts in Start, then
 * changes screens in a delayed sequence after a choice. The helpers skip empty references and
 * short lists, so a scene may leave out parts of the layout.
 */
#include "game/menus/ModesSelection.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/app/PrefsKeys.h"
#include "game/app/SavedProgress.h"
#include "game/app/ZUNTApplication.h"
#include "game/profile/SoundController.h"

namespace gw {

namespace {
void Show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.Get()) o->SetActive(shown);
}

void SetText(const Ref<Text>& label, const char* text) {
  if (Text* t = label.Get()) t->text = text;
}

Button* At(const std::vector<Ref<Button>>& buttons, size_t i) {
  return i < buttons.size() ? buttons[i].Get() : nullptr;
}

// Disables the button as well as hiding it, so the lock stays unusable even if its object is
// activated again.
void RemoveLock(Button* lock) {
  if (!lock) return;
  lock->interactable = false;
  lock->GetGameObject().SetActive(false);
}

// A training lesson list unlocks the second mode once more than two lessons are open; the
// construction list the third once its first three levels are completed.
constexpr int TrainingToUnlock = 2;
constexpr int LevelsToUnlock = 3;
}  // namespace

// ---- ModesSelection ----------------------------------------------------------------------

void ModesSelection::SelectMode(int mode) {
  SavedProgress().SetInt(keys::ModeSelection, mode);
  SelectedMode_ = mode;
  // A mode other than 0 or 1 is still saved and still clicks, but leaves the screens as they are.
  if (mode == 0) {
    Show(TrainingModeScreen, true);
    Show(TaskModeScreen, false);
    Show(ModeSelectionScreen, false);
  } else if (mode == 1) {
    Show(TaskModeScreen, true);
    Show(TrainingModeScreen, false);
    Show(ModeSelectionScreen, false);
  }
  PlayClick(SC);
}

void ModesSelection::ShowModeSelection() {
  Show(TrainingModeScreen, false);
  Show(TaskModeScreen, false);
  Show(ModeSelectionScreen, true);
  PlayClick(SC);
}

void ModesSelection::BackFromTrainingSelection() { ShowModeSelection(); }
void ModesSelection::BackFromTaskSelection() { ShowModeSelection(); }
void ModesSelection::BackBtnPressed() { ZUNTApplication::LoadLevel("MainMenu"); }

// ---- ModeSelectionScript -----------------------------------------------------------------

void ModeSelectionScript::Start() {
  Prefs& store = SavedProgress();
  Show(modesObj, true);
  SetText(unlockedLevelHeadingObj, "Unlock Mode !!");
  if (SavedCount(store, keys::UnlockedLevelsCountTraining) > TrainingToUnlock) {
    SetText(unlockedLevelHeadingObj, "Congratulations!!");
    SetText(textObj, "You Have Unlocked Next Mode Successfully.");
    RemoveLock(At(unlockButtonObj, 0));
    Show(unlockLevelPopUpObj, true);
    onceTrained_ = true;
    if (Button* b = At(modesButton, 1)) b->interactable = true;
  }
  // The count includes the newest open level, which is not done yet. With 4 open, levels 0 to 2
  // are completed and 4 > 3 passes; with 3 open, only two are completed and the mode stays locked.
  if (SavedCount(store, keys::UnlockedLevelsCount) > LevelsToUnlock) {
    if (Button* b = At(modesButton, 2)) b->interactable = true;
    // The lock over the third mode goes with it, as the first one's does above.
    RemoveLock(At(unlockButtonObj, 1));
    store.SetInt(keys::onceApeared, 1);
  }
}

void ModeSelectionScript::UnlockPanelButton(int mode) {
  // Mode 0, training, is never locked, so there is nothing to explain.
  if (mode <= 0) return;
  if (mode == 2)
    SetText(
        textObj,
        "You Need To Complete Train Construction Levels First To Unlock Road Construction Mode.");
  else if (mode == 1)
    SetText(textObj, "You Need To Complete Your Training Levels First To Unlock Next Mode.");
  Show(unlockLevelPopUpObj, true);
}

void ModeSelectionScript::CloseUnlockPanel() { Show(unlockLevelPopUpObj, false); }

void ModeSelectionScript::SelectedModeLevels(int mode) {
  SavedProgress().SetInt(keys::ModeSelection, mode);
  number_ = mode;
  // The choice is already saved by now, so it holds even while the screens are still waiting to
  // change.
  StartSequence(OpenModeLevels(mode));
}

Sequence ModeSelectionScript::OpenModeLevels(int mode) {
  // `mode` is passed by value and so is copied into the coroutine frame; it remains valid after
  // SelectedModeLevels has returned.
  co_await Wait{0.15f};
  // Also hides the level list for mode 0, where the first training page takes its place.
  Show(selectionLevelScript, mode > 0);
  if (mode == 0) {
    if (!levelsObj.empty()) Show(levelsObj[0], true);
    Show(trainingTitleObj, true);
    Show(modesTitleObj, false);
  }
  Show(modesObj, false);
}

}  // namespace gw
