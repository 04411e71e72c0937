// Road-site levels 1 and 7 played through as a player plays them, reached through the menus:
// the engine button, the driving joystick (`drive`, and a pull back on it to reverse), the
// "Arm" and "Drive" buttons and the arm's joysticks, the "Start Mixing" button and waits.
// The house is knocked down by the bucket's real contacts, in both orders and from two sides
// (straight at each half, or from beside it with the arm swung in); the mixer is backed out of
// its zone and driven in again, and waits there before its button is pressed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Run.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "support/GameFixture.h"

namespace gw {
namespace {

constexpr const char* kDriveJoystick = "Canvas/HUD/VehicleControlsObj";
constexpr const char* kSwingAndBoom = "Canvas/HUD/ExcavatorControl1";
const std::string kHouse = "Levels/Level1/Building/";
const std::string kObjective = "Canvas/HUD/ObjectiveScreen/ObjectiveText";

class RoadSiteSite : public GameFixture {
 protected:
  // Opens road-site level `level` through the menus and starts the engine.
  void Play(int level, const std::string& vehicle) {
    PlayTaskLevel(Mode::RoadConstruction, level, vehicle);
  }
  void Drive(const std::string& vehicle, float x, float z, float within) {
    Do("drive Vehicles/" + vehicle + " with " + kDriveJoystick + " to " + std::to_string(x) + " " +
       std::to_string(z) + " within " + std::to_string(within) + " for 40");
  }
  // The complete screen after the job's last step, the coins and the unlock stored.
  void ExpectCompleted(int coins, int unlocked) {
    Do("expect inactive Canvas/GameCompleteScreen");
    Do("wait 6.5");
    Do("expect active Canvas/GameCompleteScreen");
    Do("expect inactive Canvas/GameFailScreen");
    Do("expect stored TotalCoins " + std::to_string(coins));
    Do("expect stored UnlockedLevelsCount " + std::to_string(unlocked));
  }
};

// One play of level 1: where the excavator stops and what the arm does there, in order.
struct Step {
  std::vector<std::string> lines;
  const char* knocksDown;  // the half that falls at this step's end
};

TEST_F(RoadSiteSite, TheHouseComesDownInEitherOrderFromEitherSide) {
  const std::string boomDown = std::string("axis ") + kSwingAndBoom + " Vertical 1 for 1.2";
  const std::string boomUp = std::string("axis ") + kSwingAndBoom + " Vertical -1 for 1.2";
  const std::string swingLeft = std::string("axis ") + kSwingAndBoom + " Horizontal -1 for 1.8";
  const std::string drive = "click Canvas/HUD/Level1Controls/DriveBtn";
  const std::string arm = "click Canvas/HUD/Level1Controls/WorkBtn";
  const auto to = [](float x, float z, float within) {
    return std::string("drive Vehicles/RoadExcavator with ") + kDriveJoystick + " to " +
           std::to_string(x) + " " + std::to_string(z) + " within " + std::to_string(within) +
           " for 40";
  };
  const std::vector<std::vector<Step>> routes = {
      // Front first, straight at it from the road; then round the east side to the back and
      // at it from the north.
      {{{to(3, -6, 1.5), to(8, -2, 1.5), to(8, 3.5, 1.5), arm, boomDown}, "Original_Front"},
       {{boomUp, drive, to(16, 8, 2), to(16, 23, 2), to(10, 28, 2), to(7, 25, 1.5),
         to(8, 20.5, 1.5), arm, boomDown},
        "Original_Back"}},
      // Back first, from beside the house with the arm swung in; then backed up along it to
      // the front half, the arm left swung.
      {{{to(3, -6, 1.5), to(15, 2, 2), to(15.5, 8, 2), to(15.5, 16, 1.5), arm, swingLeft, boomDown},
        "Original_Back"},
       {{boomUp, drive, std::string("axis ") + kDriveJoystick + " Vertical -1 for 1.1", "wait 1",
         arm, boomDown},
        "Original_Front"}},
  };
  for (size_t route = 0; route < routes.size(); ++route) {
    SCOPED_TRACE(route == 0 ? "front first" : "back first");
    Play(1, "RoadExcavator");
    Do("expect active Canvas/HUD/Level1Controls/WorkBtn");
    Do("expect inactive Canvas/HUD/Level1Controls/DriveBtn");
    for (size_t i = 0; i < routes[route].size(); ++i) {
      const Step& step = routes[route][i];
      const std::string fallen = step.knocksDown;
      const std::string other = fallen == "Original_Back" ? "Original_Front" : "Original_Back";
      // Driving up to the house knocks nothing down: only the lowered bucket does.
      for (size_t l = 0; l + 1 < step.lines.size(); ++l) Do(step.lines[l]);
      Do("expect active " + kHouse + fallen);
      Do(step.lines.back());
      Do("expect inactive " + kHouse + fallen);
      Do("expect active " + kHouse + "Breakable_" + fallen.substr(9));
      if (i == 0) {
        Do("expect active " + kHouse + other);
        Do("expect inactive " + kHouse + "Breakable_" + other.substr(9));
        Do("expect text " + kObjective + " \"Now Destroy the other side of Building.\"");
      }
    }
    Do("expect text " + kObjective + " \"Well Done !!!\"");
    Do("wait 2.5");
    // The second play keeps the first one's saved game and coins.
    ExpectCompleted(500 * static_cast<int>(route + 1), 4);  // level 1 is not the newest unlocked
    Stop();
  }
}

TEST_F(RoadSiteSite, TheMixerBackedOutAndInAgainWaitsInItsZoneThenMixesForEightSeconds) {
  Play(7, "MixerTruck");
  Do("expect active Canvas/HUD/Level7Controls");
  Do("expect inactive Canvas/HUD/Level7Controls/StartMixingBtn");
  Do("expect active Levels/Level7/MixerZone/Marking");
  Drive("MixerTruck", -4, -12, 2);
  Drive("MixerTruck", -13, -5, 2);
  Drive("MixerTruck", -14, 5, 1.5);
  Do("expect inactive Levels/Level7/MixerZone/Marking");
  Do("expect active Canvas/HUD/Level7Controls/StartMixingBtn");
  // Backed out past the zone's start, then driven in again: the button goes and comes back.
  Do(std::string("axis ") + kDriveJoystick + " Vertical -1 for 3");
  Do("wait 1.5");
  Do("expect inactive Canvas/HUD/Level7Controls/StartMixingBtn");
  Do("expect active Levels/Level7/MixerZone/Marking");
  Drive("MixerTruck", -14, 6, 1.5);
  Do("expect active Canvas/HUD/Level7Controls/StartMixingBtn");

  Transform& spin = GetRun().GetWorld().FindPath("Vehicles/MixerTruck/Drum/Spin")->GetTransform();
  const auto turned = [&] { return spin.LocalEulerAngles().z; };
  Do("wait 4");  // a pause in the zone: nothing turns, nothing ends
  EXPECT_FLOAT_EQ(turned(), 0);
  Do("expect inactive Canvas/GameCompleteScreen");
  Do("click Canvas/HUD/Level7Controls/StartMixingBtn");
  Do("wait 0.6");
  EXPECT_GT(turned(), 45) << "the drum turns once mixing starts";
  const std::string completed = "expect text " + kObjective + " \"Level Completed ...!!!\"";
  Do("wait 7.2");
  EXPECT_FALSE(Try(completed)) << "7.8 s after the button";
  Do("expect stored TotalCoins 0");
  Do("wait 0.4");
  Do(completed);
  ExpectCompleted(500, 9);  // the newest unlocked level: the next one opens
}

}  // namespace
}  // namespace gw
