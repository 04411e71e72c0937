#pragma once
// What the construction level controller and its sensors share, and how a sensor reaches the
// controller.
//
// The switches and counters below are GamePlayController's "for the whole process" state plus
// the sensors' own shared counters; they live in the run (ConstructionState::Current()), so a
// new run starts them all over. Sensors reach the controller of the open scene by the name of
// its object and call its operations by name, so they need nothing of the controller's class
// except the explode button (ConstructionController below).

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gw {

class GameObject;
class GamePlayController;

struct ConstructionState {
  // GamePlayController's shared switches.
  bool CrusherRotate = false;        // crusher drill turning
  bool BladerRotate = false;         // blader drum turning
  bool ObitCamCheck = false;         // read by the orbit camera
  bool Pick = false;                 // mine pick-up pending, consumed by RayCharacter
  bool Drop = false;                 // mine placement pending, consumed by RayCharacter
  int countMarkers = 0;              // road-roller markers passed
  Ref<GamePlayController> Instance;  // the live controller, set when its scene starts

  // The sensors' shared counters: one RocksDropCount per rock tool class, and the rock falls.
  int drillRocksDropCount = 0;  // DrillCrush::RocksDropCount
  int bladeRocksDropCount = 0;  // BladeCutter::RocksDropCount
  int FallCount = 0;            // RockDropCheck::FallCount

  // The state of the current run.
  static ConstructionState& Current();
};

// Scene-object names the sensors look the controller up by. Every construction level has both.
inline constexpr std::string_view kControllerObject = "GamePlayController";
inline constexpr std::string_view kSceneHandlerObject = "GamePlaySceneHandler";

// What a sensor reads of the level controller beyond its operations by name.
// GamePlayController derives from it next to Behaviour.
class ConstructionController {
 public:
  // The controller's ExplodeButton object (shown while the driver stands clear of the mines).
  virtual GameObject* ExplodeButtonObject() const = 0;

 protected:
  ~ConstructionController() = default;
};

// The first component whose class has the operation `method`, on the active object named
// `objectName` or else on the nearest of its parents; nullptr when there is none.
Component* FindController(std::string_view objectName, std::string_view method);
// Calls `method` (no argument) on the controller under `objectName`; false when none was found.
bool CallController(std::string_view objectName, std::string_view method);
// Schedules the controller's own `method` after `delaySeconds` of game time; false when none.
bool InvokeController(std::string_view objectName, std::string_view method, float delaySeconds);
// The controller on the object named `objectName` or a parent, as the sensors see it; nullptr
// when none.
ConstructionController* FindConstructionController(std::string_view objectName);

// Small scene edits the sensors share; each does nothing where its object is missing.
// Shows or hides child `index` of `parent`.
void SetChildActive(GameObject& parent, int index, bool active);
// Shows or hides `object` when it is set.
void SetActiveIfSet(const Ref<GameObject>& object, bool active);
// Entry `index` of a list set in the level, or nullptr when out of range or unset.
GameObject* EntryAt(const std::vector<Ref<GameObject>>& list, int index);
// Hides `object` now and destroys it `delaySeconds` later (a carried rail or patch laid down).
void HideAndDestroy(GameObject& object, float delaySeconds);

}  // namespace gw
