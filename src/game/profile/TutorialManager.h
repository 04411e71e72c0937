#pragma once
// A step-by-step tutorial: each step shows its hint after its delay and is completed by what
// the player did (TutorialHelpDidCompleted with the step's index: a button's click binding, a
// scene event or a TutorialStepCheck). A step completed ahead of its turn does not move the
// tutorial on, but is remembered: when its turn comes it completes at once, without its hint,
// so a player who does things in another order is never left waiting for something he has
// already done. Completing the last step always removes the tutorial.
//
// It shows on a first play only: once it is done or skipped (AllHelpDone, which a Skip button
// calls), the saved flag "TutorialShown" + `TutorialName` is set and later plays remove its
// user interface as the scene starts.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace gw {

struct TutorialHelp {
  Ref<GameObject> HelpGO;          // the hint shown for the step (none: a step that only waits)
  Ref<GameObject> ControlGO;       // the control the step teaches (optional)
  Ref<GameObject> GoOnCompletion;  // shown when the step is done (optional)
  float Delay = 0;                 // seconds before the hint shows
};

class TutorialManager : public Behaviour {
 public:
  std::vector<TutorialHelp> Tutorial;
  int32_t CurrentHelpToShowShownIndex = 0;
  Ref<GameObject> TutorialUIParent;
  // Names the saved flag of this tutorial, so that each mode's first level keeps its own.
  std::string TutorialName;

  void Start() override;
  void ScheduleHelpWithIndex(int index);
  void ShowHelp();
  void TutorialHelpDidCompleted(int index);
  // The tutorial is done or skipped: the flag is saved and its user interface removed.
  void AllHelpDone();

  // True from the start of a first play until the tutorial is done or skipped.
  bool Running() const { return running_; }

 private:
  void Remove();

  std::vector<bool> doneAhead_;  // steps completed before their turn
  bool running_ = false;
};

}  // namespace gw
