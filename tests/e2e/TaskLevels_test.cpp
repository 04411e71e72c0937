// The task levels played through as a player plays them, reached through the menus: the
// engine button, the driving joystick (`drive` works it toward a point, as a thumb would) and
// waits; the bays' markers and the obstacles are real contacts. Each parking level is driven
// into its bay from an angle, by more than one road for the tractor; one level is left to
// run out of time, one runs dry (a tractor with less in its tank, from a copy of the assets),
// one ends against a hay bale.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Run.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "game/app/TaskTimer.h"
#include "support/GameFixture.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

class TaskLevels : public GameFixture {
 protected:
  // Parked: "Well Done !!!", then the complete screen, the coins and the unlock stored.
  void ExpectCompleted(int coins, int unlocked) {
    Do("expect text Canvas/HUD/ObjectiveScreen/ObjectiveText \"Well Done !!!\"");
    Do("wait 6");
    Do("expect active Canvas/GameCompleteScreen");
    Do("expect inactive Canvas/GameFailScreen");  // parking touches no obstacle
    Do("expect stored TotalCoins " + std::to_string(coins));
    Do("expect stored UnlockedLevelsCount " + std::to_string(unlocked));
  }
};

TEST_F(TaskLevels, TheTractorParksSideOnInItsBayByEitherRoad) {
  const std::vector<std::vector<Waypoint>> roads = {
      // Up the track, a swing out to the west, then across the yard into the bay.
      {{0, 2, 1.5}, {-2, 7, 1.5}, {3.5, 6, 1}, {9, 6, 0.6}},
      // Up the track, a pause, then a late turn east into it.
      {{1, 0, 1.5}, {0, 5, 1.5}, {4, 6, 1}, {9.2, 6, 0.6}},
  };
  for (size_t road = 0; road < roads.size(); ++road) {
    SCOPED_TRACE(road);
    Start();
    PlayTaskLevel(Mode::Farming, 0, "Tractor");
    if (road == 1) Do("wait 2");
    DriveThrough("Tractor", roads[road]);
    ExpectCompleted(500 * static_cast<int>(road + 1), 2);
    Do("expect text Canvas/HUD/CoinTotal/Count \"" + std::to_string(500 * (road + 1)) + "\"");
    Stop();
  }
}

TEST_F(TaskLevels, TheTractorAndTrolleyParkInTheLongBay) {
  PlayTaskLevel(Mode::Farming, 3, "TractorTrolley");
  DriveThrough("TractorTrolley", {{0, -12, 1.5}, {-6.5, -2, 1.2}, {-7, 4, 1}, {-7, 12.3, 0.6}});
  ExpectCompleted(500, 5);
  // Next opens level 4, the watering job.
  Do("click Canvas/GameCompleteScreen/Next");
  Do("wait 7");
  Do("expect scene Gameplay");
  Do("expect active Levels/Level4");
}

TEST_F(TaskLevels, TheHarvesterParksBetweenTheFences) {
  PlayTaskLevel(Mode::Farming, 9, "Harvester");
  DriveThrough("Harvester", {{4, -8, 1.5}, {10, -2, 1.5}, {10, 9.6, 0.6}});
  ExpectCompleted(500, 10);  // the last level unlocks nothing
}

TEST_F(TaskLevels, TheExcavatorParksBetweenTheConesAndTheLevelEnds) {
  PlayTaskLevel(Mode::RoadConstruction, 0, "RoadExcavator");
  DriveThrough("RoadExcavator", {{3, -6, 1.5}, {8, -1, 1.5}, {8, 8, 0.6}});
  Do("expect text Canvas/HUD/ObjectiveScreen/ObjectiveText \"Well Done !!!\"");
  Do("expect inactive Canvas/GameCompleteScreen");  // the bay hands over 5 s after it is full
  Do("wait 5.5");
  Do("expect active Canvas/GameCompleteScreen");
  Do("expect inactive Canvas/GameFailScreen");
  Do("expect stored UnlockedLevelsCount 4");  // level 0 is not the newest unlocked
  Do("expect stored TotalCoins 0");           // this zone hands over without paying
}

