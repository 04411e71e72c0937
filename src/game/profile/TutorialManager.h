#pragma once
// A step-by-step tutorial: each step shows its hint after its delay and is completed by the
// control it teaches (TutorialHelpDidCompleted with the step's index). A step completed out of
// order is ignored, except that completing the last step always removes the tutorial.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace gw {

struct TutorialHelp {
  Ref<GameObject> HelpGO;          // the hint shown for the step
  Ref<GameObject> ControlGO;       // the control the step teaches (optional)
  Ref<GameObject> GoOnCompletion;  // shown when the step is done (optional)
  float Delay = 0;                 // seconds before the hint shows
};

class TutorialManager : public Behaviour {
 public:
  std::vector<TutorialHelp> Tutorial;
  int32_t CurrentHelpToShowShownIndex = 0;
  Ref<GameObject> TutorialUIParent;

  void Start() override;
  void ScheduleHelpWithIndex(int index);
  void ShowHelp();
  void TutorialHelpDidCompleted(int index);
  // Removes the tutorial's user interface.
  void AllHelpDone();
};

}  // namespace gw
