// The lesson controllers and their screen handlers in small: the stored lesson's set piece and
// set-up row, the engine and control switches, the cameras, the reset, the coins, the unlock
// rule of both rows, the coin lesson's time-up, and the small sensors that report to them.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Run.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactFeed.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Graphic.h"
#include "engine/vehicle/VehicleController.h"
#include "game/GameTypes.h"
#include "game/app/PrefsKeys.h"
#include "game/app/SavedProgress.h"
#include "game/app/TaskTimer.h"
#include "game/training/LessonController.h"
#include "game/training/LessonScreens.h"
#include "game/training/LessonSensors.h"

namespace gw::test {
namespace {

// A lesson scene: the controller of the row `C` under its scene name with `lessons` records,
// the screen handler `H`, the machine, its cameras and the HUD pieces the controller switches.
template <class C, class H>
struct Lesson {
  gw::Run run;
  World& world = run.GetWorld();
  // Has to stand above the first Shown or Hidden call, since both append to it while the members
  // are still being initialised.
  std::vector<GameObject*> staged;  // every root made below, adopted by Open
  GameObject& root = Shown("GamePlayController");
  C& controller = root.AddComponent<C>();
  GameObject& handlerObject = Shown("ScreensHandler");
  H& handler = handlerObject.AddComponent<H>();
  GameObject& complete = Shown("GameCompleteScreen");
  GameObject& failed = Hidden("GameFailedScreen");
  GameObject& timeUp = Hidden("TimeUpScreen");
  GameObject& objective = Hidden("ObjectiveScreen");
  GameObject& label = world.CreateStaged("ObjectiveText", &objective.GetTransform());
  GameObject& total = Shown("TotalScore");
  GameObject& start = Shown("PlayerPos");
  GameObject& vehicle = Hidden("Vehicle");
  GameObject& spare = Hidden("SpareVehicle");
  GameObject& mainCamera = Shown("MainCamera");
  GameObject& innerCamera = Shown("InnerCamera");
  GameObject& sideCamera = Hidden("SideCamera");
  GameObject& engineButton = Shown("StartEngineBtn");
  GameObject& driveControls = Shown("VehicleControlsObj");
  GameObject& driveButton = Hidden("VehicleControlButton");
  GameObject& blackOut = Hidden("BlackOut");
  std::vector<GameObject*> pieces;

