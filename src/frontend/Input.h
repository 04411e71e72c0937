#pragma once
// What a script does to the game through the engine's input, UI and vehicle modules.

#include <optional>
#include <string>

#include "engine/core/Run.h"

namespace gw {

struct ScriptInput {
  // Presses a widget (button, toggle) the way a tap would; false with the reason it can't.
  static bool Click(Run& run, GameObject& target, std::string& error);
  // Key goes down in the next frame and up in the one after.
  static bool PressKey(Run& run, const std::string& key, std::string& error);
  // Sets a named axis of the on-screen joystick on `object` or below it.
  static bool SetAxis(GameObject& object, const std::string& axis, float value, std::string& error);
  // Moves an object (and its physics body) to a world position and heading.
  static void Place(Run& run, GameObject& target, Vec3 position, std::optional<float> yaw);
};

}  // namespace gw
