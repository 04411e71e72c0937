// The later construction levels played through as a player would, from the level list: the
// machines are driven with the on-screen joystick (placed where a long drive would only cost
// time), their tools worked with the panel buttons, and real contacts set the sensors off.
// Level 0's playthroughs are the scripts ConstructionLevel0.gw and ConstructionLevel0Fail.gw.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Run.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "game/app/PrefsKeys.h"
#include "support/GameFixture.h"

namespace gw {
namespace {

class ConstructionLevels : public GameFixture {
 protected:
  // Opens level `level` (zero-based) from the list with the levels before it done.
  void OpenLevel(int level) {
    Start();
    GetGame().Store().SetInt(keys::UnlockedLevelsCount, level + 1);
    Do("wait 1.5");
    Do("click Canvas/StartButton");
    Do("wait 2.5");
    Do("expect scene LevelSelection");
    Do("click Canvas/LevelList/SimpleButtons/Level" + std::to_string(level + 1));
    Do("wait 2.5");
    Do("expect scene GamePlay");
    Do("wait 4");
    Do("expect scene Gameplay");
    Do("expect active Levels/Level" + std::to_string(level));
  }
  void ExpectGuidance(const std::string& line) {
    Do("expect text Canvas/HUD/LevelInfoTextObj/LevelInfoText \"" + line + "\"");
  }
  // Moves the excavator (heading +z) so that its hook hangs at `x`, `z`: the arm's reach
  // stood in for by a placement.
  void HookTo(float x, float z) { ArmTo("Hook", x, z); }
  void ArmTo(const char* part, float x, float z) {
    World& world = GetRun().GetWorld();
    GameObject* excavator = world.Find("Excavator");
    GameObject* hook = world.Find(part);
    ASSERT_TRUE(excavator && hook);
    const Vec3 offset = hook->GetTransform().Position() - excavator->GetTransform().Position();
    char line[96];
    std::snprintf(line, sizeof line, "place Vehicles/Excavator %.3f 0.75 %.3f 0", x - offset.x,
                  z - offset.z);
    Do(line);
    Do("wait 0.2");
  }
  // Takes the gift card and checks the complete screen and the unlock.
  void ExpectComplete(int unlocked) {
    Do("expect active Canvas/RandomCardScreen");
    Do("click Canvas/RandomCardScreen/Done");
    Do("expect active Canvas/GameCompleteScreen");
    Do("expect stored UnlockedLevelsCount " + std::to_string(unlocked));
  }
};

TEST_F(ConstructionLevels, LevelOneBladerCutsThreeRocksThenTheRollerLevelsTheArea) {
  OpenLevel(1);
  ExpectGuidance("Use Blader to Destroy Medium Sized Rocks");
  Do("expect active Canvas/HUD/BladerButton");
  Do("expect inactive Levels/RoughArea");
  const char* stops[] = {"3.5", "8.5", "13.5"};
  for (int rock = 1; rock <= 3; ++rock) {
    SCOPED_TRACE(rock);
    if (rock > 1) {
      Do("click Canvas/HUD/VehicleControlButton");
      Do("expect active Canvas/HUD/BladerButton");
    }
    Do("axis Canvas/HUD/VehicleControlsObj Vertical 1 for 0.5");
    Do(std::string("place Vehicles/Blading 9 0.75 ") + stops[rock - 1]);
    Do("click Canvas/HUD/BladerButton");
    Do("expect active Canvas/HUD/BladeerControl");
    Do("expect inactive Canvas/HUD/VehicleControlsObj");
    if (rock == 1) Do("click Canvas/HUD/BladeerControl/DrumOn");
    Do("wait 5");
    Do("expect inactive Levels/Level1/Rock" + std::to_string(rock));
  }
  // The blader is gone; the roller and its markers take over.
  Do("expect inactive Vehicles/Blading");
  Do("expect active Levels/RoughArea");
  Do("expect inactive Canvas/HUD/BladerButton");
  Do("expect active Canvas/HUD/VehicleControlsObj");
  ExpectGuidance("Use Road Roller to Level the Area");
  Do("axis Canvas/HUD/VehicleControlsObj Vertical 1 for 5");
  Do("expect inactive Levels/RoughArea/Marker3");
  Do("wait 1");
  ExpectComplete(3);
}

TEST_F(ConstructionLevels, LevelTwoBucketFillsTheDumperWhichSpreadsThenTheRollerLevels) {
  OpenLevel(2);
  ExpectGuidance("Fill the Dumper with Gravel");
  Do("expect active Vehicles/Excavator/Arm/Hand");
  Do("expect inactive Vehicles/Excavator/Arm/Hook");
  Do("axis Canvas/HUD/VehicleControlsObj Vertical 1 for 0.5");
  for (int load = 1; load <= 4; ++load) {
    SCOPED_TRACE(load);
    ArmTo("Hand", -9, 7.5);  // a scoop from the pile
    Do("expect active Vehicles/Excavator/Arm/Hand/Gravel");
    ArmTo("Hand", 15, -0.6);  // tipped over the dumper's bed
    Do("wait 3.8");
    if (load < 4) Do("expect inactive Vehicles/Excavator/Arm/Hand/Gravel");
  }
  // The dumper takes over and spreads the gravel over the six patches.
  ExpectGuidance("Use Dumper to throw Gravel in the area");
  Do("expect inactive Vehicles/Excavator");
  Do("expect active Vehicles/Dumper");
  Do("axis Canvas/HUD/VehicleControlsObj Vertical 1 for 6");
  // Then only the road roller is left, for the markers.
  ExpectGuidance("Use Road Roller to Level the Ground");
  Do("expect inactive Vehicles/Dumper");
  Do("expect active Vehicles/RoadRoller");
  Do("expect active Levels/RoughArea");
  Do("axis Canvas/HUD/VehicleControlsObj Vertical 1 for 5");
  Do("wait 1");
  ExpectComplete(4);
}

TEST_F(ConstructionLevels, LevelThreeHookLaysSixRailsThenTheTruckBringsSixTracks) {
  OpenLevel(3);
  ExpectGuidance("Move Tracks on the Target Point");
  Do("expect active Levels/Level3/AreaRailTwo");
  Do("expect inactive Levels/Level3/AreaRailsOne");
  Do("axis Canvas/HUD/VehicleControlsObj Vertical 1 for 0.5");
  const float xs[] = {-20, -15, -10, -5, 0, 5};
  for (int rail = 1; rail <= 6; ++rail) {
    SCOPED_TRACE(rail);
    HookTo(xs[rail - 1], -10);
    Do("expect active Vehicles/Excavator/Arm/Hook/LooseRail" + std::to_string(rail));
    HookTo(xs[rail - 1], 12);
    Do("expect active Levels/Level3/AreaRailTwo/Sleepers/Sleeper" + std::to_string(rail) +
       "/Rail");
    Do("wait 1");
  }
  HookTo(14, 12);
  // The truck takes over with its load of tracks.
  ExpectGuidance("Throw Tracks on the Target Point");
  Do("expect inactive Vehicles/Excavator");
  Do("expect active Vehicles/Truck/Load");
  Do("expect active Levels/Level3/AreaRailsOne");
  Do("expect active Canvas/HUD/TruckLiftButton");
  Do("expect inactive Canvas/RandomCardScreen");
  Do("click Canvas/HUD/TruckLiftButton");  // the tipper control, and back to driving
  Do("expect inactive Canvas/HUD/VehicleControlsObj");
  Do("click Canvas/HUD/VehicleControlButton");
  Do("expect active Canvas/HUD/VehicleControlsObj");
  Do("place Vehicles/Truck 3 0.75 12 0");
  Do("axis Canvas/HUD/VehicleControlsObj Vertical 1 for 3");
  for (int track = 1; track <= 6; ++track)
    Do("expect active Levels/Level3/AreaRailsOne/LaidTracks/Track" + std::to_string(track));
  ExpectComplete(5);
}

TEST_F(ConstructionLevels, LevelFourHookLaysSixSideRailsThenReachesTheZone) {
  OpenLevel(4);
  ExpectGuidance("Set Side Railing in the Area");
  Do("expect active Vehicles/Excavator/Arm/Hook");
  Do("expect inactive Vehicles/Excavator/Arm/Hand");
  Do("expect inactive Vehicles/Truck");
  Do("axis Canvas/HUD/VehicleControlsObj Vertical 1 for 0.5");
  const float xs[] = {-20, -15, -10, -5, 0, 5};
  for (int rail = 1; rail <= 6; ++rail) {
    SCOPED_TRACE(rail);
    const std::string sleeper = "Levels/Level4/Sleepers/Sleeper" + std::to_string(rail);
    HookTo(xs[rail - 1], -10);  // over the loose rail: it hangs on the hook
    Do("expect active Vehicles/Excavator/Arm/Hook/LooseRail" + std::to_string(rail));
    HookTo(xs[rail - 1], 12);  // over its sleeper: laid
    Do("expect active " + sleeper + "/Rail");
    Do("wait 1");
  }
  Do("expect inactive Canvas/RandomCardScreen");
  HookTo(14, 12);
  Do("wait 0.2");
  ExpectComplete(6);
}

TEST_F(ConstructionLevels, LevelFiveHookSetsSixMiddlePatchesThenReachesTheZone) {
  OpenLevel(5);
  ExpectGuidance("Set Middle Rail Patches in the Area");
  Do("expect active Vehicles/Excavator/Arm/Hook");
  Do("axis Canvas/HUD/VehicleControlsObj Vertical 1 for 0.5");
  const float xs[] = {-20, -15, -10, -5, 0, 5};
  for (int patch = 1; patch <= 6; ++patch) {
    SCOPED_TRACE(patch);
    HookTo(xs[patch - 1], -10);
    Do("expect active Vehicles/Excavator/Arm/Hook/LoosePatch" + std::to_string(patch));
    HookTo(xs[patch - 1], 12);
    Do("expect active Levels/Level5/Sleepers/Sleeper" + std::to_string(patch) + "/Patch");
    Do("wait 1");
  }
  Do("expect inactive Canvas/RandomCardScreen");
  HookTo(14, 12);
  ExpectComplete(7);
}

}  // namespace
}  // namespace gw
