#include "frontend/Input.h"

#include <fmt/format.h>

namespace gw {

bool ScriptInput::Click(Run&, GameObject& target, std::string& error) {
  error = fmt::format("\"{}\" cannot be clicked", target.Name());
  return false;
}

bool ScriptInput::PressKey(Run&, const std::string& key, std::string& error) {
  error = fmt::format("key \"{}\": no input module", key);
  return false;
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
