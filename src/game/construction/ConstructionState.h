#pragma once
// What the construction level controller and its sensors share, and how a sensor reaches the
// controller.
//
// The switches and counters below are GamePlayController's "for the whole process" state plus
// the sensors' own shared counters; they live in the run (ConstructionState::Current()), so a
// new run starts them all over (the live controller itself is a SingleInstance of the run). Sensors
// reach the controller of the open scene by the name of its object and call its operations by name
// (game/app/SceneLookup.h), so they need nothing of the controller's class except the explode
// button (ConstructionController below).

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/app/SceneLookup.h"

namespace gw {

class GameObject;
class GamePlayController;
class World;
class Run;

struct ConstructionState {
  // GamePlayController's shared switches.
  bool CrusherRotate = false;  // crusher drill turning
  bool BladerRotate = false;   // blader drum turning
  bool ObitCamCheck = false;   // read by the orbit camera
  bool Pick = false;           // mine pick-up pending, consumed by RayCharacter
  bool Drop = false;           // mine placement pending, consumed by RayCharacter
  int countMarkers = 0;        // road-roller markers passed

  // The sensors' shared counters: one RocksDropCount per rock tool class, and the rock falls.
  int drillRocksDropCount = 0;  // DrillCrush::RocksDropCount
  int bladeRocksDropCount = 0;  // BladeCutter::RocksDropCount
  int FallCount = 0;            // RockDropCheck::FallCount

  // A level starts counting from nothing: the markers passed, the rocks cut and fallen. The
  // switches above keep their values across scenes.
  void ResetLevelCounters() {
    countMarkers = 0;
    drillRocksDropCount = 0;
    bladeRocksDropCount = 0;
    FallCount = 0;
  }

  // The state of `run`; components pass GetRun().
  static ConstructionState& Of(Run& run);
  // The state of the current run, for static entry points.
  static ConstructionState& Current();
};

// What a sensor reads of the level controller beyond its operations by name.
// GamePlayController derives from it next to Behaviour.
class ConstructionController {
 public:
  // The controller's ExplodeButton object (shown while the driver stands clear of the mines).
  virtual GameObject* ExplodeButtonObject() const = 0;

 protected:
  ~ConstructionController() = default;
};

// The controller on the object named `objectName` or a parent, as the sensors see it; nullptr
// when none.
ConstructionController* FindConstructionController(World& world, std::string_view objectName);

}  // namespace gw
