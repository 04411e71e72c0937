#pragma once
// The rock tools: the crusher's drill (DrillCrush) grinds medium rocks, the blader's drum
// (BladeCutter) cuts them. A rock held in the tool's trigger with the tool turning breaks after a
// few seconds; every few rocks the controller hears that the task is done.
//
// The seconds are counted by a ContactTimer: a working tool's contact flickers (the rock
// shakes, the machine settles against it), and a lapse shorter than its grace does not start
// the count over. While a tool works a rock, the scene's progress cue fills over it.
//
// Both tools are one behaviour (RockTool) with a table of differences (RockToolTraits).

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/construction/ConstructionState.h"
#include "game/machines/ContactTimer.h"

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
  std::string_view cueLine;                // the progress cue's line while the tool works
};

class RockTool : public Behaviour {
 public:
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;

  // Seconds the rock now in the tool has been ground.
  float Seconds() const { return timer_.Seconds(); }
  // The rock the tool holds (its contact within the grace), or nullptr.
  GameObject* Held() const { return timer_.Held(); }

 protected:
  explicit RockTool(const RockToolTraits& traits)
      : traits_(traits), timer_(traits.timerRunsBelow) {}
  // The tool's own way of breaking `rock`.
  virtual void BreakRock(GameObject& rock) = 0;

 private:
  const RockToolTraits& traits_;
  ContactTimer timer_;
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
