/*
 * Finds a controller by object name and operation name, then calls or schedules that operation;
 * the other helpers make small scene edits that tolerate missing objects. CallController and
 * InvokeController both rest on FindController, so they pick the same component for the same
 * names.
 */
#include "game/app/SceneLookup.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflect/Registry.h"

namespace gw {

Component* FindController(World& world, std::string_view objectName, std::string_view method) {
  GameObject* named = world.Find(objectName);
  // The named object is tried first, then each parent up to the root, so a call aimed at a child
  // still reaches a controller above it.
  for (Transform* t = named ? &named->GetTransform() : nullptr; t; t = t->Parent())
    for (Component* c : t->GetGameObject().GetComponents<Component>())
      if (c->Class().FindMethod(method)) return c;
  return nullptr;
}

bool CallController(World& world, std::string_view objectName, std::string_view method) {
  Component* c = FindController(world, objectName, method);
  // True needs both a component found and a call that succeeded.
  return c && CallMethod(*c, method);
}

bool InvokeController(World& world, std::string_view objectName, std::string_view method,
                      float delaySeconds) {
  Component* c = FindController(world, objectName, method);
  if (!c) return false;
  c->Invoke(method, delaySeconds);
  return true;
}

void SetChildActive(GameObject& parent, int index, bool active) {
  if (Transform* child = parent.GetTransform().GetChild(index))
    child->GetGameObject().SetActive(active);
}

void SetActiveIfSet(const Ref<GameObject>& object, bool active) {
  if (GameObject* go = object.Get()) go->SetActive(active);
}

GameObject* EntryAt(const std::vector<Ref<GameObject>>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[index].Get();
}

void HideAndDestroy(GameObject& object, float delaySeconds) {
  // Hidden at once, yet the object exists until the delay runs out.
  object.SetActive(false);
  object.GetWorld().Destroy(object, delaySeconds);
}

}  // namespace gw
