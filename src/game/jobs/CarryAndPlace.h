#pragma once
// Carrying on the hook and setting down at a marked place.
//
// The hook (HookCarry) takes the first suitable object it touches as its child and holds one
// at a time; the load hangs below the hook and goes where the hook goes. A placing zone
// (PlacingZone) offers a kind's drop button while an object of that kind is inside it, and
// only the button lays the object and counts it: a load carried through or over the zone and
// on is not counted. The shared count ends the level at the kind's target.
//
// Each family is one behaviour with a row per member (HookTraits, PlacingTraits): which kinds
// it takes, the controller that hears its texts, the targets and how the level ends, so the
// task levels' twins are rows of their own.
//
//   CollectObjects  lessons   the hook takes tyres, pipes, pillars
//   TyrePlacing     lessons   5 tyres, 3 pipes, 2 pillars; ends the lesson at the target
//   LiftBox         lessons   the hook lifts the trench box onto its ghost (or the cylinder)
//   CollectObjectsGP  task levels  the hook takes tyres, pipes, pillars, roofs, logs
//   TyrePlacingGP     task levels  3 tyres, 3 pipes, 5 pillars, 1 roof, 5 logs; the black-out
//                                  only for tyres and pipes; the template's screens end it
//   LiftBoxGP         task levels  the trench box onto its ghost; the placed box shown, and
//                                  the controller's GameComplete (which pays) ends the level

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "game/jobs/LevelReport.h"

namespace gw {

class Collider;

// What is carried on the hook; the tag of an object decides its kind.
enum class Carried { Tyre, Pipe, Pillar, Roof, Log };
inline constexpr int kCarriedKinds = 5;
// "Tyres", "Pipes", "Pillars", "Roof", "Logs".
std::string_view CarriedTag(Carried kind);

// Takes `load` on `hook` as its child where it is (a body on it is made kinematic so it goes
// with the hook).
void HangOnHook(GameObject& hook, GameObject& load);

struct HookKind {
  Carried kind;
  std::string_view takenText;  // shown when the hook takes one
};

struct HookTraits {
  std::string_view controllerClass = {};
  std::span<const HookKind> kinds = {};  // tried in this order
};

class HookCarry : public Behaviour {
 public:
  // The object of each kind last taken (Tyre, Pipe, Pillar; the task levels add Roof, Log),
  // and the kinds' lists (not read).
  std::vector<Ref<GameObject>> Tyres, Pipes, Pillars, Roofs, Logs;
  Ref<GameObject> Tyre, Pipe, Pillar, Roof, Log;

  void OnTriggerEnter(Collider& other) override;

  // The load the hook holds now: the last one it took while it is still its child and shown.
  GameObject* Load() const;

 protected:
  explicit HookCarry(const HookTraits& traits) : traits_(traits) {}

 private:
  Ref<GameObject>& Taken(Carried kind);
  const HookTraits& traits_;
  Ref<GameObject> load_;
};

class CollectObjects final : public HookCarry {
 public:
  CollectObjects();
};

class CollectObjectsGP final : public HookCarry {
 public:
  CollectObjectsGP();
};

struct PlacingKind {
  Carried kind;
  int target;                  // the shared count at which the level ends
  std::string_view againText;  // shown after a drop below the target
  bool showsBlackOut = true;   // the controller's BlackOut is shown at the drop
};

struct PlacingTraits {
  std::string_view controllerClass = {};
  std::span<const PlacingKind> kinds = {};
  LevelCall complete = {};  // at the target, with "Well Done !!!"
};

class PlacingZone : public Behaviour {
 public:
  static constexpr float kDestroyDelay = 0.1f;

  // One counter for all kinds.
  int tyreCount = 0;
  // Per kind (tyre, pipe, pillar, roof, log): a placement waits to be shown; the placed copies
  // shown one per count; the drop button; the object in the zone now.
  bool loadTyre = false, loadPipe = false, loadPillar = false, loadRoof = false, loadLog = false;
  std::vector<Ref<GameObject>> Tyres, Pipes, Pillars, Roofs, Logs;
  Ref<GameObject> DropTyreBtn, DropPipeBtn, DropPillarBtn, DropRoofBtn, DropLogsBtn;
  Ref<GameObject> Tyre, Pipe, Pillar, Roof, Log;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  void DropTyreNow() { Drop(Carried::Tyre); }
  void DropPipeNow() { Drop(Carried::Pipe); }
  void DropPillarNow() { Drop(Carried::Pillar); }
  void DropRoofNow() { Drop(Carried::Roof); }
  void DropLogsNow() { Drop(Carried::Log); }

  MaterialPtr Look() const { return mat_; }

 protected:
  explicit PlacingZone(const PlacingTraits& traits) : traits_(traits) {}

 private:
  struct Slots {
    bool& waiting;
    std::vector<Ref<GameObject>>& copies;
    Ref<GameObject>& button;
    Ref<GameObject>& current;
  };
  Slots For(Carried kind);
  static bool IsPlacedCopy(const Slots& s, const GameObject& object);
  void Drop(Carried kind);
  void Paint(Color color);

  const PlacingTraits& traits_;
  MaterialPtr mat_;
};

class TyrePlacing final : public PlacingZone {
 public:
  TyrePlacing();
};

class TyrePlacingGP final : public PlacingZone {
 public:
  TyrePlacingGP();
};

struct LiftTraits {
  std::string_view controllerClass = {};
  bool showsTargetVolume = true;  // DummyTrenchBoxTrigger is shown with the ghost box
  bool takesCylinder = true;      // "Cylinder" objects are taken too (without the one-load rule)
  std::string_view liftedText = {};
  bool showsPlacedBox = false;  // OriginalBox is shown at the drop
  LevelCall complete = {};
};

// The hook lifts the trench box and sets it on its ghost: the ghost's volume (tagged
// "DummyBox") offers the drop button while the box is over it.
class LiftBox : public Behaviour {
 public:
  static constexpr std::string_view kCylinderText =
      "Move This Object To The Point. Don't Touch Obstacles.";

  Ref<GameObject> TrenchBox;
  MaterialPtr Mat;  // not used
  Ref<GameObject> DropTrenchBoxBtn;
  Ref<GameObject> BoxTriggerObj;  // the box's pick-up volume
  Ref<GameObject> DummyTrenchBox;
  Ref<GameObject> DummyTrenchBoxTrigger;
  Ref<GameObject> CylinderObj;
  Ref<GameObject> AttachCylinderBtn;
  Ref<GameObject> OriginalBox;  // the task levels' box shown placed

  LiftBox();
  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void DropTrenchBox();
  void AttachCylinder();

  bool Dropped() const { return dropped_; }
  // The box or the cylinder hangs on the hook now.
  bool Holding() const;

 protected:
  explicit LiftBox(const LiftTraits& traits) : traits_(traits) {}

 private:
  bool HookFree() const;
  const LiftTraits& traits_;
  bool dropped_ = false;
};

// The task levels' trench box: its ghost (tagged "DummyBox" itself) shows once the box hangs
// on the hook, and the drop shows the box laid (OriginalBox).
class LiftBoxGP final : public LiftBox {
 public:
  static constexpr std::string_view kLiftedText = "Move This Object To The Point.";
  LiftBoxGP();
};

}  // namespace gw
