/*
 * Combines the enabled canvas groups from an object up to its root: alphas multiply, and one group
 * switching a flag off is enough.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace gw {

CanvasGroupState CanvasGroupState::Of(const GameObject& object) {
  CanvasGroupState s;
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
    for (const CanvasGroup* g : t->GetGameObject().GetComponents<CanvasGroup>()) {
      if (!g->Enabled()) continue;
      s.alpha *= g->alpha;
      s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
      // The flag test keeps the nearest lock when another sits higher up.
      if (!g->interactable && s.interactable) {
        s.interactable = false;
        s.locking = g;
      }
    }
  }
  return s;
}

}  // namespace gw
