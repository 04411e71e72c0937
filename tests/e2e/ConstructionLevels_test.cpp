// The later construction levels played through as a player plays them, from the level list,
// with the on-screen controls alone: the machines are driven with the driving joystick (`drive`
// works it toward a point, as a thumb would), their tools worked with the panel buttons and the
// arm and tipper joysticks, and real contacts set the sensors off. Nothing is moved by hand.
// Level 0's playthroughs are the scripts ConstructionLevel0.gw and ConstructionLevel0Fail.gw;
// here the crusher drills at every depth it can stop at in front of a rock.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Run.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Graphic.h"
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
  // Lowers the stick (negative raises it; it stops at its limits, 20 and 85, from 80 at rest).
  void Stick(float degrees) { Do(Hold("ExcavatorControl2", "Vertical", degrees)); }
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
  // The arm swings round ahead of the machine, or behind it (`viaBehind`).
  void CarryAcross(const std::string& carried, const std::string& laid, bool viaBehind = false) {
    const std::string sleeper = laid.substr(0, laid.rfind('/'));
    const float across = viaBehind ? -180 : 180;
    Swing(across);  // over the stands
    DipAndLift();
    Do("expect active Vehicles/Excavator/Arm/Boom/Stick/Hook/" + carried);
    ExpectGoal(sleeper);
    Swing(-across);  // over the sleepers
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
    // The rocks lie straight ahead; the blader drives up until its drum's edge meets the rock
    // (4.1 m ahead of it, the rock's solid core 0.6 m short of its middle).
    const float stops[] = {1.25f, 6.25f, 11.25f};
    for (int rock = 1; rock <= 3; ++rock) {
      SCOPED_TRACE(rock);
      if (rock > 1) {
        Do("click Canvas/HUD/VehicleControlButton");
        Do("expect active Canvas/HUD/BladerButton");
      }
      DriveTo("Blading", 9, stops[rock - 1], 0.3f);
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
      const std::string heap = "Vehicles/Dumper/Bin/Heap" + std::to_string(load);
      DipAndLift();
      Do("expect active Vehicles/Excavator/Arm/Boom/Stick/Hand/Gravel");
      ExpectGoal("Vehicles/Dumper/Bin");
      if (load == 3) {
        // Carried high over the bed and past it, with a pause there: nothing pours.
        Swing(-215);
        Do("wait 1");
        Do("expect inactive Vehicles/Excavator/Arm/Boom/Stick/Hand/Pour");
        Do("expect inactive " + heap);
        Swing(35);
      } else {
        Swing(-180);  // over the dumper's bed
      }
      Boom(25);
      // The last load's pour too shows its heap before the dumper takes over.
      Do("expect active Vehicles/Excavator/Arm/Boom/Stick/Hand/Pour");
      Do("wait 3.8");  // the gravel pours out
      Do("expect inactive Vehicles/Excavator/Arm/Boom/Stick/Hand/Gravel");
      Do("expect active " + heap);
      if (load == 4) break;
      ExpectGoal("Levels/Level2/GravelPile");
      Boom(-35);
      Swing(180);
    }
    // The dumper takes over with the four loads in its bed, and spreads the gravel over the six
    // patches, a heap on each.
    for (int heap = 1; heap <= 4; ++heap)
      Do("expect active Vehicles/Dumper/Bin/Heap" + std::to_string(heap));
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
  // Level 3's first task: the hook lays six rails; then the truck takes over with its load of
  // tracks.
  void LayLevelThreeRails() {
    ExpectGuidance("Move Tracks on the Target Point");
    Do("expect active Levels/Level3/AreaRailTwo");
    Do("expect inactive Levels/Level3/AreaRailsOne");
    LaySix("Levels/Level3/AreaRailTwo", "LooseRails", "LooseRail",
           "Levels/Level3/AreaRailTwo/Sleepers/Sleeper%d/Rail", "RailsDone");
    ExpectGuidance("Throw Tracks on the Target Point");
    Do("expect inactive Vehicles/Excavator");
    Do("expect inactive Canvas/HUD/ExcavatorControl1");
    Do("expect active Vehicles/Truck/Bed/Load");
    Do("expect active Levels/Level3/AreaRailsOne");
    Do("expect active Canvas/HUD/TruckLiftButton");
    Do("expect inactive Canvas/RandomCardScreen");
    ExpectGoal("Levels/Level3/AreaRailsOne/RailZone");
  }
  // Takes the tipper and raises the bed all the way: past 35 degrees the load slides off.
  void TipTheTracks() {
    Do("click Canvas/HUD/TruckLiftButton");
    Do("expect active Canvas/HUD/TruckLifterControl");
    Do("expect inactive Canvas/HUD/VehicleControlsObj");
    Do("axis Canvas/HUD/TruckLifterControl Vertical 1 for 1");
  }
  // Takes the gift card and checks the complete screen and the unlock.
  void ExpectComplete(int unlocked) {
    Do("expect active Canvas/RandomCardScreen");
    // A different card each level: any of them turns up the gift.
    Do("click Canvas/RandomCardScreen/Cards/Card" + std::to_string(1 + unlocked % 3));
    Do("click Canvas/RandomCardScreen/Done");
    Do("expect active Canvas/GameCompleteScreen");
    Do("expect stored UnlockedLevelsCount " + std::to_string(unlocked));
  }
};