  // Wires what both rows share but does not open the scene, because the derived fixtures still
  // have objects to add. Selected counts from 0, while lessons and unlocked are counts.
  Lesson(int selected, int lessons, int unlocked) {
    RegisterAllTypes();
    // The handler's row names the store keys, so the same code prepares either training row, and
    // Unlocked later reads the key written here.
    const LevelRow& row = handler.Row();
    Store().SetInt(row.selectedKey, selected);
    Store().SetInt(row.unlockedKey, unlocked);
    Store().SetInt(row.totalKey, lessons);
    handler.GCScreen = &complete;
    handler.GFScreen = &failed;
    controller.GameCompleteScreen = &complete;
    controller.GameFailedScreen = &failed;
    controller.timeUpScreen = &timeUp;
    controller.ObjectiveScreen = &objective;
    controller.ObjectiveText = &label.AddComponent<Text>();
    controller.TotalScoreText = &total.AddComponent<Text>();
    controller.MainCamera = &mainCamera;
    controller.InnerCamera = &innerCamera;
    innerCamera.AddComponent<AudioListener>();
    controller.SideCamera = &sideCamera;
    controller.StartEngineBtn = &engineButton;
    controller.VehicleControlsObj = &driveControls;
    controller.VehicleControlButton = &driveButton;
    controller.BlackOut = &blackOut;
    // The spare is listed to show that just the first machine survives the set-up.
    controller.vehicles = {&vehicle, &spare};
    start.GetTransform().SetPosition({4, 1, -6});
    auto& body = vehicle.AddComponent<Rigidbody>();
    // There is no ground, so gravity would pull the machine away from its start point. It is not
    // made kinematic here, so a held machine is the controller's doing.
    body.useGravity = false;
    vehicle.AddComponent<VehicleController>().engineRunning = false;
    for (int i = 0; i < lessons; ++i) {
      pieces.push_back(&Hidden("Lesson" + std::to_string(i)));
      LevelInfo record;
      record.levelObject = pieces.back();
      record.playerPos = &start.GetTransform();
      record.levelObjText = "Lesson " + std::to_string(i);
      controller.levelsInfo.push_back(record);
    }
  }
  // Adopts the scene and plays its first frame.
  void Open() {
    // The store, the records and the controller's fields must be complete by now, because opening
    // the scene applies the stored lesson's set-up.
    world.AdoptAll(staged);
    run.Frame();
  }
  GameObject& Hidden(std::string name) {
    GameObject& go = world.CreateStaged(std::move(name));
    go.SetActive(false);
    staged.push_back(&go);
    return go;
  }
  GameObject& Shown(std::string name) {
    GameObject& go = world.CreateStaged(std::move(name));
    staged.push_back(&go);
    return go;
  }
  // Adding a half before the cast rounds to the nearest frame: 0.05 s gives 3.5, cut to 3 frames,
  // even if the product comes out a hair below 3.
  void Play(float seconds) { run.Frames(static_cast<int>(seconds * 60 + 0.5f)); }
  Prefs& Store() { return SavedProgress(run); }
  int Unlocked() { return Store().GetInt(handler.Row().unlockedKey); }
  float Scale() { return run.GetTime().timeScale; }
  bool Held() { return vehicle.GetComponent<Rigidbody>()->isKinematic; }
};

// The excavator scene, with the bucket, the hook, the arm joysticks, the tracks and the clock.
struct ExcavatorLesson : Lesson<GameController, ExcavatorTrainingSceneHandler> {
  // These members are created after the base constructor has run, which is why the base leaves
  // opening to the constructor below.
  GameObject& bucket = Shown("Hand");
  GameObject& hook = Hidden("Hook");
  GameObject& arm1 = Hidden("ExcavatorControl1");
  GameObject& arm2 = Hidden("ExcavatorControl2");
  GameObject& armButton = Hidden("ExcavatorControlButton");
  GameObject& failVolume = Shown("Exc_LevelFail_Col");
  GameObject& coins = Shown("Exc_L6_CoinsTrigger");
  GameObject& trenchBox = Shown("Exc_TrenchBoxTrigger");
  GameObject& chainL = Shown("ChainL");
  GameObject& chainR = Shown("ChainR");
  GameObject& clockObject = Shown("TimerObj");
  // A Timer, not a TaskTimer: this is the class that reports to a GameController.
  Timer& clock = clockObject.AddComponent<Timer>();

