/*
 * Shows, hides and recalls a controller's objective panel, leaving the delayed hide to the owner's
 * operation of that name.
 */
#include "game/app/ObjectivePanel.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Run.h"
#include "engine/ui/Graphic.h"

namespace gw {

void ObjectivePanel::Show(Behaviour& owner, GameObject* screen, Text* label,
                          std::string_view text) {
  if (screen) screen->SetActive(true);
  if (label) label->text = std::string(text);
  owner.Invoke(kHide, kShowSeconds);
}

void ObjectivePanel::Hide(Run& run, GameObject* screen) {
  // Comes before the null check, so time runs at normal speed again even without a panel.
  run.GetTime().timeScale = 1.0f;
  if (screen) screen->SetActive(false);
}

void ObjectivePanel::Info(Behaviour& owner, GameObject* screen) {
  // A shown panel keeps its pending hide; a 3 s one would cut a 10 s objective short.
  if (!screen || screen->ActiveSelf()) return;
  screen->SetActive(true);
  owner.Invoke(kHide, kInfoSeconds);
}

}  // namespace gw
