// The road-roller markers, the explosion zone and the rock fall counter.

#include <gtest/gtest.h>

#include "SensorFixture.h"
#include "game/construction/CharacterCheck.h"
#include "game/construction/RemovePatch.h"
#include "game/construction/RockDropCheck.h"

namespace gw::test {
namespace {

using MarkerAndZoneTest = SensorTest;

TEST_F(MarkerAndZoneTest, TheRollerCountsAndRemovesEachMarkerAndHasTheControllerCheck) {
  StubController& controller = AddController();
  GameObject& roller = Box("Roller", "RoadRoller", {0, 50, 0});
  GameObject& truck = Box("Truck", "Truck", {0, 70, 0});
  GameObject& marker = Box("Marker", "Untagged", {0, -50, 0}, true);
  marker.AddComponent<RemovePatch>();
  // Starting from 2 makes the expected 3 prove an increment, not a plain set to 1.
  State().countMarkers = 2;
  // The truck goes first, while the marker is still active; once the roller has removed it, the
  // marker could not show that other vehicles are ignored.
  Enter(marker, truck);
  EXPECT_TRUE(marker.ActiveSelf());
  Enter(marker, roller);
  EXPECT_EQ(State().countMarkers, 3);
  EXPECT_EQ(controller.taskChecker, 1);
  EXPECT_FALSE(marker.ActiveSelf());
}

TEST_F(MarkerAndZoneTest, TheExplodeButtonShowsWhileTheDriverStandsInTheZone) {
  StubController& controller = AddController();
  GameObject& button = Empty("ExplodeButton", nullptr, false);
  controller.ExplodeButton = button;
  GameObject& zone = Box("ExplosionZone", "Untagged", {0, -50, 0}, true);
  zone.AddComponent<CharacterCheck>();
  GameObject& driver = Box("Driver", "Character", {0, 50, 0});
  GameObject& mine = Box("Mine", "Bomb", {0, 70, 0});
  // An object with another tag must neither show the button on entry nor, further down, hide it on
  // exit while the driver is still inside.
  Enter(zone, mine);
  EXPECT_FALSE(button.ActiveSelf());
  Enter(zone, driver);
  EXPECT_TRUE(button.ActiveSelf());
  Exit(zone, mine);
  EXPECT_TRUE(button.ActiveSelf());
  Exit(zone, driver);
  EXPECT_FALSE(button.ActiveSelf());
}

TEST_F(MarkerAndZoneTest, RocksLandingOnTheTerrainAreCountedForTheWholeRun) {
  GameObject& rock = Box("BigRock", "BigRock", {0, 50, 0});
  rock.AddComponent<RockDropCheck>();
  GameObject& terrain = Box("Terrain", "Terrain", {0, -50, 0});
  GameObject& other = Box("Other", "BigRock", {0, 70, 0});
  ContactFeed::CollisionEnter(Col(rock), Col(other));
  ContactFeed::CollisionEnter(Col(rock), Col(terrain));
  // Each contact with the terrain counts, so the same rock landing twice gives 2; the earlier
  // contact between two rocks adds nothing.
  ContactFeed::CollisionEnter(Col(rock), Col(terrain));
  // The count is read from the class and not from this rock, so 2 is right only if it stood at
  // zero when the test began.
  EXPECT_EQ(RockDropCheck::FallCount(), 2);
  EXPECT_EQ(Logged().Count("2"), 1);
}

}  // namespace
}  // namespace gw::test
