#pragma once
// On-screen joysticks and the driving axes.
//
// A Joystick reports named axes ("Horizontal", "Vertical"), each in -1..1 and 0 at rest. The
// window feeds it from touches and the keyboard; scripts and tests set it directly:
//
//   joystick.SetAxis("Vertical", 1);     // full ahead
//
// Hiding the joystick (or disabling it) releases it: every axis reads 0 again.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace gw {

class Joystick : public Behaviour {
 public:
  // Also feeds the driving axes of the run (DrivingInput), which vehicles read.
  bool drivesVehicles = false;
  // Deflections below this read 0.
  float deadZone = 0.0f;
  // What the axes do, shown with the joystick ("walk / turn").
  std::string label;

  // Sets an axis, clamped to -1..1; a name not seen before becomes a new axis.
  void SetAxis(std::string_view axis, float value);
  // The axis value, 0 at rest or for an axis this joystick does not have.
  float GetAxis(std::string_view axis) const;
  // Every axis back to 0, as when the finger lifts.
  void Release();

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<std::pair<std::string, float>> axes_{{"Horizontal", 0.0f}, {"Vertical", 0.0f}};
  int listIndex_ = -1;  // in the run's LiveList<Joystick>
};

// The run's driving axes (Run::Get<DrivingInput>()): the first shown joystick flagged
// `drivesVehicles` whose axis is off rest, else the input layer's axis of that name (arrow
// keys and WASD for "Horizontal" and "Vertical"), or the fallback source when one is set.
class DrivingInput {
 public:
  float GetAxis(std::string_view axis) const;
  // Replaces the input layer as the source behind the joysticks (empty: the input layer).
  void SetFallback(std::function<float(std::string_view)> source) { fallback_ = std::move(source); }

  void Add(Joystick& joystick);
  void Remove(Joystick& joystick);

 private:
  std::vector<Ref<Joystick>> joysticks_;
  std::function<float(std::string_view)> fallback_;
};

}  // namespace gw
