// Road-site level 8 played through as a player plays it, reached through the menus: the engine
// button, the crane's joystick (its "Horizontal" turns the jib, its "Vertical" raises and lowers
// the hook) and the Pick Log and Drop Log buttons; the hook block's volume really meets the
// pile's and the house's. The crane starts with its jib ahead (north): the pile lies a quarter
// turn right, the house a quarter turn left, at 30 degrees a second with the stick held over.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/GameFixture.h"

namespace gw {
namespace {

constexpr const char* kStick = "Canvas/HUD/Level8Controls/CraneJoystick";
constexpr const char* kPile = "Levels/Level8/LogPile/";
constexpr const char* kHouse = "Levels/Level8/House/";
constexpr const char* kHookLog = "Vehicles/Crane/CraneBase/Hook/HookBlock/HookLog";

class RoadSiteCrane : public GameFixture {
 protected:
  void Play() {
    OpenLevel(Mode::RoadConstruction, 8);
    Do("expect active Levels/Level8");
    Do("expect active Vehicles/Crane");
    Do("expect active Canvas/HUD/Level8Controls");
    Do("expect active Canvas/HUD/VehicleControlsObj");  // it can drive as well
    Do("click Canvas/HUD/StartEngineBtn");
    Do("wait 0.5");
  }
  // Holds the crane's stick over for `seconds`: degrees = 30 a second (right positive).
  void Turn(float seconds, bool right) { Hold("Horizontal", right ? 1 : -1, seconds); }
  // Down pays the rope out (3 m a second) until it stops, the block above the ground.
  void Lower(float seconds) { Hold("Vertical", -1, seconds); }
  void Raise() { Hold("Vertical", 1, 2); }
  void Hold(const char* axis, float value, float seconds) {
    char line[160];
    std::snprintf(line, sizeof line, "axis %s %s %g for %g", kStick, axis, value, seconds);
    Do(line);
  }
  void Pick() {
    Do(std::string("expect active ") + kPile + "PickLogHelp");
    Do("click Canvas/HUD/Level8Controls/PickLogBtn");
    Do(std::string("expect active ") + kHookLog);
    Do(std::string("expect inactive ") + kPile + "PickLogHelp");
  }
  void Drop(const char* course) {
    Do(std::string("expect active ") + kHouse + "DropLogHelp");
    Do("click Canvas/HUD/Level8Controls/DropLogBtn");
    Do(std::string("expect inactive ") + kHookLog);
    Do(std::string("expect active ") + kHouse + course);
  }
  // "Level Completed ...!!!" and its coins at once, the complete screen 3 s later.
  void ExpectCompleted() {
    Do("expect text Canvas/HUD/ObjectiveScreen/ObjectiveText \"Level Completed ...!!!\"");
    Do("expect inactive Canvas/GameCompleteScreen");
    Do("wait 3.5");
    Do("expect active Canvas/GameCompleteScreen");
    Do("expect inactive Canvas/GameFailScreen");
    Do("expect stored TotalCoins 500");
    Do("expect stored UnlockedLevelsCount 10");
  }
};

TEST_F(RoadSiteCrane, TwoLogsTurnedRightToThePileAndLeftOverTheCabToTheHouseFinishIt) {
  Play();
  Turn(3, true);  // to the pile
  Lower(2);
  Pick();
  Do(std::string("expect inactive ") + kPile + "Log1");
  Do(std::string("expect active ") + kPile + "Log2");
  Raise();
  Turn(6, false);  // back over the cab, through north, to the house
  Lower(0.8);
  Drop("LaidNorth");
  Do(std::string("expect inactive ") + kHouse + "LaidSouth");
  Do("expect inactive Canvas/GameCompleteScreen");
  Raise();
  Turn(6, true);  // over the cab again, to the pile
  Lower(2);
  Pick();
  Raise();
  Turn(6, false);
  Lower(0.8);
  Drop("LaidSouth");
  Do(std::string("expect active ") + kHouse + "LaidSouth/Roof");  // the house is whole
  Do("click Canvas/HUD/Level8Controls/DropLogBtn");               // again: done once, paid once
  ExpectCompleted();
}

TEST_F(RoadSiteCrane, TurnedTheOtherWayRoundWithALogDroppedPastTheHouseFirstItIsFinishedToo) {
  Play();
  Turn(9, false);  // three quarters left, over the house and behind the truck, to the pile
  Lower(2);
  Pick();
  Raise();
  Do("wait 2");
  Turn(7, false);  // past north again and on past the house
  Lower(0.8);
  Do("click Canvas/HUD/Level8Controls/DropLogBtn");  // over the bare ground: nothing laid
  Do(std::string("expect active ") + kHookLog);
  Do(std::string("expect inactive ") + kHouse + "LaidNorth");
  Raise();
  Turn(1, true);  // back over the house
  Lower(0.8);
  Drop("LaidNorth");
  Raise();
  Turn(6, true);  // over the cab, to the pile
  Lower(2);
  Pick();
  Raise();
  Turn(6, true);  // on round behind the truck, to the house
  Lower(0.8);
  Drop("LaidSouth");
  ExpectCompleted();
  Do("click Canvas/GameCompleteScreen/Next");  // on to the site's last level
  Do("wait 3");
  Do("expect scene Gameplay");
  Do("expect active Levels/Level9");
}

}  // namespace
}  // namespace gw
