#pragma once
// The two-marker checks: a ghost target (the ghost bucket, the ghost arm, the ghost bed, the
// spot to set the bucket down) that turns green and offers its button while both of a part's
// markers (colliders tagged "ColOne" and "ColTwo") lie inside it. The markers are counted at
// every physics step while they stay; any collider leaving, whatever its tag, clears both, so
// a third collider passing through hides the button for one step until the stays set it again.
//
// The members are one behaviour (TwoMarkerCheck) with a row each (TwoMarkerTraits): the
// controller that hears their texts, the colours, the text at start, and what the button does.
//
//   HandColCheck    lessons     bucket on the ghost bucket; the arm step follows (attach_Hand)
//   ArmColCheck     lessons     arm on the ghost arm; the lesson ends 3 s after the button
//   DumperColCheck  truck       bed on the ghost bed; the slowed complete screen 3 s after
//   DetachBucket    lessons     bucket set down; the hook and the trench box take over

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "game/jobs/LevelReport.h"

namespace gw {

class Collider;

struct TwoMarkerTraits {
  std::string_view controllerClass = {};  // hears the texts; its BlackOut is shown at the button
  Color doneColor = {};                   // both markers in
  Color clearColor = {};                  // a collider left
  std::string_view startText = {};        // shown when the check starts
  std::string_view doneText = {};         // shown at the button
  // What the button's press leads to, `finishDelay` seconds later (in game time), through the
  // member's own operation `finishOperation`; the time scale is set to `finishTimeScale` first
  // when it is above 0.
  std::string_view finishOperation = {};
  LevelCall finish = {};
  float finishDelay = 3;
  float finishTimeScale = 0;
};

class TwoMarkerCheck : public Behaviour {
 public:
  static constexpr std::string_view kMarkerOne = "ColOne";
  static constexpr std::string_view kMarkerTwo = "ColTwo";

  bool Col1 = false;  // cleared at start, not read
  bool Col2 = false;
  bool ColissionOne = false;
  bool ColissionTwo = false;
  int MatIndex = 0;  // which material of the check's renderer shows its state

  void Start() override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  bool BothIn() const { return ColissionOne && ColissionTwo; }
  // The button was pressed: the check has done its work and offers its button no more.
  bool Confirmed() const { return confirmed_; }
  const TwoMarkerTraits& Traits() const { return traits_; }
  MaterialPtr Look() const { return mat_; }

 protected:
  explicit TwoMarkerCheck(const TwoMarkerTraits& traits) : traits_(traits) {}
  virtual GameObject* Button() const = 0;
  // The member's own steps when its button is pressed (before the shared ones).
  virtual void OnDone() {}
  // The button: the black-out, the done text, the button hidden, the member's steps, then
  // the row's finish after its delay.
  void Confirm();
  // The row's finish (scheduled by Confirm under the member's own operation name).
  void Finish();
  void Text(std::string_view text);
  void ControllerObjectActive(std::string_view field, bool active);

 private:
  void Paint(Color color);
  void ShowButton(bool shown);

  const TwoMarkerTraits& traits_;
  MaterialPtr mat_;
  bool confirmed_ = false;
};

// The bucket on the ghost bucket (lesson 0); its button leads to the arm step, whose pieces
// the lesson's AttachHand holds (the object `attach_Hand`).
class HandColCheck final : public TwoMarkerCheck {
 public:
  Ref<GameObject> attach_Hand;
  Ref<GameObject> HandColBtn;
  HandColCheck();
  void TrainingDone() { Confirm(); }

 protected:
  GameObject* Button() const override { return HandColBtn.Get(); }
  void OnDone() override;
};

// The arm on the ghost arm (lesson 0); its button ends the lesson.
class ArmColCheck final : public TwoMarkerCheck {
 public:
  Ref<GameObject> attach_Hand;
  Ref<GameObject> ArmColBtn;
  ArmColCheck();
  void TrainingDone() { Confirm(); }
  void FirstLevelDone() { Finish(); }

 protected:
  GameObject* Button() const override { return ArmColBtn.Get(); }
  void OnDone() override;
};

// The truck's bed on the ghost bed (dump-truck lesson 2).
class DumperColCheck final : public TwoMarkerCheck {
 public:
  Ref<GameObject> DumperColBtn;
  DumperColCheck();
  void TruckBackTrainingDone() { Confirm(); }
  void Done() { Finish(); }

 protected:
  GameObject* Button() const override { return DumperColBtn.Get(); }
};

// The spot to set the bucket down before a hook lesson: its button leaves the bucket there,
// takes it off the excavator and opens the trench box's pick-up.
class DetachBucket final : public TwoMarkerCheck {
 public:
  Ref<GameObject> DummyBucket;  // the bucket shown left on the ground
  Ref<GameObject> Parking;      // not used
  Ref<GameObject> DetachBucketBtn;
  Ref<GameObject> BoxTriggerObj;  // the trench box's pick-up volume
  DetachBucket();
  void Start() override;
  void DetachBucketNow() { Confirm(); }

 protected:
  GameObject* Button() const override { return DetachBucketBtn.Get(); }
  void OnDone() override;
};

}  // namespace gw
