#pragma once
// The rock tools: the crusher's drill (DrillCrush) grinds medium rocks, the blader's drum
// (BladeCutter) cuts them. A rock held in the tool's trigger with the tool turning breaks after a
// few seconds; every few rocks the controller hears that the task is done.
//
// Both tools are one behaviour (RockTool) with a table of differences (RockToolTraits).

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/construction/ConstructionState.h"

namespace gw {

class Collider;
class GameObject;

// What sets one rock tool apart from the other.
struct RockToolTraits {
  bool ConstructionState::*toolSwitch;     // the tool turns while this is on
  int ConstructionState::*rocksDropCount;  // the tool class's shared rock counter
  float timerRunsBelow;                    // the grinding timer runs while seconds is below this
  float breaksAt;                          // a rock breaks once seconds reaches this
  int rocksPerTask;                        // rocks broken per task
  std::string_view controllerObject;       // the name the controller is looked up by
};

class RockTool : public Behaviour {
 public:
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  // Seconds the rock now in the tool has been ground.
  float Seconds() const { return seconds_; }

 protected:
  explicit RockTool(const RockToolTraits& traits) : traits_(traits) {}
  // The tool's own way of breaking `rock`.
  virtual void BreakRock(GameObject& rock) = 0;

 private:
  const RockToolTraits& traits_;
  float timer_ = 0;
  float seconds_ = 0;
  bool triggering_ = false;
};

// On the crusher's drill.
class DrillCrush final : public RockTool {
 public:
  DrillCrush();
  // Rocks broken towards the current task; shared by every drill of the run.
  static int& RocksDropCount();

 protected:
  void BreakRock(GameObject& rock) override;
};

// On the blader's drum.
class BladeCutter final : public RockTool {
 public:
  Ref<GameObject> SmallrocksParent;  // template of the rubble a cut rock leaves behind

  BladeCutter();
  // Rocks cut towards the current task; shared by every drum of the run.
  static int& RocksDropCount();

 protected:
  void BreakRock(GameObject& rock) override;
};

}  // namespace gw
