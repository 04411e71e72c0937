// The farm jobs played as a player plays them, reached through the menus: the engine button,
// the driving joystick (`drive` works it toward a point, as a thumb would), the machine menus'
// buttons and waits. The field is worked in passes, down one lane and up the next with a turn
// on the headland between; each job ends on the complete screen with its coins and unlock.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/GameFixture.h"

namespace gw {
namespace {

class FarmingJobs : public GameFixture {
 protected:
  void Play(int level) {
    OpenLevel(Mode::Farming, level);
    Do("expect active Levels/Level" + std::to_string(level));
    Do("click Canvas/HUD/StartEngineBtn");
    Do("wait 0.5");
  }
  void Drive(const std::string& vehicle, float x, float z, float within) {
    char line[200];
    std::snprintf(line, sizeof line,
                  "drive Vehicles/%s with Canvas/HUD/VehicleControlsObj to %g %g within %g for 40",
                  vehicle.c_str(), x, z, within);
    Do(line);
  }
  // Lanes down and up the field (south, then north), squared turns on the headlands. The last
  // lane is driven with the stick held ahead: the job ends somewhere along it.
  void Passes(const std::string& vehicle, const std::vector<float>& lanes) {
    for (size_t i = 0; i < lanes.size(); ++i) {
      const float x = lanes[i];
      const float next = i + 1 < lanes.size() ? lanes[i + 1] : x;
      const bool last = i + 1 == lanes.size();
      if (last) {
        Drive(vehicle, x, i % 2 == 0 ? -56 : -93, 2);
        Do("axis Canvas/HUD/VehicleControlsObj Vertical 0.8 for 7");
        return;
      }
      if (i % 2 == 0) {
        Drive(vehicle, x, -56, 2);
        Drive(vehicle, x, -96, 2);
        Drive(vehicle, x, -102, 3);
        Drive(vehicle, next, -102, 3);
      } else {
        Drive(vehicle, x, -93, 2);
        Drive(vehicle, x, -55, 2);
        Drive(vehicle, x, -47, 3);
        Drive(vehicle, next, -47, 3);
      }
    }
  }
  // The tractor backs onto the tool lying behind it, hitches it and puts it to work.
  void HitchAndWork(const std::string& menu, const std::string& workButton) {
    Do("hold Canvas/HUD/VehicleControlsObj Vertical -0.5");
    Do("wait 1.5");
    Do("hold Canvas/HUD/VehicleControlsObj Vertical 0");
    Do("wait 1");
    Do("click Canvas/HUD/" + menu + "/AttachBtn");
    Do("wait 1");
    Do("expect active Canvas/HUD/FarmStatus");
    Do("click Canvas/HUD/" + menu + "/" + workButton);
    Do("wait 1");
  }
  void ExpectCompleted(const std::string& reported, int unlocked) {
    Do("expect text Canvas/HUD/ObjectiveScreen/ObjectiveText \"Level Completed ...!!!\"");
    (void)reported;
    Do("wait 4");
    Do("expect active Canvas/GameCompleteScreen");
    Do("expect stored TotalCoins 500");
    Do("expect stored UnlockedLevelsCount " + std::to_string(unlocked));
  }
  // Playing on after the job's minimum: the level completes a second later, on its own.
  void FinishAfterMinimum() { Do("wait 1.5"); }
};

TEST_F(FarmingJobs, ThePloughTurnsTheFieldInFivePasses) {
  Play(1);
  Do("expect active Levels/Level1/HelpArrow");
  HitchAndWork("HullMenu", "UpDownBtn");
  Do("expect inactive Levels/Level1/HelpArrow");  // the arrow over the plough goes once hitched
  Passes("Tractor", {-15, 3, -9, 9, -3});
  FinishAfterMinimum();
  ExpectCompleted("Congratulations . . . Level Upgraded ", 3);
}

TEST_F(FarmingJobs, TheSeedDrillSowsTheField) {
  Play(2);
  Do("wait 2");  // a pause before reversing onto the drill
  HitchAndWork("DrillMenu", "UpDownBtn");
  Passes("Tractor", {-15, 3, -9, 9});
  FinishAfterMinimum();
  ExpectCompleted("Congratulations . . . Level Upgraded ", 4);
}

TEST_F(FarmingJobs, TheWaterTankWatersTheYoungCrops) {
  Play(4);
  HitchAndWork("WaterMenu", "ShowerBtn");
  Passes("Tractor", {15, -3, 9, -9, 3});
  FinishAfterMinimum();
  ExpectCompleted("Congratulations . . . Level Upgraded ", 6);
}

TEST_F(FarmingJobs, TheSprayerSpraysTheGreenCrops) {
  Play(5);
  HitchAndWork("SprayMenu", "ShowerBtn");
  Passes("Tractor", {-15, 3, -9, 9});
  FinishAfterMinimum();
  ExpectCompleted("Congratulations . . . Level Upgraded ", 7);
}

TEST_F(FarmingJobs, TheHarvesterMountsItsCutterHeadAndCutsTheWheat) {
  Play(6);
  Do("hold Canvas/HUD/VehicleControlsObj Vertical 0.4");
  Do("wait 1.2");
  Do("hold Canvas/HUD/VehicleControlsObj Vertical 0");
  Do("wait 1.5");
  Do("click Canvas/HUD/HarvestMenu/CutterAttachBtn");
  Do("wait 1.2");
  Do("click Canvas/HUD/HarvestMenu/CutterUpDownBtn");
  Do("wait 1");
  Passes("HarvesterCutter", {-15, 3, -9});
  FinishAfterMinimum();
  ExpectCompleted("Congratulations . . . Level Upgraded.", 8);
}

TEST_F(FarmingJobs, TheHarvesterPoursItsGrainIntoTheTrolley) {
  Play(7);
  Do("expect inactive Canvas/HUD/HarvestMenu/CutterAttachBtn");
  Do("click Canvas/HUD/HarvestMenu/PipeBtn");
  Do("wait 1.2");
  Drive("Harvester", 0, -58.5, 1);
  Do("wait 10");  // 60 units at 0.15 s each, after the half-second start
  ExpectCompleted("Congratulations . . . Level Upgraded ", 9);
}

TEST_F(FarmingJobs, TheTractorBacksUpToTheTrolleyAndHitchesIt) {
  Play(8);
  Do("expect inactive Canvas/HUD/TrollyAttachBtn");
  Do("hold Canvas/HUD/VehicleControlsObj Vertical -0.4");
  Do("wait 2.5");
  Do("hold Canvas/HUD/VehicleControlsObj Vertical 0");
  Do("wait 1.5");
  Do("click Canvas/HUD/TrollyAttachBtn");
  Do("expect text Canvas/HUD/ObjectiveScreen/ObjectiveText \"Well Done. Trolly is Attached !!!\"");
  Do("wait 2.2");
  ExpectCompleted("", 10);
}

}  // namespace
}  // namespace gw