// The crusher stopped anywhere its drill reaches into a rock (its tip 4.5 m ahead, in the
// rock's trigger box, which starts 0.8 m short of the rock's middle; the solid core at 0.6 m
// stops it) breaks the rock within a few seconds of drilling, every time: the drill's
// capsule no longer sweeps round, nor does the shaking rock walk out of it. Full throttle
// into a rock stops the crusher at it.
TEST_F(ConstructionLevels, LevelZeroTheDrillBreaksARockAtEveryDepthTheCrusherStopsAt) {
  OpenLevel(0);
  World& world = GetRun().GetWorld();
  Transform& crusher = world.FindPath("Vehicles/RockBreaker")->GetTransform();
  const Transform& drill = world.FindPath("Vehicles/RockBreaker/drill")->GetTransform();
  GameObject* bar = world.FindPath("Canvas/HUD/ProgressCue/Bar");
  const Image* fill = world.FindPath("Canvas/HUD/ProgressCue/Bar/Fill")->GetComponent<Image>();
  AudioSource* sound = world.Find("Driller")->GetComponent<AudioSource>();
  constexpr float kTipReach = 4.5f, kToTrigger = 0.8f, kToCore = 0.6f;
  struct Stop {
    float depth;  // where the drive aims the tip, inside the rock's box; 0: full throttle
  };
  const Stop stops[] = {{0}, {0.04f}, {0.1f}, {0.16f}};
  for (int rock = 1; rock <= 4; ++rock) {
    SCOPED_TRACE(rock);
    const std::string path = "Levels/Level0/MediumRocks/Rock" + std::to_string(rock);
    const float rockZ = 1.0f + 5.0f * static_cast<float>(rock);
    const float depth = stops[rock - 1].depth;
    if (depth == 0) {
      Do("axis Canvas/HUD/VehicleControlsObj Vertical 1 for 6");  // once off the site edge
      Do("expect inactive Canvas/GameFailScreen");
    } else {
      char line[160];
      std::snprintf(line, sizeof line,
                    "drive Vehicles/RockBreaker with Canvas/HUD/VehicleControlsObj to -15 %.3f "
                    "within 0.03 for 20",
                    rockZ - kToTrigger - kTipReach + depth + 0.02f);
      Do(line);
    }
    const float reached = crusher.Position().z + kTipReach - (rockZ - kToTrigger);
    EXPECT_GT(reached, 0.0f) << "the tip is in the rock's box";
    EXPECT_LE(reached, kToTrigger - kToCore + 0.02f) << "the core stops the crusher";
    Do("click Canvas/HUD/CrusherButton");
    Do("click Canvas/HUD/CrushControl/DrillOn");
    Do("wait 1.5");
    Do("expect active " + path);
    EXPECT_TRUE(bar->ActiveSelf()) << "the cue shows the drilling";
    EXPECT_NEAR(fill->fillAmount, 0.5f, 0.05f);
    EXPECT_GT(glm::dot(drill.Forward(), crusher.Forward()), 0.999f)
        << "the drill points ahead and turns about that axis";
    Do("wait 2");
    Do("expect inactive " + path);
    if (rock < 4) {
      Do("click Canvas/HUD/CrushControl/DrillOff");
      Do("click Canvas/HUD/VehicleControlButton");
    }
  }
  // The crusher, its drill still turning, is handed over: its sound stops with it.
  Do("expect active Character");
  Do("frames 1");
  EXPECT_FALSE(bar->ActiveSelf());
  EXPECT_FALSE(sound->IsPlaying());
}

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
  const float stops[] = {1.25f, 6.25f};  // two of the three rocks
  for (int rock = 1; rock <= 2; ++rock) {
    SCOPED_TRACE(rock);
    if (rock > 1) Do("click Canvas/HUD/VehicleControlButton");
    DriveTo("Blading", 9, stops[rock - 1], 0.3f);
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
  LayLevelThreeRails();
  // Drive straight up over the rail zone (the tracks ride high above it) and stop past it.
  DriveTo("Truck", 3, 23);
  Do("expect inactive Levels/Level3/AreaRailsOne/LaidTracks/Track1");
  TipTheTracks();
  Do("wait 1");
  for (int track = 1; track <= 6; ++track)
    Do("expect active Levels/Level3/AreaRailsOne/LaidTracks/Track" + std::to_string(track));
  ExpectComplete(5);
  // The zone alone completes the task: long after, behind the complete screen, neither the
  // rail counter nor a second report has changed anything.
  Do("wait 300");
  Do("expect active Canvas/GameCompleteScreen");
  Do("expect inactive Canvas/GameFailScreen");
  Do("expect active Vehicles/Truck");
}

