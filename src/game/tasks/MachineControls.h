#pragma once
// The controls a task level's machine works with beyond driving, on the level's set piece (which
// is live only while its level is played).
//
// While the level is live its HUD group (`hud`: the switch button, a loader's bucket joystick,
// a crane's pick and drop buttons) shows. A machine whose work joysticks sit where the driving
// joystick does (the excavator's arm) switches between the two: WorkNow holds the machine still
// and swaps the driving controls for the work ones, DriveNow swaps back and lets it roll.
// Driving is the mode a level starts in.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace gw {

class MachineControls : public Behaviour {
 public:
  std::vector<Ref<GameObject>> hud;            // shown while the level is live
  std::vector<Ref<GameObject>> driveControls;  // shown while driving
  std::vector<Ref<GameObject>> workControls;   // shown while working the machine
  Ref<GameObject> WorkBtn;                     // offered while driving
  Ref<GameObject> DriveBtn;                    // offered while working
  Ref<GameObject> vehicle;                     // held still while it works
  bool holdWhileWorking = true;
  bool working = false;

  void OnEnable() override;
  void OnDisable() override;

  void WorkNow() { Switch(true); }
  void DriveNow() { Switch(false); }

 private:
  void Switch(bool work);
};

}  // namespace gw
