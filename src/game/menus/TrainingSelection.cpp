/*
 * Runs the paged training menu and fills its lesson lists. Button presses move a page index,
 * ShowPage turns that index into one active page, and Update sets the arrow buttons from it. A
 * lesson list reads its counts from the store once, in Start, and gives its child buttons their
 * state from them. A tap passes through the same Offered test that chose the state.
 */
#include "game/menus/TrainingSelection.h"

#include <algorithm>

#include "engine/ui/Selectable.h"
#include "game/app/SavedProgress.h"
#include "game/app/ZUNTApplication.h"
#include "game/menus/SelectionSceneButtons.h"
#include "game/profile/SoundController.h"

namespace gw {

namespace {
constexpr int LastPage = 4;

void SetClickable(const Ref<GameObject>& object, bool clickable) {
  if (GameObject* o = object.Get())
    if (auto* b = o->GetComponent<Button>()) b->interactable = clickable;
}
}  // namespace

// ---- TrainingSelection -------------------------------------------------------------------

void TrainingSelection::NextBtnPressed() {
  // Has no limit of its own: Update turns Next off on page 4 and Previous off on page 0, which
  // holds the index to 0..4.
  ++vehicleIndex_;
  ShowPage();
}

void TrainingSelection::PreBtnPressed() {
  --vehicleIndex_;
  ShowPage();
}

void TrainingSelection::ShowPage() {
  for (size_t i = 0; i < VehicleTrainingLevels.size(); ++i)
    if (GameObject* page = VehicleTrainingLevels[i].Get())
      page->SetActive(static_cast<int>(i) == vehicleIndex_);
  PlayClick(SC);
}

void TrainingSelection::Update() {
  SetClickable(PreBtn, vehicleIndex_ != 0);
  SetClickable(NextBtn, vehicleIndex_ != LastPage);
}

// ---- LessonList --------------------------------------------------------------------------

void LessonList::Start() {
  Prefs& store = SavedProgress();
  // Written before it is read back, so the count follows the list's traits (10 or 5), not an
  // earlier stored total.
  store.SetInt(traits_.row.totalKey, traits_.lessons);
  TotalLevels_ = SavedCount(store, traits_.row.totalKey);
  UnlockedLevelsCount_ = SavedCount(store, traits_.row.unlockedKey);
  // Puts the count SavedCount returned back in the store when the raw value differs, so both agree
  // from here on.
  if (store.GetInt(traits_.row.unlockedKey) != UnlockedLevelsCount_)
    store.SetInt(traits_.row.unlockedKey, UnlockedLevelsCount_);
  LevelButtonsParent_ = GetGameObject().Self();
  LevelButtons.clear();
  for (Transform* child : GetTransform().Children())
    LevelButtons.emplace_back(&child->GetGameObject());
  for (int j = 0; j < TotalLevels_ && j < static_cast<int>(LevelButtons.size()); ++j) {
    auto* button =
        LevelButtons[j] ? LevelButtons[j]->GetComponent<LevelSelectionButton>() : nullptr;
    if (!button) continue;
    // Tested before the unlocked count: a lesson not offered shows "coming soon" even when its
    // index is below that count.
    if (!Offered(j))
      button->ComingSoonButton();
    else if (j < UnlockedLevelsCount_)
      button->UnlockButton();
    else
      button->LockButton();
  }
  // The newest open lesson is still to be done: open, but not ticked as completed (as the
  // level list has it).
  const int newest = UnlockedLevelsCount_ - 1;
  // With 3 unlocked, lesson 2 loses its tick. With 0 unlocked, newest is -1 and nothing is
  // touched.
  if (newest >= 0 && newest < TotalLevels_ && newest < static_cast<int>(LevelButtons.size()) &&
      Offered(newest) && LevelButtons[newest])
    if (auto* button = LevelButtons[newest]->GetComponent<LevelSelectionButton>())
      if (GameObject* tick = button->Tick.Get()) tick->SetActive(false);
}

bool LessonList::Offered(int lesson) const {
  if (lesson < 0) return false;
  // A filled list decides alone: {0, 3} with AvailableLessons 2 offers lesson 3 but not lesson 1.
  if (!OfferedLessons.empty())
    return std::find(OfferedLessons.begin(), OfferedLessons.end(), lesson) != OfferedLessons.end();
  return AvailableLessons < 0 || lesson < AvailableLessons;
}

void LessonList::LevelDidSelected(int lesson) {
  if (!Offered(lesson)) return;
  sLevelNo_ = lesson;
  // Stored before the load, so the choice is already saved when the scene opens.
  SavedProgress().SetInt(traits_.row.selectedKey, lesson);
  ZUNTApplication::LoadLevel(traits_.row.scene);
}

}  // namespace gw
