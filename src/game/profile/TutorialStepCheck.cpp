/*
 * Watches the scene for one event and reports it to a tutorial manager as a completed step. Start
 * finds the manager, warns about incomplete setup and picks the path: clicks arrive through button
 * listeners, while the other conditions are polled by Update through Happened. Both paths end in
 * Complete, which reports once.
 */
#include "game/profile/TutorialStepCheck.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"
#include "game/profile/TutorialManager.h"

namespace gw {

void TutorialStepCheck::Start() {
  if (!Tutorial)
    Tutorial = Ref<TutorialManager>(GetGameObject().GetComponentInParent<TutorialManager>());
  TutorialManager* tutorial = Tutorial.Get();
  const std::string& name = GetGameObject().Name();
  // These warnings do not stop the setup. A step out of range is still reported later, and the
  // manager ignores it.
  if (!tutorial) {
    Log::Warning("TutorialStepCheck on {}: no TutorialManager on it or above it", name);
  } else if (Step < 0 || Step >= static_cast<int>(tutorial->Tutorial.size())) {
    Log::Warning("TutorialStepCheck on {}: step {} is not one of the tutorial's {} steps", name,
                 Step, tutorial->Tutorial.size());
  }
  // An entry the scene left empty watches nothing (else it would read as hidden at once).
  std::erase_if(Objects, [](const Ref<GameObject>& o) { return !o; });
  if (Objects.empty()) Log::Warning("TutorialStepCheck on {} watches no objects", name);
  if (When == TutorialCheckWhen::Reached && !Subject)
    Log::Warning("TutorialStepCheck on {}: Reached needs a Subject", name);
  if (When != TutorialCheckWhen::Clicked) return;
  for (const Ref<GameObject>& object : Objects) {
    Button* button = object->GetComponent<Button>();
    if (!button) {
      Log::Warning("TutorialStepCheck on {}: {} has no Button to click", name, object->Name());
      continue;
    }
    // The button outlives the tutorial: the listener holds a ref, which reads empty once the
    // check is gone.
    button->onClick.AddListener([self = Ref<TutorialStepCheck>(this)] {
      if (TutorialStepCheck* check = self.Get()) check->Complete();
    });
  }
  SetEnabled(false);  // a click needs no watching every frame
}

void TutorialStepCheck::Update() {
  if (Happened()) Complete();
}

bool TutorialStepCheck::Happened() const {
  switch (When) {
    // Clicks reach Complete through the listeners added in Start, so polling has nothing to find.
    case TutorialCheckWhen::Clicked:
      return false;
    case TutorialCheckWhen::Shown:
      for (const Ref<GameObject>& o : Objects)
        if (o && o->ActiveInHierarchy()) return true;
      return false;
    // Start dropped the entries that were empty, so an empty reference here means an object that
    // has gone since.
    case TutorialCheckWhen::Hidden:
      for (const Ref<GameObject>& o : Objects)
        if (!o || !o->ActiveInHierarchy()) return true;
      return false;
    case TutorialCheckWhen::Reached: {
      const GameObject* subject = Subject.Get();
      if (!subject || !subject->ActiveInHierarchy()) return false;
      const Vec3 at = subject->GetTransform().Position();
      for (const Ref<GameObject>& o : Objects) {
        if (!o || !o->ActiveInHierarchy()) continue;
        const Vec3 to = o->GetTransform().Position() - at;
        // Squared lengths avoid a square root, and height is left out: with Reach 2, an offset of
        // (1, 5, 1) gives 1 + 1 = 2, within 4, so it counts as reached.
        if (to.x * to.x + to.z * to.z <= Reach * Reach) return true;
      }
      return false;
    }
  }
  return false;
}

void TutorialStepCheck::Complete() {
  // Disabling the component does not remove the button listeners, so a second click, or another
  // watched button, still gets here.
  if (done_) return;
  // Set before the manager is called, so that anything its reaction triggers cannot report the
  // step twice.
  done_ = true;
  SetEnabled(false);
  if (TutorialManager* tutorial = Tutorial.Get()) tutorial->TutorialHelpDidCompleted(Step);
}

}  // namespace gw
