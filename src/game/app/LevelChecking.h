#pragma once
// The four-marker zone checks: a parking bay or target zone that turns from red to green once
// a vehicle's four markers (colliders tagged "ColOne" to "ColFour") have all entered it, and
// then moves its level on. A marker that leaves again still counts; once all four are in,
// every later entry of any collider runs the action again (a marker driven out and back in
// reschedules the step after it).
//
// The members are one behaviour (FourMarkerCheck) with a row each of what tells them apart
// (MarkerCheckTraits): the level controller that hears their texts, the colour they turn, and
// what their scheduled LevelCheck does.
//
//   ParkingCheck           lessons        holds the vehicle; then "drop the bucket", DummyHand
//   LevelChecking          lessons        then the lesson scene's completion, at lesson 1 only
//   LevelCheckingGP        task levels    then GameplayScreensHandler.LevelDidCompleted
//   LevelCheckingForTruck  task levels    then GameTasksController.GameComplete
//   LevelCheckingForDumper dump-truck lessons  then GameControllerDumper.GameComplete
//
// The controller is the component of the row's class on the scene object named
// "GamePlayController" (SceneLookup.h), reached by its operations' names, so each mode's
// controller stays in its own folder.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"

namespace gw {

class Collider;
class Component;

struct MarkerCheckTraits {
  std::string_view controllerClass = {};  // the level controller the texts go to (showObjective)
  Color doneColor = {};                   // Mat once all four markers are in
  bool holdsVehicle = false;              // the parked vehicle's body is made kinematic
  bool hidesBay = false;                  // Parking and Arrow are hidden
  float checkDelay = 3;                   // seconds from the action to LevelCheck
  // What LevelCheck does, in this order; each empty part is skipped.
  std::string_view nextStepText = {};   // a further objective (DummyHand is shown with it)
  std::string_view completeClass = {};  // a static completion entry point: class and operation
  std::string_view completeCall = {};
  std::string_view controllerCall = {};  // an operation of the controller
  // LevelCheck completes only at this level index of the store key (no key: at any level).
  std::string_view levelKey = {};
  int onlyAtLevel = 0;
};

class FourMarkerCheck : public Behaviour {
 public:
  static constexpr std::string_view kMarkerTags[4] = {"ColOne", "ColTwo", "ColThree", "ColFour"};
  // 8-bit RGBA over 255.
  static constexpr Color kRed{158 / 255.f, 41 / 255.f, 41 / 255.f, 155 / 255.f};
  static constexpr Color kGreen{101 / 255.f, 165 / 255.f, 39 / 255.f, 1};
  static constexpr Color kGreenTranslucent{101 / 255.f, 165 / 255.f, 39 / 255.f, 155 / 255.f};
  static constexpr std::string_view kWellDone = "Well Done !!!";

  bool ColissionOne = false;
  bool ColissionTwo = false;
  bool ColissionThree = false;
  bool ColissionFour = false;
  MaterialPtr
      Mat;  // the zone's look; without one, a copy of its first renderer's (its own or a child's)

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void LevelCheck();

  bool AllIn() const { return ColissionOne && ColissionTwo && ColissionThree && ColissionFour; }
  const MarkerCheckTraits& Traits() const { return traits_; }

 protected:
  explicit FourMarkerCheck(const MarkerCheckTraits& traits) : traits_(traits) {}
  // The member's scene objects (ParkingCheck's); none by default.
  virtual GameObject* DummyHandObject() const { return nullptr; }
  virtual GameObject* ParkingObject() const { return nullptr; }
  virtual GameObject* ArrowObject() const { return nullptr; }

 private:
  void Paint(Color color);
  void ShowObjective(std::string_view text);
  Component* Controller();

  const MarkerCheckTraits& traits_;
};

// The lessons' parking bay (ParkingCheck adds the ghost bucket, the bay marking and its arrow).
class ParkingCheck final : public FourMarkerCheck {
 public:
  Ref<GameObject> DummyHand;
  Ref<GameObject> Parking;
  Ref<GameObject> Arrow;
  ParkingCheck();

 protected:
  GameObject* DummyHandObject() const override { return DummyHand.Get(); }
  GameObject* ParkingObject() const override { return Parking.Get(); }
  GameObject* ArrowObject() const override { return Arrow.Get(); }
};

class LevelChecking final : public FourMarkerCheck {
 public:
  LevelChecking();
};

class LevelCheckingGP final : public FourMarkerCheck {
 public:
  LevelCheckingGP();
};

class LevelCheckingForTruck final : public FourMarkerCheck {
 public:
  LevelCheckingForTruck();
};

class LevelCheckingForDumper final : public FourMarkerCheck {
 public:
  LevelCheckingForDumper();
};

}  // namespace gw
