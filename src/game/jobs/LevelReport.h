#pragma once
// How a work check reaches the level it serves, and the colours its zones turn.
//
// A check knows its level's controller only by name: the component of the row's class on the
// scene object named "GamePlayController" (kControllerObject). It calls the controller's
// operations by name, reads the controller's object fields by name (its BlackOut, its bucket),
// and ends the level through a static entry reached by class name. So a lesson's check and its
// task-level twin differ in data only, and this folder links against neither mode.

#include <string_view>

#include "engine/math/Math.h"
#include "engine/render/Material.h"

namespace gw {

class Component;
class GameObject;
class Renderer;
class World;

// Zone colours, 8-bit RGBA over 255.
namespace zone {
inline constexpr Color kGreen{101 / 255.f, 165 / 255.f, 39 / 255.f, 1};
inline constexpr Color kGreenTranslucent{101 / 255.f, 165 / 255.f, 39 / 255.f, 155 / 255.f};
inline constexpr Color kRed{158 / 255.f, 41 / 255.f, 41 / 255.f, 1};
inline constexpr Color kRedFaint{158 / 255.f, 41 / 255.f, 41 / 255.f, 66 / 255.f};
inline constexpr Color kPink{221 / 255.f, 144 / 255.f, 143 / 255.f, 127 / 255.f};
}  // namespace zone

// One call that moves a level on: a static entry `operation` of `staticClass`, or, with no
// class, the controller's own `operation`. An empty operation is no call.
struct LevelCall {
  std::string_view staticClass = {};
  std::string_view operation = {};
  bool Empty() const { return operation.empty(); }
};

// The controller component of class `controllerClass` on the active "GamePlayController"
// object; nullptr when there is none.
Component* LevelController(World& world, std::string_view controllerClass);
// The controller's showObjective(text); nothing when there is no controller.
void ShowObjective(World& world, std::string_view controllerClass, std::string_view text);
// Runs `call` (on the controller of `controllerClass` when it names no class of its own).
void CallLevel(World& world, std::string_view controllerClass, LevelCall call);
// The object the controller holds in its field `field` (nullptr when unset or not found).
GameObject* ControllerObject(World& world, std::string_view controllerClass,
                             std::string_view field);
// Shows or hides that object when there is one.
void SetControllerObjectActive(World& world, std::string_view controllerClass,
                               std::string_view field, bool active);

// The object `component` holds in its registered field `field`, by name (nullptr when unset).
GameObject* ObjectField(const Component& component, std::string_view field);
// The first component of `object` whose class is named `className`.
Component* ComponentNamed(const GameObject& object, std::string_view className);

// Material `index` of the renderer on `object` (or its first child that has one), replaced by
// the renderer's own copy so a zone's colour never changes a shared look (a check calls it once,
// when it starts); nullptr when there is no such material.
MaterialPtr OwnMaterial(GameObject& object, int index);

}  // namespace gw
