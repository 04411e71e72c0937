// The road site's hook levels played through as a player plays them, reached through the
// menus: the engine button, the driving joystick onto the work pad, the Arm button, then the
// arm's joystick (swing and boom) and the drop buttons, with waits; the hook's pick-ups and the
// zones are real contacts. Level 4 lays its pipes in two orders (one with a pause), level 5
// carries a pillar over the footing and out again before setting it, level 6 carries the box
// past its ghost and back. The two placing levels end on the complete screen unpaid; the
// trench box pays the level's 500 coins first.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "support/GameFixture.h"

namespace gw {
namespace {

class RoadSiteHook : public GameFixture {
 protected:
  // Opens the level through the menus, starts the engine, drives onto the pad and takes the
  // arm.
  void StartOnPad(int level, const std::vector<Waypoint>& road) {
    level_ = level;
    OpenLevel(Mode::RoadConstruction, level);
    Do("expect active Levels/Level" + std::to_string(level));
    Do("expect active Vehicles/HookExcavator");
    Do("expect inactive Vehicles/HookExcavator/Arm/Boom/Stick/Hand");
    Do("expect active Vehicles/HookExcavator/Arm/Boom/Stick/Hook");
    Do("expect active " + Controls());
    Do("click Canvas/HUD/StartEngineBtn");
    Do("wait 0.5");
    DriveThrough("HookExcavator", road);
    Do("expect inactive Canvas/HUD/HookControl1");  // the arm stays put while driving
    Do("click " + Controls() + "/ExcavatorControlButton");
    Do("expect inactive Canvas/HUD/VehicleControlsObj");
    Do("expect active Canvas/HUD/HookControl1");
    Do("expect active Canvas/HUD/HookControl2");
    Do("expect active " + Controls() + "/VehicleControlButton");
  }
  std::string Controls() const { return "Canvas/HUD/Level" + std::to_string(level_) + "Controls"; }

  // Swings the arm to `degrees` from ahead (the machine's heading; positive to the right), as
  // a thumb holds the joystick over: a degree a physics step, less the step the hold starts in.
  void SwingTo(float degrees) {
    const float turn = degrees - arm_;
    if (std::abs(turn) < 0.5f) return;
    char line[120];
    std::snprintf(line, sizeof line, "axis Canvas/HUD/HookControl1 Horizontal %d for %.2f",
                  turn < 0 ? -1 : 1, (std::abs(turn) + 1) / 50);
    Do(line);
    arm_ = degrees;
  }
  void Lower(float seconds = 0.7f) {
    Do("axis Canvas/HUD/HookControl1 Vertical 1 for " + S(seconds));
  }
  void Raise(float seconds = 0.7f) {
    Do("axis Canvas/HUD/HookControl1 Vertical -1 for " + S(seconds));
  }
  // The hook lowered onto the load at `degrees` and raised with it.
  void TakeAt(float degrees, const std::string& load) {
    SwingTo(degrees);
    Lower();
    Do("expect active Vehicles/HookExcavator/Arm/Boom/Stick/Hook/" + load);
    Raise();
  }
  // The load carried high over the zone at `degrees` (not offered), lowered into it (for
  // `lower` seconds: until the button shows, the load still above the ground) and laid with
  // `button`.
  void LayAt(float degrees, const std::string& button, float lower) {
    SwingTo(degrees);
    Do("expect inactive " + Controls() + "/" + button);
    Lower(lower);
    Do("wait 0.2");
    Do("click " + Controls() + "/" + button);
    Do("expect inactive " + Controls() + "/" + button);
  }
  void ExpectText(const std::string& text) {
    Do("expect text Canvas/HUD/ObjectiveScreen/ObjectiveText \"" + text + "\"");
  }
  static std::string S(float seconds) {
    char s[32];
    std::snprintf(s, sizeof s, "%.2f", seconds);
    return s;
  }

  // Each pad lies straight ahead of the start, 14 m up the yard.
  const std::vector<Waypoint> kToPad4 = {{8, -10, 0.5f}};
  const std::vector<Waypoint> kToPad5 = {{9, -10, 0.5f}};
  const std::vector<Waypoint> kToPad6 = {{-7, -10, 0.5f}};