// Tracks tipped short of the rail zone lie outside it for good (the load slides once): the
// level is lost and says why. Restarted, it is won with the truck driven past the zone and
// backed up to it.
TEST_F(ConstructionLevels, LevelThreeTracksTippedShortOfTheZoneFailTheLevelThenARestartWins) {
  OpenLevel(3);
  LayLevelThreeRails();
  DriveTo("Truck", 3, 10);  // short of the zone (z 15.5 to 20.5)
  Do("click Canvas/HUD/TruckLiftButton");
  Do("axis Canvas/HUD/TruckLifterControl Vertical 1 for 0.4");  // half way up: nothing slides
  Do("wait 2");
  Do("expect active Vehicles/Truck/Bed/Load");
  Do("expect inactive Canvas/GameFailScreen");
  Do("axis Canvas/HUD/TruckLifterControl Vertical 1 for 0.6");  // on up: the load slides off
  Do("wait 1");
  Do("expect inactive Canvas/GameFailScreen");  // the tracks have only just come down
  Do("wait 1.5");
  Do("expect active Canvas/GameFailScreen");
  Do("expect text Canvas/GameFailScreen/Reason \"The rails fell outside the zone\"");
  Do("expect log \"rails outside the zone: 6\"");
  Do("expect inactive Canvas/RandomCardScreen");
  Do("expect inactive Levels/Level3/AreaRailsOne/LaidTracks/Track1");
  ExpectGoal("");
  Do("expect stored UnlockedLevelsCount 4");

  Do("click Canvas/GameFailScreen/Restart");
  Do("wait 4");
  Do("expect scene Gameplay");
  Do("expect inactive Canvas/GameFailScreen");
  LayLevelThreeRails();
  // On over the zone and well past it, then back to it in reverse.
  DriveTo("Truck", 3, 30);
  Do("axis Canvas/HUD/VehicleControlsObj Vertical -0.6 for 2.5");
  DriveTo("Truck", 3, 24, 1.5f);
  TipTheTracks();
  Do("wait 1");
  for (int track = 1; track <= 6; ++track)
    Do("expect active Levels/Level3/AreaRailsOne/LaidTracks/Track" + std::to_string(track));
  Do("expect inactive Canvas/GameFailScreen");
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

// A piece on the hook is laid only when it is set down: raised (the boom against its top stop,
// the stick at rest or down at its lower stop), the hook takes nothing from a stand, lays
// nothing on a sleeper and finishes nothing in the zone, however long it stays over them.
TEST_F(ConstructionLevels, LevelFourARaisedHookLaysNothingAndFinishesNothing) {
  OpenLevel(4);
  const std::string hook = "Vehicles/Excavator/Arm/Boom/Stick/Hook/";
  ParkExcavatorAt(6);
  Swing(90);  // from ahead over the first stand
  Do("wait 0.5");
  Do("expect inactive " + hook + "LooseRail1");
  DipAndLift();
  Do("expect active " + hook + "LooseRail1");
  Swing(-180);  // the rail over its empty sleeper, raised
  Do("wait 1");
  Do("expect inactive Levels/Level4/Sleepers/Sleeper1/Rail");
  Stick(10);   // the stick down against its lower stop: the lowest a raised hook hangs
  Swing(-40);  // on past the sleeper and back over it
  Swing(40);
  Do("expect inactive Levels/Level4/Sleepers/Sleeper1/Rail");
  Do("expect active " + hook + "LooseRail1");
  ExpectGoal("Levels/Level4/Sleepers/Sleeper1");
  DipAndLift();  // set down
  Do("expect active Levels/Level4/Sleepers/Sleeper1/Rail");
  // Over the next stand with the stick still down, raised: the rail stays on it.
  DriveExcavator();
  ParkExcavatorAt(11);
  Swing(180);
  Do("wait 0.5");
  Do("expect inactive " + hook + "LooseRail2");
  Swing(-180);
  Stick(-10);  // back to rest (80) for the others, round behind the machine every other one
  Do("wait 0.2");
  const float zs[] = {11, 16, 21, 26, 31};
  for (int piece = 2; piece <= 6; ++piece) {
    SCOPED_TRACE(piece);
    if (piece > 2) ParkExcavatorAt(zs[piece - 2]);
    CarryAcross("LooseRail" + std::to_string(piece),
                "Levels/Level4/Sleepers/Sleeper" + std::to_string(piece) + "/Rail", piece % 2 == 1);
    DriveExcavator();
  }
  ExpectGoal("Levels/Level4/RailsDone");
  // Six rails laid: the raised hook, the stick down at its stop again, is driven through the
  // zone and past it, then brought back in reverse and set down there.
  Do("click Canvas/HUD/ExcavatorControlButton");
  Stick(10);
  DriveExcavator();
  DriveTo("Excavator", kTrackLineX, 42, 0.5f);
  Do("wait 1");
  Do("expect inactive Canvas/RandomCardScreen");
  ExpectGoal("Levels/Level4/RailsDone");
  Do("axis Canvas/HUD/VehicleControlsObj Vertical -0.5 for 2");
  Do("wait 1");
  Do("expect inactive Canvas/RandomCardScreen");
  ParkExcavatorAt(38);
  Do("expect inactive Canvas/RandomCardScreen");
  Boom(25);
  Do("wait 0.2");
  ExpectComplete(6);
}

TEST_F(ConstructionLevels, LevelFiveHookSetsSixMiddlePatchesThenReachesTheZone) {
  OpenLevel(5);
  ExpectGuidance("Set Middle Rail Patches in the Area");
  Do("expect active Vehicles/Excavator/Arm/Boom/Stick/Hook");
  LaySix("Levels/Level5", "LoosePatches", "LoosePatch", "Levels/Level5/Sleepers/Sleeper%d/Patch",
         "PatchesDone");
  ExpectComplete(7);
  // The last level built: Next goes back to the list, not to a level that does not exist.
  Do("click Canvas/GameCompleteScreen/Next");
  Do("expect stored SelectedLevel 5");
  Do("expect log \"Level 6 is not in this scene yet; back to the level list\"");
  Do("wait 3");
  Do("expect scene LevelSelection");
}

}  // namespace
}  // namespace gw
