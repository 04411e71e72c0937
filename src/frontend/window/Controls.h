#pragma once
// The window's side of the key and controller bindings (frontend/StickControls.h): it opens
// game controllers as they are plugged in, hands their sticks' axes to the run's
// StickControls every frame, and turns their buttons into keys or clicks on controls.
//
// The bindings themselves are the run's (read by the game from
// assets/settings/Controls.yaml), the same headless and in the window.

#include <functional>
#include <memory>

#include "engine/core/Run.h"

namespace gw {

class Joystick;

class Controls {
 public:
  Controls();
  ~Controls();

  // Starts SDL's controller support; from now on the window works the run's sticks (Apply).
  void Open(Run& run);
  // SDL events the controls take (controllers plugged in or out, their buttons).
  void Event(Run& run, const void* sdlEvent);
  // Moves the shown joysticks from what is held; `dragged` is the one the pointer holds,
  // left alone.
  void Apply(Run& run, const Joystick* dragged);
  // Called with each control a controller button clicked (the recorder listens).
  void OnClick(std::function<void(GameObject&)> listener) { clicked_ = std::move(listener); }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::function<void(GameObject&)> clicked_;
};

}  // namespace gw
