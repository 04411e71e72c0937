/*
 * Turns script actions into engine calls. Widget actions go through a UiDriver made for that one
 * call, keys go to the run's Input, and Place writes the transform and body directly. Nothing here
 * asks the run for frames; the caller plays them.
 */
#include "frontend/Input.h"

#include <fmt/format.h>

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/UiDriver.h"
#include "engine/vehicle/Joystick.h"

namespace gw {

bool ScriptInput::Click(Run& run, GameObject& target, std::string& error) {
  return UiDriver(run).Click(target, error);
}

bool ScriptInput::Slide(Run& run, GameObject& target, float value, std::string& error) {
  return UiDriver(run).SetSlider(target, value, error);
}

bool ScriptInput::Pick(Run& run, GameObject& target, int index, std::string& error) {
  return UiDriver(run).Pick(target, index, error);
}

bool ScriptInput::PressKey(Run& run, const std::string& key, std::string& error) {
  return run.Get<Input>().PressKey(key, error);
}

bool ScriptInput::HoldKey(Run& run, const std::string& key, bool down, std::string& error) {
  const std::optional<Key> k = KeyFromName(key);
  if (!k) {
    error = fmt::format("no key is named \"{}\"", key);
    return false;
  }
  if (down)
    run.Get<Input>().KeyDown(*k);
  else
    run.Get<Input>().KeyUp(*k);
  return true;
}

Joystick* ScriptInput::FindJoystick(GameObject& object, std::string& error, bool shownOnly) {
  // Inactive objects are searched too, so a hidden joystick is reported as not shown instead of
  // missing, and can still be returned when `shownOnly` is false.
  Joystick* stick = object.GetComponentInChildren<Joystick>(true);
  if (!stick) {
    error = fmt::format("\"{}\" has no joystick", object.Name());
    return nullptr;
  }
  if (shownOnly && !stick->IsActiveAndEnabled()) {
    error = fmt::format("the joystick of \"{}\" is not shown", object.Name());
    return nullptr;
  }
  return stick;
}

void ScriptInput::Place(Run&, GameObject& target, Vec3 position, std::optional<float> yaw) {
  Transform& t = target.GetTransform();
  t.SetPosition(position);
  // A given yaw also sets pitch and roll to zero, standing the object upright; without one the
  // rotation stays untouched.
  if (yaw) t.SetEulerAngles({0, *yaw, 0});
  // A placed machine starts at rest, as if it had been parked there.
  if (auto* body = target.GetComponent<Rigidbody>()) {
    body->velocity = {0, 0, 0};
    body->angularVelocity = {0, 0, 0};
  }
}

}  // namespace gw
