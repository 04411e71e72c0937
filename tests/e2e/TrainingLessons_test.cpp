// The lessons played through as a player plays them, reached through the mode screen and the
// lesson list: the intro, the engine button, the view switch, the driving joystick (`drive`
// works it toward a point, as a thumb would) and waits; the zones' markers and the cones and
// fences are real contacts. Each lesson ends on its complete screen with the unlock stored, by
// more than one road where the yard allows; one lesson ends against a cone, one on a fence.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/app/PrefsKeys.h"
#include "support/GameFixture.h"

namespace gw {
namespace {

class TrainingLessons : public GameFixture {
 protected:
  // Excavator lesson 1 up to the wheel: the intro card, its engine button, the driving view.
  void StartDrivingLesson() {
    OpenLevel(Mode::ExcavatorLessons, 1);
    Do("expect active Levels/Lesson1");
    Do("expect active Canvas/AnimObjForL2");
    Do("expect inactive Canvas/HUD/VehicleControlsObj");
    Do("expect inactive Canvas/HUD/StartEngineBtnForL2");
    Do("wait 2.6");
    Do("expect active Canvas/AnimBGForL2");
    Do("expect inactive Canvas/HUD/StartEngineBtnForL1");
    Do("click Canvas/HUD/StartEngineBtnForL2");
    Do("expect inactive Canvas/AnimObjForL2");
    Do("expect inactive Canvas/HUD/StartEngineBtnForL2");
    Do("expect inactive Canvas/HUD/VehicleControlsObj");
    Do("wait 0.5");  // the black-out
    Do("click Canvas/HUD/CamChangeForL2");
    Do("expect active Canvas/HUD/VehicleControlsObj");
    Do("expect active MainCamera");
    Do("expect inactive Vehicles/Excavator/Arm/InnerCamera");
  }
  // A truck lesson up to the wheel: the arrow's intro brings the engine button.
  void StartTruckLesson(int lesson) {
    OpenLevel(Mode::TruckLessons, lesson);
    Do("expect active Levels/Lesson" + std::to_string(lesson));
    if (lesson == 0) Do("expect inactive Canvas/HUD/StartEngineBtn");
    Do("wait 2.6");
    Do("expect inactive Levels/Lesson" + std::to_string(lesson) + "/IntroArrow");
    Do("click Canvas/HUD/StartEngineBtn");
    Do("expect inactive Canvas/HUD/TruckControlButton");
    Do("wait 0.3");
  }
};

// The first lesson with the arm joysticks alone: the boom lowered onto the loose bucket, the
// bucket mounted, raised onto the ghost bucket (once straight, once past it and back), then the
// stick curled in onto the ghost arm.
TEST_F(TrainingLessons, TheFirstLessonMountsTheBucketAndSetsItAndTheArmOnTheirGhosts) {
  for (int road = 0; road < 2; ++road) {
    SCOPED_TRACE(road);
    OpenLevel(Mode::ExcavatorLessons, 0);
    Do("expect active Levels/Lesson0");
    Do("expect active Vehicles/Excavator/Arm/InnerCamera");
    Do("expect inactive Vehicles/Excavator/Arm/Boom/Stick/Hand");
    Do("expect inactive Canvas/HUD/ExcavatorControl1");
    Do("wait 2.6");
    Do("click Canvas/HUD/StartEngineBtnForL1");
    Do("expect active Canvas/HUD/ExcavatorControl1");
    Do("expect active Canvas/HUD/ExcavatorControl2");
    Do("expect inactive Canvas/HUD/VehicleControlsObj");
    Do("wait 0.5");
    Do("expect inactive Canvas/HUD/AttachHandBtn");
    Do("axis Canvas/HUD/ExcavatorControl1 Vertical 1 for 0.7");  // the boom down, 35 degrees
    Do("wait 0.2");
    Do("click Canvas/HUD/AttachHandBtn");
    Do("expect active Vehicles/Excavator/Arm/Boom/Stick/Hand");
    Do("expect inactive Levels/Lesson0/LooseBucket");
    Do("expect text Canvas/HUD/ObjectiveScreen/ObjectiveText \"Well Done !\"");
    Do("wait 3.2");
    Do("expect active Levels/Lesson0/GhostBucket");
    if (road == 0) {
      Do("axis Canvas/HUD/ExcavatorControl1 Vertical -1 for 0.3");
    } else {
      // Up past the ghost to the top stop, a pause, then back down onto it.
      Do("axis Canvas/HUD/ExcavatorControl1 Vertical -1 for 0.8");
      Do("wait 0.5");
      Do("expect inactive Canvas/HUD/HandColBtn");
      Do("axis Canvas/HUD/ExcavatorControl1 Vertical 1 for 0.4");
    }
    Do("wait 0.2");
    Do("click Canvas/HUD/HandColBtn");
    // The ghost arm's check starts as it shows, and its prompt follows the "Well Done !!!".
    Do("expect text Canvas/HUD/ObjectiveScreen/ObjectiveText "
       "\"Now Put Excavator Arm On The Given Point.\"");
    Do("expect active Levels/Lesson0/GhostArm");
    Do("wait 0.5");
    Do("axis Canvas/HUD/ExcavatorControl2 Vertical -1 for 0.6");  // the stick curled in
    Do("wait 0.2");
    Do("click Canvas/HUD/ArmColBtn");
    Do("expect text Canvas/HUD/ObjectiveScreen/ObjectiveText "
       "\"Congratulations ! You Have Done Initial Training.\"");
    Do("wait 3.2");
    Do("expect active Canvas/GameCompleteScreen");
    Do("expect stored UnlockedLevelsCountExcTraining 2");
    Stop();
  }
}

// The trench-box lesson: parked in the bay (straight in, or from the west with a pause), the
// bucket swung left and set down on its ghost, then the hook lowered onto the box on the right;
// the box carried past its ghost ahead first on the second road, then lowered onto it.
TEST_F(TrainingLessons, TheBucketIsSetDownAfterParkingAndTheTrenchBoxLiftedOntoItsGhost) {
  const std::vector<std::vector<Waypoint>> roads = {
      // The bay holds the machine as its last corner comes in, a little short of the point.
      {{0, -6, 1.6f}},
      {{0, -13, 1.5f}, {0, -6, 1.6f}},
  };
  const std::string boom = "axis Canvas/HUD/ExcavatorControl1 Vertical ";
  const std::string swing = "axis Canvas/HUD/ExcavatorControl1 Horizontal ";
  for (size_t road = 0; road < roads.size(); ++road) {
    SCOPED_TRACE(road);
    OpenLevel(Mode::ExcavatorLessons, 2);
    Do("expect active Levels/Lesson2/Bay");
    Do("expect inactive Levels/Lesson2/GhostBucket");
    Do("click Canvas/HUD/StartEngineBtn");
    Do("wait 0.5");
    DriveThrough("Excavator", {roads[road].front()});
    if (road == 1) {
      Do("wait 1");  // a pause short of the bay
      DriveThrough("Excavator", {roads[road].back()});
    }
    Do("expect text Canvas/HUD/ObjectiveScreen/ObjectiveText \"Well Done !!!\"");
    Do("wait 3.2");
    Do("expect text Canvas/HUD/ObjectiveScreen/ObjectiveText "
       "\"Now Drop The Bucket On Left Side.\"");
    Do("expect active Levels/Lesson2/GhostBucket");
    Do("click Canvas/HUD/ExcavatorControlButton");
    Do(swing + "-1 for 1.8");                          // a quarter to the left
    Do("expect inactive Canvas/HUD/DetachBucketBtn");  // high over the ghost
    Do(boom + "1 for 0.7");
    Do("wait 0.2");
    Do("click Canvas/HUD/DetachBucketBtn");
    Do("expect inactive Vehicles/Excavator/Arm/Boom/Stick/Hand");
    Do("expect active Vehicles/Excavator/Arm/Boom/Stick/Hook");
    Do("expect active Levels/Lesson2/DroppedBucket");
    Do(boom + "-1 for 0.7");
    Do(swing + "1 for 3.6");  // round to the box on the right
    Do(boom + "1 for 0.7");
    Do("expect active Levels/Lesson2/GhostBox");
    Do(boom + "-1 for 0.7");
    if (road == 1) {
      // Carried on past the ghost ahead to the left, then back over it.
      Do(swing + "-1 for 2.7");
      Do("wait 0.3");
      Do(swing + "1 for 0.9");
    } else {
      Do(swing + "-1 for 1.8");
    }
    Do("expect inactive Canvas/HUD/DropTrenchBoxBtn");  // high over it
    Do(boom + "1 for 0.7");
    Do("wait 0.2");
    Do("click Canvas/HUD/DropTrenchBoxBtn");
    Do("expect inactive Levels/Lesson2/TrenchBox");
    Do("wait 0.5");
    Do("expect active Canvas/GameCompleteScreen");
    Do("expect stored UnlockedLevelsCountExcTraining 4");
    Stop();
  }
}

// The hook lesson: the hook lowered onto the cylinder takes it; raised and swung right it
// passes both arrows; carried high over the target it is not set down (the second road swings
// on past it and back), lowered onto it the lesson ends.
TEST_F(TrainingLessons, TheCylinderIsCarriedAlongTheArrowsAndSetOnTheTarget) {
  for (int road = 0; road < 2; ++road) {
    SCOPED_TRACE(road);
    OpenLevel(Mode::ExcavatorLessons, 3);
    Do("expect active Vehicles/Excavator/Arm/Boom/Stick/Hook");
    Do("expect inactive Vehicles/Excavator/Arm/Boom/Stick/Hand");
    Do("click Canvas/HUD/StartEngineBtn");
    Do("wait 0.5");
    Do("click Canvas/HUD/ExcavatorControlButton");
    Do("axis Canvas/HUD/ExcavatorControl1 Vertical 1 for 0.7");  // the hook onto the cylinder
    Do("wait 0.2");
    Do("axis Canvas/HUD/ExcavatorControl1 Vertical -1 for 0.7");  // lifted
    Do("expect active Levels/Lesson3/Arrow1");
    Do("axis Canvas/HUD/ExcavatorControl1 Horizontal 1 for 1.8");  // swung right, a quarter
    Do("expect inactive Levels/Lesson3/Arrow1");
    Do("expect inactive Levels/Lesson3/Arrow2");
    Do("wait 0.5");
    Do("expect inactive Canvas/GameCompleteScreen");  // high over the target
    if (road == 1) {
      Do("axis Canvas/HUD/ExcavatorControl1 Horizontal 1 for 0.6");
      Do("wait 0.3");
      Do("axis Canvas/HUD/ExcavatorControl1 Horizontal -1 for 0.6");
    }
    Do("axis Canvas/HUD/ExcavatorControl1 Vertical 1 for 0.7");  // set down
    Do("wait 0.3");
    Do("expect active Canvas/GameCompleteScreen");
    Do("expect stored UnlockedLevelsCountExcTraining 5");
    Stop();
  }
}

// The gravel lesson: the bucket opened a little and dipped into the pile ahead fills; raised,
// swung right onto the shown spot and opened to its stop there, it counts the load and the
// heap shows as it empties. The second load is carried past its spot and back first; a full
// bucket dipped into the pile again takes nothing more. The third load ends the lesson.
TEST_F(TrainingLessons, ThreeLoadsOfGravelAreDugAndDroppedAtTheirArrows) {
  OpenLevel(Mode::ExcavatorLessons, 4);
  Do("expect active Vehicles/Excavator/Arm/Boom/Stick/Hand");
  Do("expect inactive Vehicles/Excavator/Arm/Boom/Stick/Hook");
  Do("click Canvas/HUD/StartEngineBtn");
  Do("wait 0.5");
  Do("click Canvas/HUD/ExcavatorControlButton");
  const std::string boom = "axis Canvas/HUD/ExcavatorControl1 Vertical ";
  const std::string swing = "axis Canvas/HUD/ExcavatorControl1 Horizontal ";
  const std::string bucket = "axis Canvas/HUD/ExcavatorControl2 Horizontal ";
  const char* out[] = {"0.9", "1.8", "2.7"};  // an eighth, a quarter, three eighths
  Do("wait 2.5");                             // the objective typed out
  for (int load = 0; load < 3; ++load) {
    SCOPED_TRACE(load);
    const std::string n = std::to_string(load + 1);
    Do(bucket + "-1 for 0.3");  // opened a little
    Do(boom + "1 for 0.7");
    Do("expect active Vehicles/Excavator/Arm/Boom/Stick/Hand/Load");
    Do("expect active Levels/Lesson4/Arrow" + n);
    Do("expect text Canvas/HUD/ObjectiveScreen/ObjectiveText "
       "\"Now Drop This Towards The Arrow Shown.\"");
    Do(boom + "-1 for 0.7");
    if (load == 1) {
      Do(boom + "1 for 0.7");  // full: the pile gives no more
      Do("expect inactive Levels/Lesson4/Arrow3");
      Do(boom + "-1 for 0.7");
      Do(swing + "1 for 2.7");  // past the spot, then back
      Do("wait 0.3");
      Do(swing + "-1 for 0.9");
    } else {
      Do(swing + std::string("1 for ") + out[load]);
    }
    Do(boom + "1 for 0.7");
    Do(bucket + "-1 for 1.6");  // open to the stop
    Do("wait 0.2");
    if (load < 2) {
      Do("wait 3.6");
      Do("expect active Levels/Lesson4/Heap" + n);
      Do("expect inactive Vehicles/Excavator/Arm/Boom/Stick/Hand/Load");
      Do("expect text Canvas/HUD/ObjectiveScreen/ObjectiveText "
         "\"Now Carefully Drive Back The Excavator And Dig Again.\"");
      Do(boom + "-1 for 0.7");
      Do(bucket + "1 for 1.3");  // curled back, still a little open
      Do(swing + std::string("-1 for ") + out[load]);
    }
  }
  Do("wait 0.1");
  Do("expect active Canvas/GameCompleteScreen");
  Do("expect stored UnlockedLevelsCountExcTraining 6");
}

// The sand lesson: each load dug from the pile ahead and tipped into the dump truck's bed on
// the right, the sand showing in the bed as the bucket empties. The first load is swung on
// past the truck and back, the second waits a moment over the bed before it is let down.
TEST_F(TrainingLessons, ThreeLoadsOfSandAreDugIntoTheDumpTruck) {
  OpenLevel(Mode::ExcavatorLessons, 6);
  Do("expect active Vehicles/Excavator/Arm/Boom/Stick/Hand");
  Do("click Canvas/HUD/StartEngineBtn");
  Do("wait 0.5");
  Do("click Canvas/HUD/ExcavatorControlButton");
  Do("wait 2.5");  // the objective typed out
  const std::string boom = "axis Canvas/HUD/ExcavatorControl1 Vertical ";
  const std::string swing = "axis Canvas/HUD/ExcavatorControl1 Horizontal ";
  const std::string bucket = "axis Canvas/HUD/ExcavatorControl2 Horizontal ";
  for (int load = 0; load < 3; ++load) {
    SCOPED_TRACE(load);
    const std::string n = std::to_string(load + 1);
    Do(bucket + "-1 for 0.3");  // opened a little
    Do(boom + "1 for 0.7");
    Do("expect active Vehicles/Excavator/Arm/Boom/Stick/Hand/Load");
    Do("expect text Canvas/HUD/ObjectiveScreen/ObjectiveText "
       "\"Now Drop This In The Dump Truck.\"");
    Do(boom + "-1 for 0.7");
    if (load == 0) {
      Do(swing + "1 for 2.7");  // on past the truck, then back over its bed
      Do("wait 0.3");
      Do(swing + "-1 for 0.9");
    } else {
      Do(swing + "1 for 1.8");
      if (load == 1) Do("wait 1");
    }
    Do("expect inactive Levels/Lesson6/DumpTruck/Sand" + n);
    Do(boom + "1 for 0.4");     // let down into the bed
    Do(bucket + "-1 for 1.6");  // open to the stop
    Do("wait 0.2");
    if (load < 2) {
      Do("wait 3.6");
      Do("expect active Levels/Lesson6/DumpTruck/Sand" + n);
      Do("expect inactive Vehicles/Excavator/Arm/Boom/Stick/Hand/Load");
      Do("expect text Canvas/HUD/ObjectiveScreen/ObjectiveText \"Pick The Sand Again.\"");
      Do(boom + "-1 for 0.4");
      Do(bucket + "1 for 1.3");  // curled back, still a little open
      Do(swing + "-1 for 1.8");
    }
  }
  Do("wait 0.1");
  Do("expect active Canvas/GameCompleteScreen");
  Do("expect stored UnlockedLevelsCountExcTraining 8");
}

// The pillar lesson: the pillar ahead first, then the one to the left, each lifted, swung to
// the zone on the right, lowered and laid with its button; the second ends the lesson.
TEST_F(TrainingLessons, TwoPillarsAreCarriedOnTheHookAndLaidInTheZone) {
  OpenLevel(Mode::ExcavatorLessons, 9);
  Do("expect active Vehicles/Excavator/Arm/Boom/Stick/Hook");
  Do("click Canvas/HUD/StartEngineBtn");
  Do("wait 0.5");
  Do("click Canvas/HUD/ExcavatorControlButton");
  const std::string boom = "axis Canvas/HUD/ExcavatorControl1 Vertical ";
  const std::string swing = "axis Canvas/HUD/ExcavatorControl1 Horizontal ";
  Do(boom + "1 for 0.7");  // onto the pillar ahead
  Do(boom + "-1 for 0.7");
  Do(swing + "1 for 1.8");  // a quarter to the right, over the zone
  Do(boom + "1 for 0.7");
  Do("wait 0.2");
  Do("click Canvas/HUD/DropPillarBtn");
  Do("expect text Canvas/HUD/ObjectiveScreen/ObjectiveText \"Pick The Pillar Again.\"");
  Do("frames 2");
  Do("expect active Levels/Lesson9/PlacedPillar1");
  Do(boom + "-1 for 0.7");
  Do(swing + "-1 for 2.7");  // back past the front to the left one
  Do(boom + "1 for 0.7");
  Do(boom + "-1 for 0.7");
  Do(swing + "1 for 2.7");
  Do(boom + "1 for 0.7");
  Do("wait 0.2");
  Do("click Canvas/HUD/DropPillarBtn");
  Do("expect text Canvas/HUD/ObjectiveScreen/ObjectiveText \"Well Done !!!\"");
  Do("wait 0.5");
  Do("expect active Canvas/GameCompleteScreen");
  Do("expect stored UnlockedLevelsCountExcTraining 10");
}

// The pipe lesson, the pipes in another order: the one on the left first, then the front left
// one, then the one ahead; the third laid ends the lesson.
TEST_F(TrainingLessons, ThreePipesAreCarriedOnTheHookInAnotherOrder) {
  OpenLevel(Mode::ExcavatorLessons, 8);
  Do("click Canvas/HUD/StartEngineBtn");
  Do("wait 0.5");
  Do("click Canvas/HUD/ExcavatorControlButton");
  const std::string boom = "axis Canvas/HUD/ExcavatorControl1 Vertical ";
  const std::string swing = "axis Canvas/HUD/ExcavatorControl1 Horizontal ";
  // From the zone's side (+90 degrees) to each pipe and back: left (-90), front left (-45),
  // ahead (0); the first trip starts from ahead.
  const struct {
    const char* there;
    const char* back;
  } trips[] = {
      {"-1 for 1.8", "1 for 3.6"}, {"-1 for 2.7", "1 for 2.7"}, {"-1 for 1.8", "1 for 1.8"}};
  for (const auto& trip : trips) {
    Do(swing + trip.there);
    Do(boom + "1 for 0.7");
    Do(boom + "-1 for 0.7");
    Do(swing + trip.back);
    Do(boom + "1 for 0.7");
    Do("wait 0.2");
    Do("click Canvas/HUD/DropPipeBtn");
    Do(boom + "-1 for 0.7");
  }
  Do("expect active Levels/Lesson8/PlacedPipe2");
  Do("expect text Canvas/HUD/ObjectiveScreen/ObjectiveText \"Well Done !!!\"");
  Do("wait 0.5");
  Do("expect active Canvas/GameCompleteScreen");
  Do("expect stored UnlockedLevelsCountExcTraining 10");
}

// The tyre lesson: five trips from the arc of tyres to the zone; the first four ask for the
// next tyre and show one more laid copy, the fifth ends the lesson.
TEST_F(TrainingLessons, FiveTyresAreCarriedOnTheHookAndTheFifthEndsTheLesson) {
  OpenLevel(Mode::ExcavatorLessons, 7);
  Do("click Canvas/HUD/StartEngineBtn");
  Do("wait 0.5");
  Do("click Canvas/HUD/ExcavatorControlButton");
  const std::string boom = "axis Canvas/HUD/ExcavatorControl1 Vertical ";
  const std::string swing = "axis Canvas/HUD/ExcavatorControl1 Horizontal ";
  // From the zone (+90 degrees) out to each tyre (0, -30, -60, -90, -120) and back.
  const float away[] = {0, 2.4f, 3.0f, 3.6f, 4.2f};
  for (int tyre = 0; tyre < 5; ++tyre) {
    SCOPED_TRACE(tyre);
    if (tyre > 0) Do(swing + "-1 for " + std::to_string(away[tyre]));
    Do(boom + "1 for 0.7");
    Do(boom + "-1 for 0.7");
    Do(swing + "1 for " + std::to_string(tyre == 0 ? 1.8f : away[tyre]));
    Do(boom + "1 for 0.7");
    Do("wait 0.2");
    Do("click Canvas/HUD/DropTyreBtn");
    if (tyre < 4) {
      Do("expect text Canvas/HUD/ObjectiveScreen/ObjectiveText \"Pick The Tyre Again.\"");
      Do("frames 2");
      Do("expect active Levels/Lesson7/PlacedTyre" + std::to_string(tyre + 1));
    }
    Do(boom + "-1 for 0.7");
  }
  Do("expect active Canvas/GameCompleteScreen");
  Do("expect stored UnlockedLevelsCountExcTraining 9");
}

TEST_F(TrainingLessons, TheExcavatorDrivesOutOfTheLaneIntoTheZoneByEitherRoad) {
  const std::vector<std::vector<Waypoint>> roads = {
      // Up the lane, out past its end, a swing east and into the zone from the south.
      {{0, 2, 1.5}, {3, 8, 1.5}, {7, 13.5, 0.8}},
      // Up the lane, a pause at its end, then wide to the east and in from the side.
      {{0, 5, 1.5}, {10, 6, 1.5}, {7, 14, 0.8}},
  };
  for (size_t road = 0; road < roads.size(); ++road) {
    SCOPED_TRACE(road);
    StartDrivingLesson();
    if (road == 1) Do("wait 2");
    DriveThrough("Excavator", roads[road]);
    Do("expect text Canvas/HUD/ObjectiveScreen/ObjectiveText \"Well Done !!!\"");
    Do("wait 5.5");
    Do("expect active Canvas/GameCompleteScreen");
    Do("expect stored UnlockedLevelsCountExcTraining 3");
    Stop();
  }
}

TEST_F(TrainingLessons, AConeTouchedFailsTheDrivingLessonEvenInsideTheZone) {
  StartDrivingLesson();
  // Straight up the lane and over the cones at its far end.
  Try("drive Vehicles/Excavator with Canvas/HUD/VehicleControlsObj to 4 23 within 0.5 for 20");
  Do("expect active Canvas/GameFailScreen");
  Do("expect text Canvas/GameFailScreen/Reason \"The excavator touched an obstacle\"");
  Do("expect stored UnlockedLevelsCountExcTraining 2");
  Do("click Canvas/GameFailScreen/Restart");
  Do("wait 2.5");
  Do("expect scene ExcavatorTraining");
  Do("expect active Levels/Lesson1");
}

// The coin lesson: up the middle and round the east side over the coins, then the clock runs
// out; its Time Up screen is the lesson's finish, unlocks the next lesson and offers Next.
TEST_F(TrainingLessons, TheCoinLessonPaysEachCoinOnceAndItsTimeUpUnlocksTheNext) {
  SavedGame()->SetInt(keys::TotalCoins, 40);
  OpenLevel(Mode::ExcavatorLessons, 5);
  Do("expect active Levels/Lesson5/Coins");
  Do("expect active Canvas/HUD/TimerObj");
  Do("expect active Canvas/HUD/ScoreObj");
  Do("click Canvas/HUD/StartEngineBtn");
  Do("wait 0.5");
  DriveThrough("Excavator",
               {{0, -10, 1.5}, {0, 2, 1.5}, {6, 13, 1.5}, {16, 9, 1.5}, {16, -2, 1.5}});
  Do("expect inactive Levels/Lesson5/Coins/Coin1");
  Do("expect inactive Levels/Lesson5/Coins/Coin4");
  Do("expect inactive Levels/Lesson5/Coins/Coin8");
  Do("expect active Levels/Lesson5/Coins/Coin10");
  // Back down over the coins already taken: nothing more.
  DriveThrough("Excavator", {{16, -12, 1.5}});
  Do("expect stored TotalCoins " + std::to_string(40 + 10 * 9));
  Do("expect text Canvas/HUD/ScoreObj/Count \"" + std::to_string(40 + 10 * 9) + "\"");
  Do("expect inactive Canvas/TimeUpScreen");
  Do("wait 120");
  Do("expect active Canvas/TimeUpScreen");
  Do("expect stored UnlockedLevelsCountExcTraining 7");
  // Next opens the sand lesson.
  Do("click Canvas/TimeUpScreen/Next");
  Do("wait 2.5");
  Do("expect scene ExcavatorTraining");
  Do("expect active Levels/Lesson6");
}

TEST_F(TrainingLessons, TheTruckDrivesIntoTheZoneAndNextOpensTheSecondDrive) {
  StartTruckLesson(0);
  DriveThrough("DumpTruck", {{-8, -4, 1.5}, {-8, 10, 0.8}});
  Do("expect text Canvas/HUD/ObjectiveScreen/ObjectiveText \"Well Done !!!\"");
  Do("wait 3.2");
  Do("expect text Canvas/HUD/ObjectiveScreen/ObjectiveText \"Level Completed ...!!!\"");
  Do("wait 3.2");
  Do("expect active Canvas/GameCompleteScreen");
  Do("expect stored UnlockedLevelsCountTruckTraining 2");
  Do("click Canvas/GameCompleteScreen/Next");
  Do("wait 2.5");
  Do("expect scene DumpTruckTraining");
  Do("expect stored SelectedTruckTrainingLevel 1");
  Do("expect active Levels/Lesson1");
  Do("expect active Canvas/HUD/StartEngineBtn");  // the second drive has no intro wait
}

TEST_F(TrainingLessons, TheTruckGoesRoundTheFenceWithAPauseAndParks) {
  StartTruckLesson(1);
  DriveThrough("DumpTruck", {{14, 4, 1.5}});
  Do("click Canvas/HUD/PauseButton");
  Do("expect active Canvas/PauseScreen");
  Do("wait 2");
  Do("click Canvas/PauseScreen/Resume");
  DriveThrough("DumpTruck", {{12, 18, 1.5}, {0, 22, 1.5}, {-14, 22, 0.8}});
  Do("wait 6.5");
  Do("expect active Canvas/GameCompleteScreen");
  Do("expect stored UnlockedLevelsCountTruckTraining 3");
}

// The bed lesson on the bed joystick alone: up onto the ghost bed (once straight, once past it,
// a pause, and back down onto it), Done, and the slowed complete screen.
TEST_F(TrainingLessons, TheBedIsRaisedOntoTheGhostBedFromEitherSide) {
  for (int road = 0; road < 2; ++road) {
    SCOPED_TRACE(road);
    OpenLevel(Mode::TruckLessons, 2);
    Do("expect active Levels/Lesson2");
    Do("expect active SideCamera");
    Do("expect inactive Canvas/HUD/StartEngineBtn");
    Do("click Canvas/HUD/TruckControlButton");
    Do("expect active Canvas/HUD/TruckControls");
    Do("expect inactive Canvas/HUD/VehicleControlsObj");
    Do("expect inactive Canvas/HUD/DumperColBtn");
    if (road == 0) {
      Do("axis Canvas/HUD/TruckControls Vertical 1 for 2.2");
    } else {
      Do("axis Canvas/HUD/TruckControls Vertical 1 for 4");
      Do("wait 0.5");
      Do("expect inactive Canvas/HUD/DumperColBtn");
      Do("axis Canvas/HUD/TruckControls Vertical -1 for 0.8");
    }
    Do("wait 0.2");
    Do("click Canvas/HUD/DumperColBtn");
    Do("expect text Canvas/HUD/ObjectiveScreen/ObjectiveText \"Well Done !!!\"");
    Do("wait 3.2");
    Do("expect active Canvas/GameCompleteScreen");
    Do("expect stored UnlockedLevelsCountTruckTraining 4");
    Stop();
  }
}

// The unloading lessons: the loaded truck driven to its dump spot (the gravel straight up the
// east side, the sand round by the middle and in from the side), the bed raised until the
// load is counted; a lowered bed under the zone counts nothing.
TEST_F(TrainingLessons, TheGravelAndTheSandAreTippedAtTheirDumpSpots) {
  struct Case {
    int lesson;
    const char* load;
    std::vector<Waypoint> road;
  };
  const std::vector<Case> cases = {
      {3, "GravelStones", {{8, -4, 1.5}, {10, 6, 1.2}, {10, 14, 0.8}}},
      {4, "Sand", {{0, 0, 1.5}, {-6, 4, 1.5}, {-10, 8, 1.2}, {-10, 14, 0.8}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lesson);
    const std::string lesson = "Levels/Lesson" + std::to_string(c.lesson);
    OpenLevel(Mode::TruckLessons, c.lesson);
    Do("expect active " + lesson + "/UnloadingZone");
    Do(std::string("expect active Vehicles/DumpTruck/Bed/") + c.load);
    Do("click Canvas/HUD/StartEngineBtn");
    Do("wait 0.5");
    DriveThrough("DumpTruck", c.road);
    Do("wait 1");
    Do("expect inactive Canvas/GameCompleteScreen");
    Do("expect inactive " + lesson + "/Heap");
    Do("click Canvas/HUD/TruckControlButton");
    Do("expect active Canvas/HUD/TruckControls");
    Do("axis Canvas/HUD/TruckControls Vertical 1 for 3");
    Do("wait 4");
    Do("expect active Canvas/GameCompleteScreen");
    Do("expect stored UnlockedLevelsCountTruckTraining " +
       std::to_string(c.lesson + 2 > 5 ? 5 : c.lesson + 2));
    Stop();
  }
}

TEST_F(TrainingLessons, TheTruckDrivenIntoTheFenceFailsTheLesson) {
  StartTruckLesson(1);
  Try("drive Vehicles/DumpTruck with Canvas/HUD/VehicleControlsObj to 0 14 within 0.5 for 20");
  Do("expect active Canvas/GameFailScreen");
  Do("expect text Canvas/GameFailScreen/Reason \"The truck touched an obstacle\"");
}

}  // namespace
}  // namespace gw
