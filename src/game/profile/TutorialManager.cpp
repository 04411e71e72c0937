#include "game/profile/TutorialManager.h"

#include "engine/core/World.h"
#include "game/app/PrefsKeys.h"
#include "game/app/SavedProgress.h"

namespace gw {

namespace {
void Show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.Get()) o->SetActive(shown);
}
}  // namespace

void TutorialManager::Start() {
  if (SavedProgress(GetRun()).GetInt(keys::TutorialShown(TutorialName)) != 0) {
    Remove();  // seen on an earlier play
    return;
  }
  running_ = true;
  doneAhead_.assign(Tutorial.size(), false);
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
  if (running_ && doneAhead_[index]) {
    TutorialHelpDidCompleted(index);
    return;
  }
  Invoke("ShowHelp", Tutorial[index].Delay);
}

void TutorialManager::ShowHelp() {
  const int i = CurrentHelpToShowShownIndex;
  if (running_ && i >= 0 && i < static_cast<int>(Tutorial.size())) Show(Tutorial[i].HelpGO, true);
}

void TutorialManager::TutorialHelpDidCompleted(int index) {
  // Controls and sensors report whether or not this tutorial plays (a later play, another
  // level of the same scene): only a running tutorial listens.
  if (!running_) return;
  const int steps = static_cast<int>(Tutorial.size());
  if (index < 0 || index >= steps) return;
  if (index == steps - 1) AllHelpDone();
  if (index != CurrentHelpToShowShownIndex) {
    if (index > CurrentHelpToShowShownIndex) doneAhead_[index] = true;
    return;
  }
  // A step done before its hint came up: the hint must not show over the next step's.
  CancelInvoke("ShowHelp");
  const TutorialHelp& step = Tutorial[index];
  Show(step.HelpGO, false);
  Show(step.GoOnCompletion, true);
  if (running_ && index + 1 < steps) ScheduleHelpWithIndex(index + 1);
}

void TutorialManager::AllHelpDone() {
  if (running_) SavedProgress(GetRun()).SetInt(keys::TutorialShown(TutorialName), 1);
  Remove();
}

void TutorialManager::Remove() {
  running_ = false;
  CancelInvoke("ShowHelp");
  if (GameObject* ui = TutorialUIParent.Get()) GetWorld().Destroy(*ui);
}

}  // namespace gw
