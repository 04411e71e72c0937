/*
 * Swaps HUD groups as the machine changes between driving and working, and hides them when the
 * component is disabled.
 */
#include "game/tasks/MachineControls.h"

#include "engine/physics/Rigidbody.h"
#include "game/app/SceneLookup.h"

namespace gw {

namespace {

void ShowAll(const std::vector<Ref<GameObject>>& objects, bool shown) {
  for (const Ref<GameObject>& object : objects) SetActiveIfSet(object, shown);
}

}  // namespace

void MachineControls::OnEnable() {
  ShowAll(hud, true);
  // Reset directly and not through Switch, so enabling leaves the vehicle's body alone.
  working = false;
  ShowAll(workControls, false);
  SetActiveIfSet(DriveBtn, false);
  SetActiveIfSet(WorkBtn, true);
}

void MachineControls::OnDisable() {
  ShowAll(hud, false);
  ShowAll(workControls, false);
  SetActiveIfSet(WorkBtn, false);
  SetActiveIfSet(DriveBtn, false);
}

void MachineControls::Switch(bool work) {
  working = work;
  ShowAll(driveControls, !work);
  ShowAll(workControls, work);
  SetActiveIfSet(WorkBtn, !work);
  SetActiveIfSet(DriveBtn, work);
  // With holdWhileWorking off, the HUD still swaps but the body's isKinematic is left as it was.
  if (!holdWhileWorking) return;
  if (GameObject* machine = vehicle.Get())
    if (auto* body = machine->GetComponent<Rigidbody>()) body->isKinematic = work;
}

}  // namespace gw
