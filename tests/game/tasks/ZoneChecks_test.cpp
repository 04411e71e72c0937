// The four-marker zone checks and their rows: red until the four markers are in, then green,
// "Well Done !!!", and the row's step after its delay; again at every later entry.

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/ContactFeed.h"
#include "engine/render/Renderer.h"
#include "game/app/LevelChecking.h"
#include "game/tasks/TaskLevel.h"

namespace gw::test {
namespace {

// A bay and a car with four markers beside a running level. The tests feed contacts by hand
// through Enter, so they choose the marker order and do not have to drive the car.
struct Zone {
  TaskLevel level{0};
  GameObject& zoneObject = level.world.CreateGameObject("Bay");
  Collider& zone = zoneObject.AddComponent<BoxCollider>();
  GameObject& car = level.world.CreateGameObject("Car");
  Collider* markers[4] = {};

  template <class Check>
  Check& Add() {
    zone.SetIsTrigger(true);
    // A shared material with a known name lets a test tell the check's own painted copy from the
    // look others use.
    zoneObject.AddComponent<MeshRenderer>().materials = {Materials::Shared(level.world, "Bay")};
    // Parked well away from the bay and without gravity, so the car does not bring contacts of its
    // own while time is played.
    car.GetTransform().SetPosition({60, 0, 60});
    car.AddComponent<Rigidbody>().useGravity = false;
    const char* tags[4] = {"ColOne", "ColTwo", "ColThree", "ColFour"};
    for (int i = 0; i < 4; ++i) {
      GameObject& m = level.world.CreateGameObject(tags[i], &car.GetTransform());
      m.SetTag(tags[i]);
      // The index picks a corner: 0 is (-1, 0, 2), 1 is (1, 0, 2), 2 is (-1, 0, -2) and 3 is (1,
      // 0, -2).
      m.GetTransform().SetLocalPosition({i % 2 ? 1.f : -1.f, 0, i < 2 ? 2.f : -2.f});
      markers[i] = &m.AddComponent<BoxCollider>();
      markers[i]->SetIsTrigger(true);
    }
    // Added after the trigger, the material and the markers are in place; the frame that follows
    // lets it start before a contact is fed.
    Check& check = zoneObject.AddComponent<Check>();
    level.run.Frame();
    return check;
  }
  void Enter(int marker) { ContactFeed::TriggerEnter(zone, *markers[marker]); }
  Color Painted(FourMarkerCheck& check) { return check.Mat->GetColor(); }
};

TEST(LevelCheckingForTruck, TurnsGreenAtTheFourthMarkerInAnyOrderThenCompletesTheLevel) {
  Zone z;
  auto& check = z.Add<LevelCheckingForTruck>();
  EXPECT_EQ(z.Painted(check), FourMarkerCheck::kRed);
  EXPECT_EQ(Materials::Shared(z.level.world, "Bay")->GetColor(), Color{})
      << "its own copy, not the shared look";
  for (int marker : {3, 1, 0}) {
    z.Enter(marker);
    EXPECT_EQ(z.Painted(check), FourMarkerCheck::kRed) << marker;
  }
  ContactFeed::TriggerExit(z.zone, *z.markers[0]);  // a marker that leaves still counts
  z.Enter(2);
  EXPECT_EQ(z.Painted(check), FourMarkerCheck::kGreenTranslucent);
  EXPECT_EQ(z.level.Objective(), "Well Done !!!");
  // 2.9 s and then 0.2 s bracket the three-second delay: not yet completing at 2.9, completing by
  // 3.1.
  z.level.Play(2.9f);
  EXPECT_FALSE(z.level.controller.Completing());
  z.level.Play(0.2f);
  EXPECT_TRUE(z.level.controller.Completing());
  EXPECT_EQ(z.level.Objective(), "Level Completed ...!!!");
}

// A marker driven out and back in after all four are in runs the action and its step again;
// the level still pays once and hands over once.
TEST(LevelCheckingForTruck, AMarkerReenteringRunsTheStepAgainButTheLevelPaysOnce) {
  Zone z;
  z.Add<LevelCheckingForTruck>();
  for (int marker = 0; marker < 4; ++marker) z.Enter(marker);
  z.level.Play(3.1f);
  const int coins = z.level.controller.TotalScore;
  ContactFeed::TriggerExit(z.zone, *z.markers[1]);
  z.Enter(1);
  EXPECT_EQ(z.level.Objective(), "Well Done !!!");
  EXPECT_TRUE(z.zoneObject.GetComponent<LevelCheckingForTruck>()->IsInvoking("LevelCheck"));
  // Long enough for the repeated three-second step to run and for the screens to take over, so a
  // second payment or hand-over would show here.
  z.level.Play(6);
  EXPECT_EQ(z.level.controller.TotalScore, coins);
  EXPECT_TRUE(z.level.complete.ActiveSelf());
  EXPECT_EQ(z.level.log->Count("Ad event: GameComplete"), 1);
}

TEST(LevelCheckingGP, HandsTheLevelToTheScreensFiveSecondsLaterWithoutPaying) {
  Zone z;
  z.Add<LevelCheckingGP>();
  for (int marker : {0, 1, 2, 3}) z.Enter(marker);
  z.level.Play(4.9f);
  EXPECT_FALSE(z.level.complete.ActiveSelf());
  z.level.Play(0.2f);
  EXPECT_TRUE(z.level.complete.ActiveSelf());
  EXPECT_EQ(z.level.controller.TotalScore, 0);
}

TEST(ParkingCheck, HoldsTheParkedVehicleHidesTheBayAndThenShowsTheGhostBucket) {
  Zone z;
  GameObject& hand = z.level.world.CreateGameObject("DummyHand");
  hand.SetActive(false);
  GameObject& bay = z.level.world.CreateGameObject("Parking");
  GameObject& arrow = z.level.world.CreateGameObject("Arrow");
  auto& check = z.Add<ParkingCheck>();
  // Set after Add has already played a frame, so the check has to read these fields once the
  // markers arrive, not when it starts.
  check.DummyHand = &hand;
  check.Parking = &bay;
  check.Arrow = &arrow;
  for (int marker : {0, 1, 2}) z.Enter(marker);
  // The body sits on the car, the markers' parent, and must stay free until the fourth marker is
  // in.
  EXPECT_FALSE(z.car.GetComponent<Rigidbody>()->isKinematic);
  z.Enter(3);
  EXPECT_TRUE(z.car.GetComponent<Rigidbody>()->isKinematic);
  EXPECT_EQ(z.Painted(check), FourMarkerCheck::kGreen);
  EXPECT_FALSE(bay.ActiveSelf());
  EXPECT_FALSE(arrow.ActiveSelf());
  z.level.Play(3.1f);
  EXPECT_TRUE(hand.ActiveSelf());
}

}  // namespace
}  // namespace gw::test
