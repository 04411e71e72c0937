#pragma once
// What a script or a test does to widgets, through the same checks and bindings as a
// player's tap: a widget that is hidden, disabled, not interactable, off screen or
// covered by another widget cannot be used, and the call says why.
//
//   UiDriver ui(run);
//   std::string why;
//   if (!ui.Click(*run.GetWorld().FindPath("Canvas/Start"), why)) ...

#include <string>
#include <string_view>

#include "engine/core/Run.h"

namespace gw {

class Selectable;

class UiDriver {
 public:
  explicit UiDriver(Run& run) : run_(run) {}

  // Presses the Button on `target` (its click bindings run), flips its Toggle, opens its
  // Dropdown's list or starts editing its InputField; the control becomes the selected one. False
  // with the reason when a tap could not do it.
  bool Click(GameObject& target, std::string& error);
  // Types `text` into the InputField on `target`, replacing what it held, then ends the
  // edit (onValueChanged, then onEndEdit).
  bool Type(GameObject& target, std::string_view text, std::string& error);
  // Drags the Slider on `target` to `value` (kept within its range).
  bool SetSlider(GameObject& target, float value, std::string& error);
  // Picks entry `index` of the Dropdown on `target`.
  bool Pick(GameObject& target, int index, std::string& error);

  // Why a tap cannot reach `control` now; empty when it can.
  std::string WhyUnreachable(const Selectable& control) const;

 private:
  template <class T>
  T* Reachable(GameObject& target, const char* kind, std::string& error) const;

  Run& run_;
};

}  // namespace gw
