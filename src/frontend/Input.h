#pragma once
// What a script does to the game through the engine's input, UI and vehicle modules.

#include <optional>
#include <string>

#include "engine/core/Run.h"

namespace gw {

class Joystick;

struct ScriptInput {
  // Presses a widget (button, toggle) the way a tap would; false with the reason it can't.
  static bool Click(Run& run, GameObject& target, std::string& error);
  // Drags the slider on `target` to `value`; picks entry `index` of its drop-down.
  static bool Slide(Run& run, GameObject& target, float value, std::string& error);
  static bool Pick(Run& run, GameObject& target, int index, std::string& error);
  // Key goes down in the next frame and up in the one after.
  static bool PressKey(Run& run, const std::string& key, std::string& error);
  // The key goes down (`down`) or up in the next frame and stays so; false for a name no key
  // has.
  static bool HoldKey(Run& run, const std::string& key, bool down, std::string& error);
  // The on-screen joystick on `object` or below it; null (with the reason) when there is none
  // or, with `shownOnly`, it is not shown.
  static Joystick* FindJoystick(GameObject& object, std::string& error, bool shownOnly = true);
  // Moves an object (and its physics body) to a world position and heading.
  static void Place(Run& run, GameObject& target, Vec3 position, std::optional<float> yaw);
};

}  // namespace gw
