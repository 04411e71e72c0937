#pragma once
// How a mode's pieces reach the level controller of the open scene, and the small scene edits
// they share.
//
// Sensors and machine parts find the controller by the name of its scene object and call its
// operations by name, so they need nothing of the controller's class. Every level puts its
// controller on an object named kControllerObject, with a kSceneHandlerObject under it.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gw {

class GameObject;
class World;

// Scene-object names the level controller is looked up by.
inline constexpr std::string_view kControllerObject = "GamePlayController";
inline constexpr std::string_view kSceneHandlerObject = "GamePlaySceneHandler";

// The first component whose class has the operation `method`, on the active object named
// `objectName` in `world` or else on the nearest of its parents; nullptr when there is none.
Component* FindController(World& world, std::string_view objectName, std::string_view method);
// Calls `method` (no argument) on the controller under `objectName`; false when none was found.
bool CallController(World& world, std::string_view objectName, std::string_view method);
// Schedules the controller's own `method` after `delaySeconds` of game time; false when none.
bool InvokeController(World& world, std::string_view objectName, std::string_view method,
                      float delaySeconds);

// Small scene edits; each does nothing where its object is missing.
// Shows or hides child `index` of `parent`.
void SetChildActive(GameObject& parent, int index, bool active);
// Shows or hides `object` when it is set.
void SetActiveIfSet(const Ref<GameObject>& object, bool active);
// Entry `index` of a list set in the level, or nullptr when out of range or unset.
GameObject* EntryAt(const std::vector<Ref<GameObject>>& list, int index);
// Hides `object` now and destroys it `delaySeconds` later (a carried rail or patch laid down).
void HideAndDestroy(GameObject& object, float delaySeconds);

}  // namespace gw
