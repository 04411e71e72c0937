#pragma once
// Closed-loop driving for scripts: works an on-screen joystick, frame by frame, so that a
// machine (a vehicle, a person on foot) reaches a point on the ground.
//
// Only the joystick is moved, as a thumb would: "Horizontal" steers towards the point and
// "Vertical" gives throttle or brakes, by a speed that falls off near the point so the machine
// can stop there. What is driven is read back from the machine's world position and heading
// alone, so any controller that turns with "Horizontal" towards its right and goes ahead with
// positive "Vertical" can be driven. A machine that makes no headway for a while (circling a
// point inside its turning circle, or stuck against a wall) backs off with the wheel turned the
// other way and tries again.

#include <string>

#include "engine/core/Run.h"

namespace gw {

class Joystick;

struct DriveGoal {
  float x = 0.0f;  // the point on the ground (world x and z); height is not looked at
  float z = 0.0f;
  float within = 1.0f;   // metres: close enough
  double seconds = 0.0;  // of unscaled clock time, as `wait` counts it
};

// Plays frames until the machine is at rest within `goal.within` of the point (true), or the
// time is up, the machine or the joystick goes away or is hidden (false, with why and where
// the machine ended). The joystick is let go of at the end either way.
bool DriveTo(Run& run, GameObject& machine, Joystick& stick, const DriveGoal& goal,
             std::string& error);

}  // namespace gw
