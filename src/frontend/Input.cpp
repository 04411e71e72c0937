#include "frontend/Input.h"

#include <fmt/format.h>

#include "engine/input/Input.h"
#include "engine/ui/UiDriver.h"

namespace gw {

bool ScriptInput::Click(Run& run, GameObject& target, std::string& error) {
  return UiDriver(run).Click(target, error);
}

bool ScriptInput::PressKey(Run& run, const std::string& key, std::string& error) {
  return run.Get<Input>().PressKey(key, error);
}

bool ScriptInput::SetAxis(Run&, const std::string& object, const std::string&, float, std::string& error) {
  error = fmt::format("\"{}\" has no joystick", object);
  return false;
}

void ScriptInput::Place(Run&, GameObject& target, Vec3 position, std::optional<float> yaw) {
  Transform& t = target.GetTransform();
  t.SetPosition(position);
  if (yaw) t.SetEulerAngles({0, *yaw, 0});
}

}  // namespace gw
