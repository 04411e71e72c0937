#pragma once
// On-screen joysticks.
//
// A Joystick reports named axes ("Horizontal", "Vertical"), each in -1..1 and 0 at rest. The
// pointer, the key and controller bindings (frontend/StickControls.h) and scripts set it; the
// machines read the joystick they are given and nothing else:
//
//   joystick.SetAxis("Vertical", 1);     // full ahead
//
// A hidden (or disabled) joystick reads 0: a machine whose panel is closed does not move.
// Hiding it lets go of it, as a finger would be; a value set while it is hidden is kept and
// read once it is shown. The shown joysticks are the run's LiveList<Joystick>.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace gw {

class Joystick : public Behaviour {
 public:
  // Deflections below this read 0.
  float deadZone = 0.0f;
  // What the axes do, shown with the joystick ("walk / turn").
  std::string label;

  // Sets an axis, clamped to -1..1; a name not seen before becomes a new axis.
  void SetAxis(std::string_view axis, float value);
  // The axis value: 0 at rest, while hidden, or for an axis this joystick does not have.
  float GetAxis(std::string_view axis) const;
  // The value set on the axis, shown or not (what GetAxis will read once it is shown).
  float HeldAxis(std::string_view axis) const;
  // Every axis back to 0, as when the finger lifts.
  void Release();

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<std::pair<std::string, float>> axes_{{"Horizontal", 0.0f}, {"Vertical", 0.0f}};
  int listIndex_ = -1;  // in the run's LiveList<Joystick>
};

}  // namespace gw
