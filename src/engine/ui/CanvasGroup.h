#pragma once
// Fades, locks or lets touches through a whole subtree of widgets at once.

#include "engine/core/Component.h"

namespace gw {

class CanvasGroup : public Behaviour {
 public:
  float alpha = 1;
  // Off: the controls below cannot be used (they still cover what lies beneath them).
  bool interactable = true;
  // Off: touches pass through the widgets below as if they were not there.
  bool blocksRaycasts = true;
};

// What the canvas groups on an object and its ancestors say together.
struct CanvasGroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  // The first group up the chain that locks the controls, for messages; nullptr if none.
  const CanvasGroup* locking = nullptr;

  static CanvasGroupState Of(const GameObject& object);
};

}  // namespace gw
