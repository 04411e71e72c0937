/*
 * Walks through the tutorial one step at a time: a step is scheduled, shown after its delay, and
 * reported complete from outside, which schedules the next. CurrentHelpToShowShownIndex ties these
 * calls together.
 */
#include "game/profile/TutorialManager.h"

#include "engine/core/World.h"

namespace gw {

namespace {
void Show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.Get()) o->SetActive(shown);
}
}  // namespace

void TutorialManager::Start() {
  CurrentHelpToShowShownIndex = 0;
  Show(TutorialUIParent, true);
  for (const TutorialHelp& step : Tutorial) {
    Show(step.HelpGO, false);
    Show(step.GoOnCompletion, false);
    Show(step.ControlGO, false);
  }
  ScheduleHelpWithIndex(0);
}

void TutorialManager::ScheduleHelpWithIndex(int index) {
  if (index < 0 || index >= static_cast<int>(Tutorial.size())) return;
  CurrentHelpToShowShownIndex = index;
  Invoke("ShowHelp", Tutorial[index].Delay);
}

void TutorialManager::ShowHelp() {
  // Read when the timer fires, not when it was set, so a later ScheduleHelpWithIndex decides what
  // is shown.
  const int i = CurrentHelpToShowShownIndex;
  if (i >= 0 && i < static_cast<int>(Tutorial.size())) Show(Tutorial[i].HelpGO, true);
}

void TutorialManager::TutorialHelpDidCompleted(int index) {
  const int steps = static_cast<int>(Tutorial.size());
  // Tested before the current-step check: with three steps, a report of index 2 removes the
  // tutorial UI even while step 0 is current.
  if (steps > 0 && index == steps - 1) AllHelpDone();
  // Drops repeated reports: once step 0 is done the index is 1, so a second report of 0 changes
  // nothing.
  if (index != CurrentHelpToShowShownIndex || index < 0 || index >= steps) return;
  const TutorialHelp& step = Tutorial[index];
  Show(step.HelpGO, false);
  Show(step.GoOnCompletion, true);
  if (index + 1 < steps) ScheduleHelpWithIndex(index + 1);
}

void TutorialManager::AllHelpDone() {
  if (GameObject* ui = TutorialUIParent.Get()) GetWorld().Destroy(*ui);
}

}  // namespace gw