  // The flag turns lesson 4 into a hook lesson, so the same index can be tested with either tool.
  explicit ExcavatorLesson(int selected, int unlocked = 1, bool hookLessonAt4 = false)
      : Lesson(selected, 10, unlocked) {
    auto& c = controller;
    c.ExcavatorHand = &bucket;
    c.ExcavatorHook = &hook;
    c.ExcavatorControl1 = &arm1;
    c.ExcavatorControl2 = &arm2;
    c.ExcavatorControlButton = &armButton;
    c.Exc_LevelFail_Col = &failVolume;
    c.Exc_L6_CoinsTrigger = &coins;
    c.Exc_TrenchBoxTrigger = &trenchBox;
    c.ExcavatorChainL = &chainL;
    c.ExcavatorChainR = &chainR;
    for (GameObject* chain : {&chainL, &chainR}) chain->AddComponent<Animation>().SetEnabled(false);
    c.TimeController = &clock;
    c.TimerObj = &clockObject;
    clock.gController = &root;
    // Collecting lessons get the hook in place of the bucket, as the set-up table expects for
    // lesson 8.
    for (int i : {7, 8, 9}) c.levelsInfo[i].isCollectingObjects = true;
    c.levelsInfo[4].isCollectingObjects = hookLessonAt4;
    Open();
  }
};

// The bed button, the gravel and the sand start shown, so a lesson that does not want them has to
// hide them. The truck row has five lessons, 0 to 4.
struct TruckLesson : Lesson<GameControllerDumper, DumpTruckTrainingSceneHandler> {
  GameObject& bedStick = Hidden("TruckControls");
  GameObject& bedButton = Shown("TruckControlButton");
  GameObject& gravel = Shown("GravelStones");
  GameObject& sand = Shown("Sand");
  explicit TruckLesson(int selected, int unlocked = 1) : Lesson(selected, 5, unlocked) {
    controller.TruckControls = &bedStick;
    controller.TruckControlButton = &bedButton;
    controller.GravelStones = &gravel;
    controller.Sand = &sand;
    Open();
  }
};

TEST(GameController, KeepsTheStoredLessonAndAppliesItsSetUpRowLast) {
  struct Case {
    int lesson;
    bool hookAt4;
    bool bucket, hook, cab, held, failVolume, coins, trenchBox, engineButton;
  };
  // clang-format off
  for (const Case& c : {
           // Columns after the lesson and the flag: bucket, hook, cab camera, held, fail volume,
           // coins, trench box, engine button. Lesson 5, for example, wants the bucket, the coins
           // and the engine button. Lesson 4 stands twice, since its flag swaps the bucket for the
           // hook.
           Case{0, false, false, false, true,  true,  false, false, false, false},
           Case{1, false, true,  false, true,  true,  true,  false, false, false},
           Case{3, false, false, false, false, false, false, false, true,  true},
           Case{4, false, true,  false, false, false, false, false, false, true},
           Case{4, true,  false, true,  false, false, false, false, false, true},
           Case{5, false, true,  false, false, false, false, true,  false, true},
           Case{8, false, false, true,  false, false, false, false, false, true}}) {
    // clang-format on
    SCOPED_TRACE(testing::Message() << c.lesson << (c.hookAt4 ? " hook" : ""));
    // Each case gets a fresh scene, so a piece switched by one lesson cannot leak into the next.
    // Some pieces start opposite to what is expected: lesson 3 has to hide the bucket, which the
    // fixture shows.
    ExcavatorLesson t(c.lesson, 1, c.hookAt4);
    EXPECT_EQ(t.controller.levelNo, c.lesson);
    for (int i = 0; i < 10; ++i)
      EXPECT_EQ(t.world.FindPath("Lesson" + std::to_string(i)) != nullptr, i == c.lesson) << i;
    EXPECT_TRUE(t.vehicle.ActiveSelf());
    EXPECT_EQ(t.vehicle.GetTransform().Position(), Vec3(4, 1, -6));
    EXPECT_EQ(t.world.FindPath("SpareVehicle"), nullptr) << "only the first machine is kept";
    EXPECT_EQ(t.bucket.ActiveSelf(), c.bucket);
    EXPECT_EQ(t.hook.ActiveSelf(), c.hook);
    EXPECT_EQ(t.innerCamera.ActiveSelf(), c.cab);
    EXPECT_EQ(t.mainCamera.ActiveSelf(), !c.cab);
    EXPECT_EQ(t.Held(), c.held);
    EXPECT_EQ(t.failVolume.ActiveSelf(), c.failVolume);
    EXPECT_EQ(t.coins.ActiveSelf(), c.coins);
    EXPECT_EQ(t.clock.isRunning, c.coins);
    EXPECT_EQ(t.trenchBox.ActiveSelf(), c.trenchBox);
    EXPECT_EQ(t.engineButton.ActiveSelf(), c.engineButton);
    // The cab's listener is expected off while the machine is held and on otherwise. This holds at
    // set-up; starting the first lesson's engine turns it on with the machine still held.
    EXPECT_EQ(t.innerCamera.GetComponent<AudioListener>()->Enabled(), !c.held);
    EXPECT_TRUE(t.objective.ActiveSelf());
    EXPECT_EQ(t.controller.ObjectiveText->text, "Lesson " + std::to_string(c.lesson));
  }
}

TEST(GameController, TheEngineReleasesTheMachineAndTheArmSwitchHoldsIt) {
  ExcavatorLesson t(2);
  EXPECT_TRUE(t.Held() == false) << "lesson 2 is not held before its engine";
  // Lesson 2 starts free, so it is held by hand first; otherwise the release by the engine would
  // prove nothing.
  t.controller.HoldVehicle(true);
  t.controller.StartEngineNow();
  EXPECT_TRUE(t.blackOut.ActiveSelf());
  EXPECT_FALSE(t.engineButton.ActiveSelf());
  EXPECT_TRUE(t.armButton.ActiveSelf());
  EXPECT_TRUE(t.driveControls.ActiveSelf());
  EXPECT_FALSE(t.Held());
  EXPECT_TRUE(t.vehicle.GetComponent<VehicleController>()->engineRunning);

  // Arm and drive exclude each other: this call holds the machine, shows both arm sticks and
  // offers the way back to driving, and ExcavatorControlsOff undoes all of that.
  t.controller.ExcavatorControlsOn();
  EXPECT_TRUE(t.Held());
  EXPECT_TRUE(t.arm1.ActiveSelf() && t.arm2.ActiveSelf() && t.driveButton.ActiveSelf());
  EXPECT_FALSE(t.driveControls.ActiveSelf() || t.armButton.ActiveSelf());
  t.controller.ExcavatorControlsOff();
  EXPECT_FALSE(t.Held());
  EXPECT_FALSE(t.arm1.ActiveSelf() || t.arm2.ActiveSelf() || t.driveButton.ActiveSelf());
  EXPECT_TRUE(t.driveControls.ActiveSelf() && t.armButton.ActiveSelf());
}

TEST(GameController, TheFirstLessonStartsTheArmAloneAndKeepsTheMachineHeld) {
  ExcavatorLesson t(0);
  // Unlike StartEngineNow, this start leaves the body kinematic and goes straight to the arm
  // sticks without the drive controls.
  t.controller.StartEngineNowForL1();
  EXPECT_TRUE(t.Held());
  EXPECT_TRUE(t.arm1.ActiveSelf() && t.arm2.ActiveSelf());
  EXPECT_FALSE(t.driveControls.ActiveSelf());
  EXPECT_TRUE(t.innerCamera.GetComponent<AudioListener>()->Enabled());
  EXPECT_TRUE(t.vehicle.GetComponent<VehicleController>()->engineRunning);
}

TEST(GameController, CamerasCycleDrivingCabSideAndOneIsShown) {
  ExcavatorLesson t(2);
  // Joins the names of all active cameras, so two shown at once give a string such as "maincab"
  // and none gives an empty one; both fail the comparison.
  const auto shown = [&] {
    return std::string(t.mainCamera.ActiveSelf() ? "main" : "") +
           (t.innerCamera.ActiveSelf() ? "cab" : "") + (t.sideCamera.ActiveSelf() ? "side" : "");
  };
  for (const char* expected : {"cab", "side", "main", "cab"}) {
    t.controller.CameraChange();
    EXPECT_EQ(shown(), expected);
    EXPECT_EQ(int(t.controller.RccCam) + t.controller.AimCam + t.controller.SideCam, 1);
  }
}

TEST(GameController, ResetPutsTheMachineBackOnlyBelowThirtyAndKeepsItHeldAsItWas) {
  ExcavatorLesson t(2);
  auto* drive = t.vehicle.GetComponent<VehicleController>();
  // The limit is strict: 30 leaves the machine at (20, 1, 20), while 29.9 moves it back.
  for (float speed : {30.f, 29.9f}) {
    SCOPED_TRACE(speed);
    t.vehicle.GetTransform().SetPosition({20, 1, 20});
    // No frame is played between setting the speed and the reset, so the vehicle has no update in
    // which to change it.
    drive->speed = speed;
    t.controller.ResetVehicle();
    EXPECT_EQ(t.vehicle.GetTransform().Position() == Vec3(4, 1, -6), speed < 30);
  }
}

TEST(GameController, TheTracksRunAboveWalkingPaceOnly) {
  ExcavatorLesson t(2);
  auto* drive = t.vehicle.GetComponent<VehicleController>();
  drive->SetEnabled(false);  // the speed as the test sets it
  // 3 sits on the limit and must leave the tracks off, 3.5 starts them, and 0 shows that they stop
  // again.
  for (float speed : {3.f, 3.5f, 0.f}) {
    drive->speed = speed;
    t.Play(0.05f);
    EXPECT_EQ(t.chainL.GetComponent<Animation>()->Enabled(), speed > 3) << speed;
    EXPECT_EQ(t.chainR.GetComponent<Animation>()->Enabled(), speed > 3) << speed;
  }
}

TEST(GameController, CoinsEarnedAreAddedToWhatTheStoreHoldsNotWrittenOverIt) {
  ExcavatorLesson t(5);
  t.Store().SetInt(keys::TotalCoins, 100);
  t.controller.IncreamentScore(10);
  t.Play(0.05f);
  EXPECT_EQ(t.Store().GetInt(keys::TotalCoins), 110);
  t.Store().SetInt(keys::TotalCoins, 1110);  // a reward paid elsewhere meanwhile
  // The store now holds 1110, so adding 10 must give 1120. Writing back a total remembered from
  // before would give 120 and lose the reward.
  t.controller.IncreamentScore(10);
  t.Play(0.05f);
  EXPECT_EQ(t.Store().GetInt(keys::TotalCoins), 1120);
  t.Play(0.5f);
  EXPECT_EQ(t.Store().GetInt(keys::TotalCoins), 1120) << "nothing paid twice";
  EXPECT_EQ(t.controller.TotalScoreText->text, "20");
}

TEST(GameController, TwoObjectivesFiveSecondsApartCloseWithTheFirstHide) {
  ExcavatorLesson t(2);
  // Lets the opening objective run out first, so its pending hide cannot close the panel tested
  // below.
  t.Play(10.1f);
  EXPECT_FALSE(t.objective.ActiveSelf());
  t.controller.showObjective("one");
  t.Play(5);
  t.controller.showObjective("two");
  // By the end of this, "one" was shown 10.1 s ago and "two" 5.1 s ago, so the ten-second hide of
  // the first has closed the panel while the second text still stands in it.
  t.Play(5.1f);
  EXPECT_FALSE(t.objective.ActiveSelf());
  EXPECT_EQ(t.controller.ObjectiveText->text, "two");
}

TEST(LessonScreens, TheUnlockRuleRunsOnceAndOnlyForTheNewestLessonOfEitherRow) {
  struct Case {
    bool truck;
    int selected, unlocked, after;
  };
  // The count rises when the selected lesson is the newest, selected + 1 == unlocked, and stays
  // within the total. So 2 with 3 unlocked gives 4, 1 with 3 is a replay and stays at 3, and 9
  // with 10 and 4 with 5 are last lessons with nothing left to open.
  for (const Case& c : {Case{false, 2, 3, 4}, Case{false, 1, 3, 3}, Case{false, 9, 10, 10},
                        Case{true, 0, 1, 2}, Case{true, 4, 5, 5}}) {
    SCOPED_TRACE(testing::Message() << (c.truck ? "truck " : "excavator ") << c.selected);
    int unlocked = 0;
    float scale = 0;
    bool shown = false;
    if (c.truck) {
      TruckLesson t(c.selected, c.unlocked);
      DumpTruckTrainingSceneHandler::LevelDidCompleted();
      DumpTruckTrainingSceneHandler::LevelDidCompleted();
      unlocked = t.Unlocked();
      scale = t.Scale();
      shown = t.complete.ActiveSelf();
    } else {
      ExcavatorLesson t(c.selected, c.unlocked);
      ExcavatorTrainingSceneHandler::LevelDidCompleted();
      ExcavatorTrainingSceneHandler::ShowLevelCompleteScreen();
      unlocked = t.Unlocked();
      scale = t.Scale();
      shown = t.complete.ActiveSelf();
    }
    EXPECT_EQ(unlocked, c.after);
    EXPECT_FLOAT_EQ(scale, 0.01f);
    EXPECT_TRUE(shown);
  }
}

TEST(LessonScreens, NextOnTheLastLessonReloadsTheSameLesson) {
  // Index 4 is the last of five, so the selection stays; from 2 it moves on to 3. The second
  // fixture has its own run, and so its own store.
  TruckLesson t(4, 5);
  t.handler.NextLevelButtonPressed();
  EXPECT_EQ(t.Store().GetInt(keys::SelectedTruckTrainingLevel), 4);
  TruckLesson u(2, 5);
  u.handler.NextLevelButtonPressed();
  EXPECT_EQ(u.Store().GetInt(keys::SelectedTruckTrainingLevel), 3);
}

TEST(LessonScreens, ALostLessonIsNotCompletedLater) {
  // With two unlocked, lesson 1 is the newest, so a completion would raise the count to 3. That it
  // stays at 2 shows the completion itself was refused, not just its screen.
  ExcavatorLesson t(1, 2);
  t.controller.GameFailedNow();
  t.controller.GameFailedNow();
  EXPECT_TRUE(t.failed.ActiveSelf());
  EXPECT_FLOAT_EQ(t.Scale(), 1) << "the fail screen leaves the clock";
  ExcavatorTrainingSceneHandler::LevelDidCompleted();
  EXPECT_FALSE(t.complete.ActiveSelf());
  EXPECT_EQ(t.Unlocked(), 2);
}

TEST(GameController, TheCoinLessonsTimeUpIsItsFinishAndUnlocksOnce) {
  ExcavatorLesson t(5, 6);
  t.controller.timeUp();
  // The repeat must change nothing: the count goes from 6 to 7 and stays there.
  t.controller.timeUp();
  EXPECT_TRUE(t.timeUp.ActiveSelf());
  // A tenth of the scale the complete screen uses, so the time-up path is told apart from a normal
  // completion even though both unlock.
  EXPECT_FLOAT_EQ(t.Scale(), 0.001f);
  EXPECT_EQ(t.Unlocked(), 7);
  EXPECT_FALSE(t.complete.ActiveSelf());
}

TEST(GameController, TheCoinLessonsClockRunsTwoMinutesToTheTimeUpScreen) {
  ExcavatorLesson t(5, 6);
  // Opening lesson 5 already started the clock. 119 s is short of two minutes; 120.5 s leaves half
  // a second for a clock that counts in steps and may pass zero a little late.
  t.Play(119);
  EXPECT_FALSE(t.timeUp.ActiveSelf());
  t.Play(1.5f);
  EXPECT_TRUE(t.timeUp.ActiveSelf());
  EXPECT_EQ(t.Unlocked(), 7);
}

TEST(GameController, GameCompleteSaysSoThenCompletesThreeSecondsLaterOnce) {
  ExcavatorLesson t(2, 3);
  t.controller.GameComplete();
  // A second call during the delay must not queue a second completion; the count ends at 4, up one
  // from 3.
  t.controller.GameComplete();
  EXPECT_EQ(t.controller.ObjectiveText->text, "Level Completed ...!!!");
  t.Play(2.9f);
  EXPECT_FALSE(t.complete.ActiveSelf());
  t.Play(0.2f);
  EXPECT_TRUE(t.complete.ActiveSelf());
  EXPECT_EQ(t.Unlocked(), 4);
}

TEST(GameControllerDumper, SetUpRowsAndTheBedSwitch) {
  struct Case {
    int lesson;
    bool engineButton, held, side, gravel, sand;
  };
  // Lesson 2 is the one that wants the side camera; 3 wants the gravel and 4 the sand. The first
  // three start held, the last two free.
  for (const Case& c :
       {Case{0, false, true, false, false, false}, Case{1, true, true, false, false, false},
        Case{2, false, true, true, false, false}, Case{3, true, false, false, true, false},
        Case{4, true, false, false, false, true}}) {
    SCOPED_TRACE(c.lesson);
    TruckLesson t(c.lesson);
    EXPECT_EQ(t.engineButton.ActiveSelf(), c.engineButton);
    EXPECT_EQ(t.Held(), c.held);
    EXPECT_EQ(t.sideCamera.ActiveSelf(), c.side);
    EXPECT_EQ(t.gravel.ActiveSelf(), c.gravel);
    EXPECT_EQ(t.sand.ActiveSelf(), c.sand);
    // Starting the engine frees lessons 0 and 1, keeps 2 held for its bed stick and leaves 3 and 4
    // free. The objective panel has to be closed afterwards.
    t.controller.StartEngineNow();
    // The bed lesson goes straight to the bed joystick; the drives show neither switch.
    EXPECT_EQ(t.bedStick.ActiveSelf(), c.lesson == 2);
    EXPECT_EQ(t.Held(), c.lesson == 2);
    EXPECT_EQ(t.bedButton.ActiveSelf(), c.lesson >= 3);
    EXPECT_FALSE(t.objective.ActiveSelf());
  }
}

// ---- the small sensors --------------------------------------------------------------------

TEST(LevelFailedOnCollission, OnlyAnObstacleFailsTheLessonEachContactReports) {
  // Lesson 1 keeps the fail volume active, as the set-up table shows; in the other lessons listed
  // there it is off.
  ExcavatorLesson t(1, 2);
  auto& volume = t.failVolume.AddComponent<BoxCollider>();
  volume.SetIsTrigger(true);
  t.failVolume.AddComponent<LevelFailedOnCollission>();
  GameObject& cone = t.world.CreateGameObject("Cone");
  auto& coneCollider = cone.AddComponent<BoxCollider>();
  t.run.Frame();
  ContactFeed::TriggerEnter(volume, coneCollider);
  EXPECT_FALSE(t.failed.ActiveSelf()) << "untagged";
  cone.SetTag("EnvCol");
  ContactFeed::TriggerEnter(volume, coneCollider);
  EXPECT_TRUE(t.failed.ActiveSelf());
}

TEST(LevelFailedOnCollission, AContactDuringTheCompletionDelayStillFails) {
  ExcavatorLesson t(1, 2);
  t.controller.GameComplete();
  // One second into the three-second completion delay. The three seconds played later run past its
  // end, so a completion still pending would show the screen.
  t.Play(1);
  GameObject& cone = t.world.CreateGameObject("Cone");
  cone.SetTag("EnvCol");
  auto& coneCollider = cone.AddComponent<BoxCollider>();
  auto& volume = t.failVolume.AddComponent<BoxCollider>();
  t.failVolume.AddComponent<LevelFailedOnCollission>();
  t.run.Frame();
  // A solid contact this time, as this volume is not made a trigger; the sensor reports both
  // kinds.
  ContactFeed::CollisionEnter(volume, coneCollider);
  EXPECT_TRUE(t.failed.ActiveSelf());
  t.Play(3);
  EXPECT_FALSE(t.complete.ActiveSelf());
}

TEST(LevelFailedOnCollissionTruck, FailsTheTruckLesson) {
  TruckLesson t(0);
  auto& body = t.vehicle.AddComponent<BoxCollider>();
  t.vehicle.AddComponent<LevelFailedOnCollissionTruck>();
  GameObject& fence = t.world.CreateGameObject("Fence");
  fence.SetTag("EnvCol");
  auto& fenceCollider = fence.AddComponent<BoxCollider>();
  t.run.Frame();
  ContactFeed::CollisionEnter(body, fenceCollider);
  EXPECT_TRUE(t.failed.ActiveSelf());
}

TEST(ArrowController, TheCarriedObjectHidesTheArrowAndShowsTheNextIfAny) {
  ExcavatorLesson t(3);
  GameObject& first = t.world.CreateGameObject("Arrow1");
  GameObject& second = t.world.CreateGameObject("Arrow2");
  GameObject& load = t.world.CreateGameObject("Cylinder");
  auto& loadCollider = load.AddComponent<BoxCollider>();
  // Hidden first, so its turning active is the first arrow's doing; its own sensor is needed from
  // then on.
  second.SetActive(false);
  auto& firstZone = first.AddComponent<BoxCollider>();
  first.AddComponent<ArrowController>().NextArrow = &second;
  auto& secondZone = second.AddComponent<BoxCollider>();
  // NextArrow is left unset here, which is how the last arrow of a chain is marked.
  second.AddComponent<ArrowController>();
  t.run.Frame();
  ContactFeed::TriggerEnter(firstZone, loadCollider);
  EXPECT_TRUE(first.ActiveSelf()) << "untagged";
  load.SetTag("Cylinder");
  ContactFeed::TriggerEnter(firstZone, loadCollider);
  EXPECT_FALSE(first.ActiveSelf());
  EXPECT_TRUE(second.ActiveSelf());
  ContactFeed::TriggerEnter(secondZone, loadCollider);
  EXPECT_FALSE(second.ActiveSelf()) << "the last arrow shows nothing else";
}

TEST(LevelComplete, TheCylinderReachingTheTargetCompletesTheLesson) {
  ExcavatorLesson t(3, 4);
  GameObject& target = t.world.CreateGameObject("Target");
  auto& zone = target.AddComponent<BoxCollider>();
  target.AddComponent<LevelComplete>();
  GameObject& load = t.world.CreateGameObject("Load");
  load.SetTag("Cylinder");
  auto& loadCollider = load.AddComponent<BoxCollider>();
  t.run.Frame();
  // The screen is up with no frame played in between, unlike GameComplete, which waits three
  // seconds.
  ContactFeed::TriggerEnter(zone, loadCollider);
  EXPECT_TRUE(t.complete.ActiveSelf());
  EXPECT_EQ(t.Unlocked(), 5);
}

TEST(HideAnim, EachIntroBringsItsOwnLessonsEngineButton) {
  for (int lesson : {0, 1}) {
    SCOPED_TRACE(lesson);
    ExcavatorLesson t(lesson);
    GameObject& first = t.world.CreateGameObject("L1Button");
    GameObject& second = t.world.CreateGameObject("L2Button");
    GameObject& card = t.world.CreateGameObject("Card");
    GameObject& backdrop = t.world.CreateGameObject("Backdrop");
    for (GameObject* o : {&first, &second, &backdrop}) o->SetActive(false);
    t.controller.StartEngineBtnForL1 = &first;
    t.controller.StartEngineBtnForL2 = &second;
    auto& intro = card.AddComponent<HideAnim>();
    intro.AnimObj = &card;
    intro.AnimBG = &backdrop;
    intro.HideAnimNow();
    EXPECT_TRUE(backdrop.ActiveSelf());
    EXPECT_EQ(first.ActiveSelf(), lesson == 0);
    EXPECT_EQ(second.ActiveSelf(), lesson == 1);
    intro.LetsStartClicked();
    EXPECT_FALSE(card.ActiveSelf() || backdrop.ActiveSelf());
  }
}

TEST(AttachHand, TheBucketMountsOnceThenTheGhostBucketStepFollows) {
  ExcavatorLesson t(0);
  GameObject& zoneObject = t.world.CreateGameObject("AttachZone");
  auto& zone = zoneObject.AddComponent<BoxCollider>();
  zone.SetIsTrigger(true);
  auto& attach = zoneObject.AddComponent<AttachHand>();
  GameObject& button = t.world.CreateGameObject("AttachHandBtn");
  GameObject& loose = t.world.CreateGameObject("Exc_Hand");
  GameObject& ghostArm = t.world.CreateGameObject("Dummy_Exc_Arm");
  GameObject& ghostHand = t.world.CreateGameObject("Dummy_Exc_Hand");
  ghostHand.SetActive(false);
  // The fields are filled before the first frame, in which the component hides the button and the
  // ghost arm that start shown here.
  attach.AttachHandBtn = &button;
  attach.Exc_Hand = &loose;
  attach.Dummy_Exc_Arm = &ghostArm;
  attach.Dummy_Exc_Hand = &ghostHand;
  GameObject& hand = t.world.CreateGameObject("HandTrigger");
  hand.SetTag("HandCol");
  auto& handCollider = hand.AddComponent<BoxCollider>();
  t.run.Frame();
  EXPECT_FALSE(button.ActiveSelf() || ghostArm.ActiveSelf());
  ContactFeed::TriggerStay(zone, handCollider);
  EXPECT_TRUE(button.ActiveSelf());
  ContactFeed::TriggerExit(zone, handCollider);
  EXPECT_FALSE(button.ActiveSelf());
  ContactFeed::TriggerStay(zone, handCollider);
  attach.AttachHandToExcavator();
  EXPECT_FALSE(loose.ActiveSelf());
  // Lesson 0 starts without its bucket, so an active one here comes from the mounting.
  EXPECT_TRUE(t.bucket.ActiveSelf());
  EXPECT_TRUE(t.blackOut.ActiveSelf());
  EXPECT_FALSE(button.ActiveSelf());
  EXPECT_EQ(t.controller.ObjectiveText->text, "Well Done !");
  ContactFeed::TriggerStay(zone, handCollider);
  EXPECT_FALSE(button.ActiveSelf()) << "a mounted bucket is not offered again";
  // The next step follows three seconds after the mounting; 3.1 s carries the test just past it.
  t.Play(3.1f);
  EXPECT_EQ(t.controller.ObjectiveText->text,
            "Let's Start Training... Put Excavator Bucket On The Given Point.");
  EXPECT_TRUE(ghostHand.ActiveSelf());
}

}  // namespace
}  // namespace gw::test
