#pragma once
// The load counters: loads the excavator scoops from a pile and drops at a target (a point on
// the ground, the dump truck's bed), or that the dump truck brings to an unloading zone, and
// the level's end after so many.
//
// Per load: idle (`once` set) -> carried (the fill shown after a scoop) -> counted at the
// target (`once` cleared, the counter up one) -> emptied 3.5 s later (the fill hidden, the
// dropped heap shown, `once` set again). A load held over the target is counted once: the
// target counts only while `once` is set and the fill is still shown. At the target count the
// completion runs once, while the last load is still being emptied.
//
// One behaviour (LoadCounter) with a row per member (LoadCounterTraits): the controller, where
// the level index comes from, what it scoops with the bucket (and how the drop is recognised),
// the target, the completion, and what each level's drop reveals.
//
//   Digging           lessons     gravel to the arrows (lesson 4), sand into the truck (6); 3
//   Unloading         truck       the bed's load in the unloading zone; 1, the lesson ends 3 s on
//   DiggingGP         task level  gravel to the arrows; 3
//   UnloadingGP       task level  the bed's load in the zone, mending the broken road; 1, 3 s on
//   BulldozerLoading  task level  the loader's road blocks to their drop points; 3
//
// The task-level members key their level-specific reveal to `revealLevel`, which the scene sets
// to the index of the level that holds the job (it defaults to the index the job was first
// made for: 9, 13, 10).
//
// TruckBackHandler is the truck's bed joystick: the bed eases towards its raised or lowered
// pose while the "Vertical" axis is held either way.

#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/jobs/LevelReport.h"

namespace gw {

class Collider;
class ExcavatorControllsDigging;
class Joystick;

// Which of the counter's lists a drop reveals its heap from (Blocks: the placed road block,
// its waiting twin hidden).
inline constexpr int kAtRevealLevel = -2;

enum class HeapList { Gravel, Sand, Stones, Blocks };

struct LoadReveal {
  // The level index it applies at: -1 at every level, kAtRevealLevel at the member's
  // `revealLevel`.
  int level;
  HeapList heaps;
  bool firstOnly;  // entry 0 every time (else entry n - 1 for the n-th load)
  std::string_view text;
};

// How a drop at the target is recognised.
enum class DropTest {
  BucketAtDumpAngle,  // handX exactly at the bucket's dump stop, and the fill shown
  FillShown,          // the fill (the bed's load) shown
  BucketTipped,       // handX below the scoop angle, and the fill (the block) shown
};

// What the bucket scoops.
enum class Scoops {
  Nothing,
  GravelAndSand,  // "GravelStones" (with dust, the pile shrinking) and "Sand"
  Blocks,         // "Box": a waiting road block, hidden as it goes into the bucket
};

struct LoadCounterTraits {
  std::string_view controllerClass = {};
  // Where the level index the reveals are keyed to comes from: a store key, or else an int
  // field of the controller.
  std::string_view levelKey = {};
  std::string_view levelField = {};
  int revealLevel = -1;  // the default of the member's `revealLevel`
  Scoops scoops = Scoops::Nothing;
  DropTest drop = DropTest::FillShown;
  bool dustEndsAtTargetExit = false;  // the target leaving hides the dust
  int target = 3;
  // The completion: the time scale first (when above 0), then `complete` after `completeDelay`
  // seconds (at once when 0) through the member's operation `completeOperation`.
  float completeTimeScale = 0;
  float completeDelay = 0;
  std::string_view completeOperation = {};
  LevelCall complete = {};
  std::span<const LoadReveal> reveals = {};
};

class LoadCounter : public Behaviour {
 public:
  static constexpr std::string_view kPileTag = "GravelStones";
  static constexpr std::string_view kSandTag = "Sand";
  static constexpr std::string_view kTargetTag = "DumperBack";
  static constexpr std::string_view kBlockTag = "Box";
  static constexpr float kScoopAbove = 270;  // bucket angle above which a pile fills it
  static constexpr float kDumpAngle = 280;   // the bucket's dump stop
  static constexpr float kPileShrink = 2;    // the pile's x scale lost per scoop
  static constexpr float kEmptySeconds = 3.5f;

  bool once = true;
  int gravelFillCount = 0;
  bool loadGravel = false;
  Ref<GameObject> gravelObjFor_L5;  // the gravel pile; shrinks with each scoop
  Ref<GameObject> gravelObjFor_L7;  // the sand pile (reference only)
  Ref<GameObject> gravelFillObj;    // the load shown in the bucket or the bed
  Ref<GameObject> particleForGravel;
  std::vector<Ref<GameObject>> gravelStonesFor_L5;  // gravel heaps, one per load
  std::vector<Ref<GameObject>> arrowsFor_L5;        // drop-point arrows, one per load
  std::vector<Ref<GameObject>> gravelStonesFor_L7;  // sand heaps in the truck, one per load
  std::vector<Ref<GameObject>> gravelStones;        // the unloaded heap (entry 0)
  std::vector<Ref<GameObject>> DummyRoadBlocks;     // road blocks waiting, one per load
  Ref<GameObject> BrokenRoad;                       // hidden at the reveal level's unload
  bool updateTaskOnce = false;
  Ref<ExcavatorControllsDigging> ExCD;
  int revealLevel = -1;  // the level index the level-specific reveal happens at

  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  // The delayed completion (registered under the member's completeOperation).
  void LevelDone();

  const LoadCounterTraits& Traits() const { return traits_; }

 protected:
  explicit LoadCounter(const LoadCounterTraits& traits)
      : revealLevel(traits.revealLevel), traits_(traits) {}

 private:
  float HandX() const;
  bool FillShown() const;
  bool Dropped() const;
  void Scoop(bool gravel, GameObject* block = nullptr);
  GameObject* WaitingBlock(GameObject* met) const;
  int LevelIndex() const;
  Sequence Empty();
  void Reveal();
  void Text(std::string_view text);

  const LoadCounterTraits& traits_;
  bool emptying_ = false;
  Ref<GameObject> taken_;  // the waiting block this load took
};

class Digging final : public LoadCounter {
 public:
  Digging();
};

class Unloading final : public LoadCounter {
 public:
  Unloading();
};

class DiggingGP final : public LoadCounter {
 public:
  DiggingGP();
};

class UnloadingGP final : public LoadCounter {
 public:
  UnloadingGP();
};

// The loader's bucket: its members' names (blockCount, loadBlock, BlockObj, RoadBlocks,
// arrowsForBlocks) are the counter's own fields under the names the level format gives them.
class BulldozerLoading final : public LoadCounter {
 public:
  BulldozerLoading();
};

class TruckBackHandler : public Behaviour {
 public:
  static constexpr float kEaseRate = 0.5f;  // of the remaining angle per second of holding

  Ref<GameObject> TruckBBackObj;  // the bed
  Ref<Joystick> JoyStick;         // taken from this object when unset
  float VerticalMovement = 0;
  float HorizontalMovement = 0;    // not set
  Ref<GameObject> BackUpperLimit;  // its local rotation is the raised bed's
  Ref<GameObject> BackLowerLimit;  // its local rotation is the lowered bed's
  bool FingerDown = false;         // not read

  void Start() override;
  void FixedUpdate() override;
};

}  // namespace gw
