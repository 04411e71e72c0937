// The road-site load jobs played through as a player plays them, reached through the menus:
// the engine button, the tool buttons, the joysticks held (`axis`, `drive`) and waits; the
// bucket, the blocks, the drop points and the truck's bed meet by real contacts. Each ends on
// the complete screen with the level's 500 coins and the unlock stored.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/GameFixture.h"

namespace gw {
namespace {

class RoadSiteLoads : public GameFixture {
 protected:
  // Opens road-site level `level` through the menus and starts the engine.
  void Play(int level, const std::string& vehicle) {
    PlayTaskLevel(Mode::RoadConstruction, level, vehicle);
  }
  void ExpectObjective(const std::string& text) {
    Do("expect text Canvas/HUD/ObjectiveScreen/ObjectiveText \"" + text + "\"");
  }
  // "Level Completed ...!!!" and its coins at once, the complete screen 3 s later.
  void ExpectCompleted(int coins, int unlocked) {
    ExpectObjective("Level Completed ...!!!");
    Do("wait 0.1");
    Do("expect stored TotalCoins " + std::to_string(coins));
    Do("expect inactive Canvas/GameCompleteScreen");
    Do("wait 3.2");
    Do("expect active Canvas/GameCompleteScreen");
    Do("expect inactive Canvas/GameFailScreen");
    Do("expect stored TotalCoins " + std::to_string(coins));
    Do("expect stored UnlockedLevelsCount " + std::to_string(unlocked));
  }
};

// Level 2: the loader drives into a waiting block with its bucket curled back, which takes the
// block and shows the next drop point's arrow; driven onto the spot and tipped there it drops
// the block, which stands placed there as the bucket empties; a tip short of the drop angle
// drops nothing. The first road takes the blocks out of their row's order and carries the
// second over its spot and past it, bringing it back after a pause; the second takes them in
// order, and the first of them is driven at with the bucket tipped, which takes nothing.
TEST_F(RoadSiteLoads, TheLoaderClosesTheNewRoadWithThreeBlocks) {
  struct Road {
    int order[3];
    int carriedPast;  // the load carried past its spot, or -1
    bool tippedFirst;
  };
  const Road roads[] = {{{3, 1, 2}, 1, false}, {{1, 2, 3}, -1, true}};
  const std::string bucket = "axis Canvas/HUD/Level2Controls/BucketJoystick Horizontal ";
  const std::string carried = "Vehicles/Loader/LiftArms/Bucket/Block";
  const float blockX[] = {-5, -1, 3};
  const float dropX[] = {-16.5f, -14, -11.5f};
  for (int r = 0; r < 2; ++r) {
    SCOPED_TRACE(r);
    const Road& road = roads[r];
    Play(2, "Loader");
    Do("expect active Canvas/HUD/Level2Controls/BucketJoystick");
    Do("expect active Canvas/HUD/VehicleControlsObj");
    Do("expect inactive Canvas/HUD/ExcavatorControl2");
    if (road.tippedFirst) {
      Do(bucket + "1 for 1.6");
      DriveThrough("Loader", {{-5, -18, 2}, {-5, -10, 1}, {-5, -2.8, 1.2}});
      Do("expect inactive " + carried);
      Do("expect active Levels/Level2/Block1");
      Do("axis Canvas/HUD/VehicleControlsObj Vertical -1 for 2");
    }
    for (int load = 0; load < 3; ++load) {
      SCOPED_TRACE(load);
      const int block = road.order[load];
      const std::string n = std::to_string(load + 1);
      const float bx = blockX[block - 1], dx = dropX[load];
      // Lined up south of the block, the bucket is curled back for it.
      DriveThrough("Loader", {{bx, -18, 2}, {bx, -10, 1}});
      if (load > 0 || road.tippedFirst) Do(bucket + "-1 for 1.6");
      DriveThrough("Loader", {{bx, -2.8, 1.2}});
      Do("expect active " + carried);
      Do("expect inactive Levels/Level2/Block" + std::to_string(block));
      Do("expect active Levels/Level2/Arrow" + n);
      ExpectObjective("Now Drop This Towards The Arrow Shown.");
      Do("axis Canvas/HUD/VehicleControlsObj Vertical -1 for 1.5");
      if (load == road.carriedPast) {
        DriveThrough("Loader",
                     {{dx, -12, 2}, {dx, -2, 1}, {dx, 14, 1}});  // over the spot and past it
        Do("expect active " + carried);
        Do("axis Canvas/HUD/VehicleControlsObj Vertical -1 for 1.2");
        Do("wait 1.5");
      } else {
        DriveThrough("Loader", {{dx, -12, 2}, {dx, -2, 1}, {dx, 8.8, 1.2}});
      }
      Do(bucket + "1 for 0.6");  // not yet tipped past 270
      Do("wait 0.3");
      Do("expect active " + carried);
      Do(bucket + "1 for 1");
      Do("wait 0.2");
      if (load < 2) {
        Do("wait 3.5");
        Do("expect active Levels/Level2/Placed" + n);
        Do("expect inactive " + carried);
        ExpectObjective("Now move towards other Block.");
        Do("axis Canvas/HUD/VehicleControlsObj Vertical -1 for 2");
      }
    }
    ExpectCompleted(500 * (r + 1), 4);  // level 2 is not the newest unlocked
    Do("expect active Levels/Level2/Placed2");
    Stop();
  }
}

// Level 9: Arm holds the excavator and shows the arm's joysticks; each load dug from the pile
// ahead (the bucket opened a little) is swung right onto its arrow's spot and opened to its
// stop there, and its heap shows as the bucket empties. The second load is swung past its spot
// and back, with a pause; the third ends the level.
TEST_F(RoadSiteLoads, TheExcavatorDigsThreeLoadsOfGravelToTheArrows) {
  Play(9, "RoadExcavator");
  Do("expect inactive Canvas/HUD/ExcavatorControl1");
  Do("expect active Canvas/HUD/VehicleControlsObj");
  Do("click Canvas/HUD/Level9Controls/WorkBtn");
  Do("expect inactive Canvas/HUD/VehicleControlsObj");
  Do("expect active Canvas/HUD/ExcavatorControl1");
  Do("expect active Canvas/HUD/ExcavatorControl2");
  Do("expect active Canvas/HUD/Level9Controls/DriveBtn");
  const std::string boom = "axis Canvas/HUD/ExcavatorControl1 Vertical ";
  const std::string swing = "axis Canvas/HUD/ExcavatorControl1 Horizontal ";
  const std::string bucket = "axis Canvas/HUD/ExcavatorControl2 Horizontal ";
  const std::string inBucket = "Vehicles/RoadExcavator/Arm/Boom/Stick/Hand/Gravel";
  const char* out[] = {"0.9", "1.8", "2.7"};  // an eighth, a quarter, three eighths
  for (int load = 0; load < 3; ++load) {
    SCOPED_TRACE(load);
    const std::string n = std::to_string(load + 1);
    Do(bucket + "-1 for 0.3");  // opened a little
    Do(boom + "1 for 0.7");
    Do("expect active " + inBucket);
    Do("expect active Levels/Level9/Arrow" + n);
    ExpectObjective("Now Drop This Towards The Arrow Shown.");
    Do(boom + "-1 for 0.7");
    if (load == 1) {
      Do(swing + "1 for 2.7");  // past the spot, a pause, then back
      Do("wait 1");
      Do(swing + "-1 for 0.9");
    } else {
      Do(swing + std::string("1 for ") + out[load]);
    }
    Do(boom + "1 for 0.7");
    Do("expect active " + inBucket);  // still closed: nothing dropped yet
    Do(bucket + "-1 for 1.6");        // open to the stop
    Do("wait 0.2");
    if (load < 2) {
      Do("wait 3.6");
      Do("expect active Levels/Level9/Heap" + n);
      Do("expect inactive " + inBucket);
      ExpectObjective("Now Carefully Drive Back The Excavator And Dig Again.");
      Do(boom + "-1 for 0.7");
      Do(bucket + "1 for 1.3");  // curled back, still a little open
      Do(swing + std::string("-1 for ") + out[load]);
    }
  }
  ExpectCompleted(500, 10);  // the last level unlocks nothing more
  Do("expect active Levels/Level9/Heap2");
}

// Level 3: the loaded truck driven up the new road over the broken stretch to the dump spot
// past it (once straight, once swung out to the east with a pause and the bed raised and
// lowered again on the way); the bed raised there tips the load: the level completes 3 s on,
// the hole fills and the broken road goes half a second later.
TEST_F(RoadSiteLoads, TheDumpTruckFillsTheHoleInTheBrokenRoad) {
  const std::vector<std::vector<Waypoint>> roads = {
      {{-14, -8, 1.5}, {-14, 6, 1.2}, {-14, 15, 0.8}},
      {{-8, -10, 1.5}, {-6, 2, 1.5}, {-12, 8, 1.2}, {-14, 15, 0.8}},
  };
  for (size_t road = 0; road < roads.size(); ++road) {
    SCOPED_TRACE(road);
    Play(3, "RoadDumpTruck");
    Do("expect active Canvas/HUD/Level3Controls/BedJoystick");
    Do("expect active Canvas/HUD/VehicleControlsObj");
    Do("expect active Vehicles/RoadDumpTruck/Bed/GravelStones");
    Do("expect active Levels/Level3/BrokenRoad");
    for (size_t i = 0; i < roads[road].size(); ++i) {
      if (road == 1 && i == 1) {
        Do("wait 2");
        Do("axis Canvas/HUD/Level3Controls/BedJoystick Vertical 1 for 2");  // away from the zone
        Do("axis Canvas/HUD/Level3Controls/BedJoystick Vertical -1 for 6");
        Do("expect active Vehicles/RoadDumpTruck/Bed/GravelStones");
      }
      DriveThrough("RoadDumpTruck", {roads[road][i]});
    }
    Do("wait 1");
    Do("expect inactive Levels/Level3/Heap");  // a lowered bed under the zone tips nothing
    Do("expect active Vehicles/RoadDumpTruck/Bed/GravelStones");
    Do("axis Canvas/HUD/Level3Controls/BedJoystick Vertical 1 for 1.5");
    Do("wait 1.4");
    Do("expect inactive Canvas/GameCompleteScreen");
    Do("expect active Levels/Level3/BrokenRoad");
    Do("wait 1");
    ExpectObjective("Level Completed ...!!!");
    Do("wait 0.6");
    Do("expect active Levels/Level3/Heap");
    Do("expect inactive Levels/Level3/BrokenRoad");
    Do("expect inactive Vehicles/RoadDumpTruck/Bed/GravelStones");
    ExpectObjective("Well Done !!!");
    Do("expect stored TotalCoins " + std::to_string(500 * (road + 1)));
    Do("wait 2.6");
    Do("expect active Canvas/GameCompleteScreen");
    Do("expect inactive Canvas/GameFailScreen");
    Do("expect stored UnlockedLevelsCount 5");
    Stop();
  }
}

}  // namespace
}  // namespace gw
