// The truck's rail zone and the rail counter: six rails make the task.

#include <gtest/gtest.h>

#include "SensorFixture.h"
#include "game/construction/RailCheck.h"
#include "game/construction/RailPlace.h"

namespace gw::test {
namespace {

class RailZoneTest : public SensorTest {
 protected:
  Ref<GameObject> Rail(int i, Transform* parent = nullptr) {
    return Box("Rail" + std::to_string(i), "Rail", {10.0f * i, 50, 0}, false, parent);
  }
};

TEST_F(RailZoneTest, TheSixthTippedRailCompletesAndEveryFurtherOneReportsAgain) {
  StubController& controller = AddController();
  GameObject& zone = Box("RailZone", "Untagged", {0, -50, 0}, true);
  RailPlace& place = zone.AddComponent<RailPlace>();
  for (int i = 0; i < 6; ++i)
    place.railTracks.push_back(Empty("Track" + std::to_string(i), nullptr, false));
  Ref<GameObject> stone = Box("Stone", "Untagged", {0, 80, 0});
  // The untagged stone must use up no track, and the six Triggering lines counted at the end show
  // that it was not logged either.
  Enter(zone, *stone);
  for (int i = 0; i < 6; ++i) {
    Ref<GameObject> rail = Rail(i);
    Enter(zone, *rail);
    EXPECT_FALSE(rail->ActiveSelf());
    Frames(1);
    EXPECT_TRUE(place.railTracks[i]->ActiveSelf()) << "rail " << i;
    // The guard keeps the last pass from reading railTracks[6], past the end.
    if (i + 1 < 6) {
      EXPECT_FALSE(place.railTracks[i + 1]->ActiveSelf());
    }
    EXPECT_EQ(controller.taskHandler, i == 5 ? 1 : 0) << "after rail " << i;
    Play(0.15);
    EXPECT_FALSE(rail);
  }
  EXPECT_EQ(Logged().Count("Triggering"), 6);
  // Six tracks exist, so this rail has none left to show, yet it is still reported.
  Ref<GameObject> seventh = Rail(7);
  Enter(zone, *seventh);
  Frames(1);
  EXPECT_EQ(controller.taskHandler, 2) << "a seventh rail would report the task again";
}

TEST_F(RailZoneTest, TheRailCounterFreesEachRailAndReportsFromTheSixthTwoSecondsLater) {
  StubController& handler = AddController(std::string(kSceneHandlerObject));
  // The second controller shows where the report goes: the one on the object named by
  // kSceneHandlerObject gets it, and this one must stay at 0.
  StubController& other = AddController();
  GameObject& counter = Box("RailCounter", "Untagged", {0, -50, 0}, true);
  counter.AddComponent<RailCheck>();
  GameObject& truck = Empty("Truck");
  for (int i = 0; i < 6; ++i) {
    Ref<GameObject> rail = Rail(i, &truck.GetTransform());
    Enter(counter, *rail);
    EXPECT_EQ(rail->GetTransform().Parent(), nullptr);
  }
  EXPECT_EQ(Logged().Count("6"), 1);
  // The loop plays no time, so the delay runs from here: 1.9 s and then 2.1 s in all straddle the
  // two seconds. A total of 1 shows that the first five rails added no report.
  Play(1.9);
  EXPECT_EQ(handler.taskHandler, 0);
  Play(0.2);
  EXPECT_EQ(handler.taskHandler, 1);
  EXPECT_EQ(other.taskHandler, 0);
}

}  // namespace
}  // namespace gw::test