 private:
  int level_ = 0;
  float arm_ = 0;
};

// Level 4: the pipes from the stack ahead on the left into the trench ahead on the right; the
// middle one first, then the left and the right one. The third laid ends the level at once, on
// the complete screen, with nothing paid and level 5 unlocked.
TEST_F(RoadSiteHook, ThreePipesFromTheStackAreLaidInTheTrench) {
  StartOnPad(4, kToPad4);
  Do("expect inactive Levels/Level4/PlacedPipe1");
  const struct {
    float at;
    const char* pipe;
  } trips[] = {{-41.6f, "PipeMiddle"}, {-59, "PipeLeft"}, {-24.8f, "PipeRight"}};
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    TakeAt(trips[n - 1].at, trips[n - 1].pipe);
    ExpectText("Drop This Pipe To The Position Shown By Arrow.");
    LayAt(41.6f, "DropPipeBtn", 0.5f);
    Do("frames 2");
    Do("expect active Levels/Level4/PlacedPipe" + std::to_string(n));
    if (n < 3) {
      ExpectText("Pick The Pipe Again.");
      Do("expect inactive Canvas/GameCompleteScreen");
      Raise();
    }
  }
  ExpectText("Well Done !!!");
  Do("expect active Canvas/GameCompleteScreen");
  Do("expect inactive Canvas/GameFailScreen");
  Do("expect stored TotalCoins 0");  // the zone ends the level on the screens, unpaid
  Do("expect stored UnlockedLevelsCount 6");
}

// The other order, the right pipe first, with a pause on the way; Next from the complete
// screen opens level 5.
TEST_F(RoadSiteHook, ThePipesInAnotherOrderWithAPauseAndNextOpensTheFifthLevel) {
  StartOnPad(4, kToPad4);
  TakeAt(-24.8f, "PipeRight");
  LayAt(41.6f, "DropPipeBtn", 0.5f);
  Raise();
  Do("click Canvas/HUD/PauseButton");
  Do("expect active Canvas/PauseScreen");
  Do("wait 2");
  Do("click Canvas/PauseScreen/Resume");
  TakeAt(-59, "PipeLeft");
  LayAt(41.6f, "DropPipeBtn", 0.5f);
  Raise();
  TakeAt(-41.6f, "PipeMiddle");
  LayAt(41.6f, "DropPipeBtn", 0.5f);
  Do("frames 2");
  Do("expect active Levels/Level4/PlacedPipe3");
  Do("expect active Canvas/GameCompleteScreen");
  Do("expect stored UnlockedLevelsCount 6");
  // The black-out of the last drop blinks over the complete screen, for as long as in play.
  Do("expect active Canvas/BlackOut");
  Do("wait 0.5");
  Do("expect inactive Canvas/BlackOut");
  Do("click Canvas/GameCompleteScreen/Next");
  Do("wait 2.5");
  Do("expect scene Gameplay");
  Do("expect active Levels/Level5");
  Do("expect stored SelectedLevel 5");
}

// Level 5: the five pillars from the arc on the left onto the bridge footing ahead on the
// right. The second is carried low over the footing (its button offered) and on past it (the
// button gone) before it is brought back and set. Four ask for the next
// pillar; the fifth ends the level, unpaid, with level 6 unlocked.
TEST_F(RoadSiteHook, FivePillarsAreSetOnTheBridgeFootingOneCarriedPastItFirst) {
  StartOnPad(5, kToPad5);
  const struct {
    float at;
    const char* pillar;
  } trips[] = {{-18.3f, "PillarA"},
               {-44.4f, "PillarB"},
               {-71.1f, "PillarC"},
               {-98.9f, "PillarD"},
               {-127.9f, "PillarE"}};
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE(n);
    TakeAt(trips[n - 1].at, trips[n - 1].pillar);
    ExpectText("Drop This Pillar To The Position Shown By Arrow.");
    if (n == 2) {
      SwingTo(41.6f);
      Lower(0.2f);  // low over the footing
      Do("expect active Canvas/HUD/Level5Controls/DropPillarBtn");
      SwingTo(90);  // and on past it
      Do("expect inactive Canvas/HUD/Level5Controls/DropPillarBtn");
      Raise(0.2f);
    }
    LayAt(41.6f, "DropPillarBtn", 0.3f);
    Do("frames 2");
    Do("expect active Levels/Level5/PlacedPillar" + std::to_string(n));
    if (n < 5) {
      ExpectText("Pick The Pillar Again.");
      Raise();
    }
  }
  ExpectText("Well Done !!!");
  Do("expect active Canvas/GameCompleteScreen");
  Do("expect stored TotalCoins 0");
  Do("expect stored UnlockedLevelsCount 7");
}

// Level 6: the trench box ahead on the right onto its ghost over the trench on the left,
// carried high past the ghost and back first. The drop shows the box set in the trench and
// completes the level: 500 coins at once, the complete screen 3 s later.
TEST_F(RoadSiteHook, TheTrenchBoxIsLiftedPastItsGhostAndBackIntoTheTrench) {
  StartOnPad(6, kToPad6);
  Do("expect inactive Levels/Level6/GhostBox");
  Do("expect inactive Levels/Level6/LaidBox");
  TakeAt(41.6f, "TrenchBox");
  ExpectText("Move This Object To The Point.");
  Do("expect active Levels/Level6/GhostBox");
  SwingTo(-120);  // high over the ghost and on past it
  Do("expect inactive Canvas/HUD/Level6Controls/DropTrenchBoxBtn");
  Do("wait 0.5");
  LayAt(-84.8f, "DropTrenchBoxBtn", 0.6f);
  Do("expect inactive Vehicles/HookExcavator/Arm/Boom/Stick/Hook/TrenchBox");
  Do("expect inactive Levels/Level6/GhostBox");
  Do("expect active Levels/Level6/LaidBox");
  Do("frames 2");
  ExpectText("Level Completed ...!!!");
  Do("expect stored TotalCoins 500");
  Do("expect inactive Canvas/GameCompleteScreen");
  Do("wait 3.2");
  Do("expect active Canvas/GameCompleteScreen");
  Do("expect inactive Canvas/GameFailScreen");
  Do("expect stored UnlockedLevelsCount 8");
}

}  // namespace
}  // namespace gw
