// The later construction levels played through as a player plays them, from the level list,
// with the on-screen controls alone: the machines are driven with the driving joystick (`drive`
// works it toward a point, as a thumb would), their tools worked with the panel buttons and the
// arm and tipper joysticks, and real contacts set the sensors off. Nothing is moved by hand.
// Level 0's playthroughs are the scripts ConstructionLevel0.gw and ConstructionLevel0Fail.gw.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Run.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "game/app/PrefsKeys.h"
#include "game/construction/TaskGoals.h"
#include "game/machines/TruckTipper.h"
#include "support/GameFixture.h"

namespace gw {
namespace {

class ConstructionLevels : public GameFixture {
 protected:
  // Opens level `level` (zero-based) of the construction list through the menus, in a saved
  // game where the levels before it are done.
  void OpenLevel(int level) {
    GameFixture::OpenLevel(Mode::Construction, level);
    Do("expect active Levels/Level" + std::to_string(level));
  }
  // Drives `machine` with the driving joystick until it rests within `within` of (x, z).
  void DriveTo(const std::string& machine, float x, float z, float within = 1) {
    char line[160];
    std::snprintf(line, sizeof line,
                  "drive Vehicles/%s with Canvas/HUD/VehicleControlsObj to %g %g within %g for 30",
                  machine.c_str(), x, z, within);
    Do(line);
  }
  // The goal the arrow marks now is the object at `path` ("" for none).
  void ExpectGoal(const std::string& path) {
    GameObject* arrow = GetRun().GetWorld().Find("GoalArrow");
    ASSERT_NE(arrow, nullptr);
    const TaskGoal* goal = arrow->GetComponent<TaskGoals>()->Current();
    const GameObject* marked = goal ? goal->target.Get() : nullptr;
    const GameObject* wanted = path.empty() ? nullptr : GetRun().GetWorld().FindPath(path);
    if (!path.empty()) {
      ASSERT_NE(wanted, nullptr) << path;
    }
    EXPECT_EQ(marked, wanted) << "marked " << (marked ? marked->Name() : "nothing") << ", wanted "
                              << (path.empty() ? "nothing" : path);
  }
  void ExpectGuidance(const std::string& line) {
    Do("expect text Canvas/HUD/LevelInfoTextObj/LevelInfoText \"" + line + "\"");
  }
  // The arm joysticks turn each joint one degree per physics step at full deflection.
  static constexpr float kDegreesPerSecond = 50;
  // The hook levels' track line: the excavator drives north up it from where it stands, with
  // the sleepers to its west and the stands with the pieces to its east.
  static constexpr float kTrackLineX = 20.4f;
  static std::string Hold(const char* panel, const char* axis, float degrees) {
    char line[128];
    std::snprintf(line, sizeof line, "axis Canvas/HUD/%s %s %d for %.2f", panel, axis,
                  degrees < 0 ? -1 : 1, std::abs(degrees) / kDegreesPerSecond);
    return line;
  }
  // Swings the upper structure; positive turns the arm clockwise seen from above.
  void Swing(float degrees) { Do(Hold("ExcavatorControl1", "Horizontal", degrees)); }
  // Lowers the boom (negative raises it; it stops at its upper limit).
  void Boom(float degrees) { Do(Hold("ExcavatorControl1", "Vertical", degrees)); }
  // Dips the bucket or hook into what lies below it and lifts it clear again.
  void DipAndLift() {
    Boom(25);
    Boom(-35);
  }
  // Drives the excavator up the track line (x = 20.4, heading north) to `z`, and takes the arm.
  void ParkExcavatorAt(float z) {
    DriveTo("Excavator", kTrackLineX, z, 0.5f);
    Do("click Canvas/HUD/ExcavatorControlButton");
    Do("expect active Canvas/HUD/ExcavatorControl1");
    Do("expect active Canvas/HUD/ExcavatorControl2");  // the stick's, with the hook fitted too
    Do("expect inactive Canvas/HUD/ExcavatorControlHook");
  }
  // Back to driving with the arm where it is.
  void DriveExcavator() {
    Do("click Canvas/HUD/VehicleControlButton");
    Do("expect inactive Canvas/HUD/ExcavatorControl1");
    Do("expect active Canvas/HUD/ExcavatorControlButton");
  }
  // One rail (or patch) of the hook levels: with the arm over the sleepers (west of the line),
  // swing across to the stand (east), hook the piece, swing back and lay it on the sleeper.
  // The arrow marks the piece on its stand, then (once on the hook) the sleeper it goes on.
  void CarryAcross(const std::string& carried, const std::string& laid) {
    const std::string sleeper = laid.substr(0, laid.rfind('/'));
    Swing(180);  // over the stands
    DipAndLift();
    Do("expect active Vehicles/Excavator/Arm/Boom/Stick/Hook/" + carried);
    ExpectGoal(sleeper);
    Swing(-180);  // over the sleepers
    DipAndLift();
    Do("expect active " + laid);
    Do("wait 0.2");
  }
  // Lays the six pieces of a hook level, each from its stand to its sleeper, driving up the
  // line from one pair to the next.
  // `level` is the content root holding the stands (`stands`) and the completion zone (`zone`);
  // the arrow leads from each piece to its sleeper and, at the end, to the zone.
  void LaySix(const std::string& level, const std::string& stands, const std::string& carriedPrefix,
              const std::string& laidFormat, const std::string& zone) {
    const float zs[] = {6, 11, 16, 21, 26, 31};
    for (int piece = 1; piece <= 6; ++piece) {
      SCOPED_TRACE(piece);
      ParkExcavatorAt(zs[piece - 1]);
      if (piece == 1) Swing(-90);  // from ahead to over the sleepers
      char laid[160];
      std::snprintf(laid, sizeof laid, laidFormat.c_str(), piece);
      const std::string carried = carriedPrefix + std::to_string(piece);
      ExpectGoal(level + "/" + stands + "/" + carried);
      CarryAcross(carried, laid);
      DriveExcavator();
    }
    Do("expect inactive Canvas/RandomCardScreen");
    ExpectGoal(level + "/" + zone);
    // On to the completion zone past the last sleeper; the hook goes down into it.
    ParkExcavatorAt(38);
    Boom(25);
    Do("wait 0.2");
  }
  // Restarts the level from its pause screen and waits until it is open again.
  void Restart(int level) {
    Do("click Canvas/HUD/PauseButton");
    Do("click Canvas/PauseScreen/Restart");
    Do("wait 4");
    Do("expect scene Gameplay");
    Do("expect active Levels/Level" + std::to_string(level));
  }
  // Level 1 from its start: the blader cuts the three rocks, then the roller passes the markers.
  void PlayLevelOne() {
    ExpectGuidance("Use Blader to Destroy Medium Sized Rocks");
    Do("expect active Canvas/HUD/BladerButton");
    Do("expect inactive Levels/RoughArea");
    ExpectGoal("Levels/Level1/Rock1");
    // The rocks lie straight ahead; the drum reaches 2.5 m ahead of the blader.
    const float stops[] = {3.5f, 8.5f, 13.5f};
    for (int rock = 1; rock <= 3; ++rock) {
      SCOPED_TRACE(rock);
      if (rock > 1) {
        Do("click Canvas/HUD/VehicleControlButton");
        Do("expect active Canvas/HUD/BladerButton");
      }
      DriveTo("Blading", 9, stops[rock - 1]);
      Do("click Canvas/HUD/BladerButton");
      Do("expect active Canvas/HUD/BladeerControl");
      Do("expect inactive Canvas/HUD/VehicleControlsObj");
      if (rock == 1) Do("click Canvas/HUD/BladeerControl/DrumOn");
      Do("wait 5");
      Do("expect inactive Levels/Level1/Rock" + std::to_string(rock));
      if (rock < 3) ExpectGoal("Levels/Level1/Rock" + std::to_string(rock + 1));
    }
    // The blader is gone; the roller and its markers take over.
    Do("expect inactive Vehicles/Blading");
    Do("expect active Levels/RoughArea");
    Do("expect inactive Canvas/HUD/BladerButton");
    Do("expect active Canvas/HUD/VehicleControlsObj");
    ExpectGuidance("Use Road Roller to Level the Area");
    ExpectGoal("Levels/RoughArea/Marker1");
    DriveTo("RoadRoller", -3, 14, 1.5f);  // over the markers straight ahead, to the last one
    Do("expect inactive Levels/RoughArea/Marker3");
    Do("wait 1");
    ExpectComplete(3);
    ExpectGoal("");
  }
  // Level 2's first two tasks: the bucket fills the dumper, which spreads the gravel.
  void FillAndSpreadLevelTwo() {
    ExpectGuidance("Fill the Dumper with Gravel");
    Do("expect active Vehicles/Excavator/Arm/Boom/Stick/Hand");
    Do("expect inactive Vehicles/Excavator/Arm/Boom/Stick/Hook");
    Do("expect inactive Levels/Level2/Patches");
    ExpectGoal("Levels/Level2/GravelPile");
    // The excavator stands between the dumper and the pile: the bucket swings between the two.
    Do("click Canvas/HUD/ExcavatorControlButton");
    Do("expect active Canvas/HUD/ExcavatorControl2");
    Do("expect inactive Canvas/HUD/ExcavatorControlHook");
    Swing(90);  // over the pile
    for (int load = 1; load <= 4; ++load) {
      SCOPED_TRACE(load);
      DipAndLift();
      Do("expect active Vehicles/Excavator/Arm/Boom/Stick/Hand/Gravel");
      ExpectGoal("Vehicles/Dumper/Bin");
      Swing(-180);  // over the dumper's bed
      Boom(25);
      if (load == 4) break;  // the fourth load hands over to the dumper at once
      Do("wait 3.8");        // the gravel pours out
      Do("expect inactive Vehicles/Excavator/Arm/Boom/Stick/Hand/Gravel");
      Do("expect active Vehicles/Dumper/Bin/Heap" + std::to_string(load));
      ExpectGoal("Levels/Level2/GravelPile");
      Boom(-35);
      Swing(180);
    }
    // The dumper takes over and spreads the gravel over the six patches, a heap on each.
    ExpectGuidance("Use Dumper to throw Gravel in the area");
    Do("expect inactive Vehicles/Excavator");
    Do("expect inactive Canvas/HUD/ExcavatorControl1");
    Do("expect inactive Canvas/HUD/ExcavatorControlButton");
    Do("expect active Vehicles/Dumper");
    Do("expect active Levels/Level2/Patches");
    ExpectGoal("Levels/Level2/Patches/Patch1");
    // Three patches on, the arrow has moved past the ones that took their gravel.
    Do("axis Canvas/HUD/VehicleControlsObj Vertical 1 for 3.5");
    ExpectGoal("Levels/Level2/Patches/Patch5");
    // Straight on over the patches ahead into the zone (which takes the dumper away at once).
    Do("axis Canvas/HUD/VehicleControlsObj Vertical 1 for 2.5");
    Do("expect inactive Vehicles/Dumper/Bin/Heap6");
  }
  // Level 2's last task: the roller passes the markers.
  void RollLevelTwo() {
    // Then only the road roller is left, for the markers.
    ExpectGuidance("Use Road Roller to Level the Ground");
    Do("expect inactive Vehicles/Dumper");
    Do("expect active Vehicles/RoadRoller");
    Do("expect active Levels/RoughArea");
    // The joystick held past the dumper's hand-over has rolled the roller over the first one.
    Do("expect inactive Levels/RoughArea/Marker1");
    ExpectGoal("Levels/RoughArea/Marker2");
    DriveTo("RoadRoller", -3, 14, 1.5f);
    Do("wait 1");
    ExpectComplete(4);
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
  PlayLevelOne();
}

TEST_F(ConstructionLevels, LevelTwoBucketFillsTheDumperWhichSpreadsThenTheRollerLevels) {
  OpenLevel(2);
  FillAndSpreadLevelTwo();
  RollLevelTwo();
}

// A Restart part-way through a task replays the level from its start: what the sensors counted
// before it (rocks cut, markers passed) does not count for the replay.
TEST_F(ConstructionLevels, RestartMidTaskReplaysLevelOneToItsEnd) {
  OpenLevel(1);
  const float stops[] = {3.5f, 8.5f};  // two of the three rocks
  for (int rock = 1; rock <= 2; ++rock) {
    SCOPED_TRACE(rock);
    if (rock > 1) Do("click Canvas/HUD/VehicleControlButton");
    DriveTo("Blading", 9, stops[rock - 1]);
    Do("click Canvas/HUD/BladerButton");
    if (rock == 1) Do("click Canvas/HUD/BladeerControl/DrumOn");
    Do("wait 5");
    Do("expect inactive Levels/Level1/Rock" + std::to_string(rock));
  }
  Restart(1);
  PlayLevelOne();
}

TEST_F(ConstructionLevels, RestartMidTaskReplaysLevelTwoToItsEnd) {
  OpenLevel(2);
  FillAndSpreadLevelTwo();
  DriveTo("RoadRoller", -3, 10, 1.5f);  // over the first two markers only
  Do("expect inactive Levels/RoughArea/Marker2");
  Do("expect active Levels/RoughArea/Marker3");
  Restart(2);
  FillAndSpreadLevelTwo();
  RollLevelTwo();
}

TEST_F(ConstructionLevels, LevelThreeHookLaysSixRailsThenTheTruckTipsSixTracks) {
  OpenLevel(3);
  ExpectGuidance("Move Tracks on the Target Point");
  Do("expect active Levels/Level3/AreaRailTwo");
  Do("expect inactive Levels/Level3/AreaRailsOne");
  LaySix("Levels/Level3/AreaRailTwo", "LooseRails", "LooseRail",
         "Levels/Level3/AreaRailTwo/Sleepers/Sleeper%d/Rail", "RailsDone");
  // The truck takes over with its load of tracks.
  ExpectGuidance("Throw Tracks on the Target Point");
  Do("expect inactive Vehicles/Excavator");
  Do("expect inactive Canvas/HUD/ExcavatorControl1");
  Do("expect active Vehicles/Truck/Bed/Load");
  Do("expect active Levels/Level3/AreaRailsOne");
  Do("expect active Canvas/HUD/TruckLiftButton");
  Do("expect inactive Canvas/RandomCardScreen");
  ExpectGoal("Levels/Level3/AreaRailsOne/RailZone");
  // Drive straight up over the rail zone (the tracks ride high above it) and stop past it.
  DriveTo("Truck", 3, 23);
  Do("expect inactive Levels/Level3/AreaRailsOne/LaidTracks/Track1");
  Do("click Canvas/HUD/TruckLiftButton");
  Do("expect active Canvas/HUD/TruckLifterControl");
  Do("expect inactive Canvas/HUD/VehicleControlsObj");
  Do("axis Canvas/HUD/TruckLifterControl Vertical 1 for 1");  // raise the bed: the load slides
  Do("wait 1");
  for (int track = 1; track <= 6; ++track)
    Do("expect active Levels/Level3/AreaRailsOne/LaidTracks/Track" + std::to_string(track));
  ExpectComplete(5);
}

// The tipper's stick held up while its panel is closed: the truck drives there with its bed
// down (a hidden joystick reads nothing), and the bed rises only once the panel opens.
TEST_F(ConstructionLevels, LevelThreeTipperHeldWhileItsPanelIsClosedWaitsForThePanel) {
  OpenLevel(3);
  LaySix("Levels/Level3/AreaRailTwo", "LooseRails", "LooseRail",
         "Levels/Level3/AreaRailTwo/Sleepers/Sleeper%d/Rail", "RailsDone");
  ExpectGuidance("Throw Tracks on the Target Point");
  Do("expect inactive Canvas/HUD/TruckLifterControl");
  Do("hold Canvas/HUD/TruckLifterControl Vertical 1");
  // Up to the rail zone and past it, a pause on the way: the load rides on the flat bed.
  DriveTo("Truck", 3, 15);
  Do("wait 1");
  DriveTo("Truck", 3, 23);
  Do("expect active Vehicles/Truck/Bed/Load");
  Do("expect inactive Levels/Level3/AreaRailsOne/LaidTracks/Track1");
  GameObject* bed = GetRun().GetWorld().FindPath("Vehicles/Truck/Bed");
  ASSERT_TRUE(bed && bed->GetComponent<TruckTipper>());
  EXPECT_EQ(bed->GetComponent<TruckTipper>()->Tilt(), 0.0f) << "the bed is down";
  // The panel opens with the stick still held: now the bed rises and the tracks slide off.
  Do("click Canvas/HUD/TruckLiftButton");
  Do("expect active Canvas/HUD/TruckLifterControl");
  Do("wait 1");
  Do("hold Canvas/HUD/TruckLifterControl Vertical 0");
  Do("wait 1");
  for (int track = 1; track <= 6; ++track)
    Do("expect active Levels/Level3/AreaRailsOne/LaidTracks/Track" + std::to_string(track));
  ExpectComplete(5);
}

TEST_F(ConstructionLevels, LevelFourHookLaysSixSideRailsThenReachesTheZone) {
  OpenLevel(4);
  ExpectGuidance("Set Side Railing in the Area");
  Do("expect active Vehicles/Excavator/Arm/Boom/Stick/Hook");
  Do("expect inactive Vehicles/Excavator/Arm/Boom/Stick/Hand");
  Do("expect inactive Vehicles/Truck");
  LaySix("Levels/Level4", "LooseRails", "LooseRail", "Levels/Level4/Sleepers/Sleeper%d/Rail",
         "RailsDone");
  ExpectComplete(6);
}

TEST_F(ConstructionLevels, LevelFiveHookSetsSixMiddlePatchesThenReachesTheZone) {
  OpenLevel(5);
  ExpectGuidance("Set Middle Rail Patches in the Area");
  Do("expect active Vehicles/Excavator/Arm/Boom/Stick/Hook");
  LaySix("Levels/Level5", "LoosePatches", "LoosePatch", "Levels/Level5/Sleepers/Sleeper%d/Patch",
         "PatchesDone");
  ExpectComplete(7);
}

}  // namespace
}  // namespace gw