TEST_F(TaskLevels, ATractorDrivenIntoABaleFailsTheLevelAndSaysWhy) {
  PlayTaskLevel(Mode::Farming, 0, "Tractor");
  Try("drive Vehicles/Tractor with Canvas/HUD/VehicleControlsObj to 9 9 within 0.5 for 20");
  Do("expect text Canvas/HUD/ObjectiveScreen/ObjectiveText \"you have collided with a BUILDING. "
     "level is failed.\"");
  Do("wait 3.2");
  Do("expect active Canvas/GameFailScreen");
  Do("expect text Canvas/GameFailScreen/Reason \"You hit an obstacle\"");
  Do("click Canvas/GameFailScreen/Restart");
  Do("wait 2.5");
  Do("expect scene Gameplay");
}

// Pause holds the clock; the back key asks before leaving and No plays on.
TEST_F(TaskLevels, PauseHoldsTheClockAndTheBackKeyAsksBeforeLeaving) {
  PlayTaskLevel(Mode::Farming, 0, "Tractor");
  const auto left = [&] {
    GameObject* timer = GetRun().GetWorld().FindPath("Canvas/HUD/Timer");
    return timer->GetComponent<TaskTimer>()->CurrentTime;
  };
  Do("click Canvas/HUD/PauseButton");
  Do("expect active Canvas/PauseScreen");
  const float paused = left();
  Do("wait 5");
  EXPECT_GT(left(), paused - 10) << "at 0.01 the clock creeps";
  Do("click Canvas/PauseScreen/Resume");
  Do("wait 1");
  EXPECT_LT(left(), paused - 50);
  Do("key escape");
  Do("frames 2");
  Do("expect active \"GameplayExitDialogue(Clone)\"");
  Do("click \"GameplayExitDialogue(Clone)/No\"");
  Do("frames 2");
  Do("expect scene Gameplay");
  Do("drive Vehicles/Tractor with Canvas/HUD/VehicleControlsObj to 0 -10 within 1.5 for 20");
}

TEST_F(TaskLevels, ALevelLeftStandingRunsOutOfTime) {
  PlayTaskLevel(Mode::Farming, 0, "Tractor");
  // The clock runs from the scene's start: the loading screen's last moments count.
  const auto shown = [&] {
    return GetRun().GetWorld().FindPath("Canvas/HUD/Timer/Count")->GetComponent<Text>()->text;
  };
  EXPECT_EQ(shown().substr(0, 4), "04:5") << shown();
  Do("wait 286");
  Do("expect active Canvas/HUD/HurryText");
  Do("wait 16");
  Do("expect active Canvas/TimeUpScreen");
  Do("expect text Canvas/HUD/Timer/Count \"00:00\"");
  EXPECT_FLOAT_EQ(GetRun().GetTime().timeScale, 0.001f);
  Do("click Canvas/TimeUpScreen/Home");
  Do("wait 2.5");
  Do("expect scene MainMenu");
}

TEST_F(TaskLevels, ATractorWithLittleFuelRunsDryAndTheLevelIsLost) {
  // A copy of the assets whose tractor starts with half a unit in its tank.
  const fs::path assets = DataDir().parent_path() / (DataDir().filename().string() + "-assets");
  fs::remove_all(assets);
  fs::copy(fs::path(GW_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
  const fs::path tractor = assets / "scenes/templates/machines/Tractor.yaml";
  std::stringstream text;
  text << std::ifstream(tractor).rdbuf();
  std::string yaml = text.str();
  const std::string full = "{type: FuelConsumption, Fuel: 5}";
  ASSERT_NE(yaml.find(full), std::string::npos);
  yaml.replace(yaml.find(full), full.size(), "{type: FuelConsumption, Fuel: 0.5}");
  std::ofstream(tractor) << yaml;
  UseAssets(assets);
  Start();

  PlayTaskLevel(Mode::Farming, 0, "Tractor");
  // Up and down the track until the tank is dry.
  for (int lap = 0; lap < 6 && !Try("expect active Canvas/OutOfFuelScreen"); ++lap) {
    Try("drive Vehicles/Tractor with Canvas/HUD/VehicleControlsObj to 0 -2 within 2 for 20");
    Try("drive Vehicles/Tractor with Canvas/HUD/VehicleControlsObj to 0 -22 within 2 for 20");
  }
  Do("expect active Canvas/OutOfFuelScreen");
  Do("expect text Canvas/HUD/FuelGauge/Count \"0\"");
  EXPECT_FALSE(Try("expect active Canvas/GameCompleteScreen"));
  fs::remove_all(assets);
}

}  // namespace
}  // namespace gw
