/*
 * Finds a level's controller by object name and class name afresh on every call, then passes
 * texts, completion calls and object lookups to it through the reflection registry. A failed step
 * in the lookup gives nullptr, and the helpers built on it then do nothing. OwnMaterial stands
 * apart from this and works on an object's renderer alone.
 */
#include "game/jobs/LevelReport.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflect/EventList.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Renderer.h"
#include "game/app/SceneLookup.h"

namespace gw {

Component* LevelController(World& world, std::string_view controllerClass) {
  GameObject* named = world.Find(kControllerObject);
  return named ? ComponentNamed(*named, controllerClass) : nullptr;
}

void ShowObjective(World& world, std::string_view controllerClass, std::string_view text) {
  if (Component* controller = LevelController(world, controllerClass))
    CallMethod(*controller, "showObjective", Value(std::string(text)));
}

void CallLevel(World& world, std::string_view controllerClass, LevelCall call) {
  if (call.Empty()) return;
  // A static entry takes precedence and returns before the controller lookup, so it runs even in a
  // scene that has no controller object.
  if (!call.staticClass.empty()) {
    Registry::Global().CallStatic(call.staticClass, call.operation);
    return;
  }
  if (Component* controller = LevelController(world, controllerClass))
    CallMethod(*controller, call.operation);
}

GameObject* ControllerObject(World& world, std::string_view controllerClass,
                             std::string_view field) {
  Component* controller = LevelController(world, controllerClass);
  return controller ? ObjectField(*controller, field) : nullptr;
}

void SetControllerObjectActive(World& world, std::string_view controllerClass,
                               std::string_view field, bool active) {
  if (GameObject* object = ControllerObject(world, controllerClass, field))
    object->SetActive(active);
}

GameObject* ObjectField(const Component& component, std::string_view field) {
  const FieldInfo* info = component.Class().FindField(field);
  return info ? info->ObjectIn(&component) : nullptr;
}

Component* ComponentNamed(const GameObject& object, std::string_view className) {
  // The name has to equal the component's own class name; a base class name is not tried.
  for (Component* c : object.GetComponents<Component>())
    if (c->Class().Name() == className) return c;
  return nullptr;
}

MaterialPtr OwnMaterial(GameObject& object, int index) {
  Renderer* renderer = object.GetComponentInChildren<Renderer>();
  if (!renderer || index < 0 || index >= static_cast<int>(renderer->materials.size()))
    return nullptr;
  // Slot 0 is read only after GetMaterial has run, so the caller gets whatever material that call
  // leaves in the slot.
  if (index == 0) {
    renderer->GetMaterial();
    return renderer->materials.front();
  }
  // The reference lets the assignment below replace the renderer's slot itself. A repeated call
  // would copy the copy and add a second suffix to its name.
  MaterialPtr& slot = renderer->materials[index];
  if (!slot) return nullptr;
  auto copy = std::make_shared<Material>(*slot);
  copy->SetName(copy->Name() + " (Instance)");
  slot = copy;
  return copy;
}

}  // namespace gw
