// The construction level controller: picking the level, the screens, the unlock rule and
// the buttons that leave the level. A small level is built in code: the controller, its
// screens, six parked machines and a number of level roots.

#include "game/construction/GamePlayController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Run.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Analytics.h"
#include "engine/ui/Graphic.h"
#include "engine/vehicle/VehicleController.h"
#include "game/GameTypes.h"
#include "game/app/GameplayScreensHandler.h"
#include "game/app/PrefsKeys.h"
#include "game/app/SavedProgress.h"
#include "game/app/TwinLevel.h"
#include "game/construction/ConstructionState.h"

namespace gw {
namespace {

// What the store holds before the scene opens. Levels are numbered from 0 while `unlocked` is a
// count, so the selected level is the newest one when selected + 1 equals unlocked.
struct Stored {
  int selected = 0;
  int unlocked = 0;
  int total = 10;
};

// A construction level as a scene would hold it. Nothing starts until Open().
struct Level {
  // Has to stay the first member: the references below are initialised through it in declaration
  // order, and it is destroyed after them.
  gw::Run run;
  World& world = run.GetWorld();
  std::shared_ptr<CaptureSink> log = std::make_shared<CaptureSink>();
  GameObject& root = world.CreateStaged("GamePlayController");
  GamePlayController& controller = root.AddComponent<GamePlayController>();
  // Gives the controller its second lookup name, through a child that carries no controller
  // itself.
  GameObject& handlerName = world.CreateStaged("GamePlaySceneHandler", &root.GetTransform());
  GameObject& canvas = world.CreateStaged("Canvas");
  GameObject& pause = world.CreateStaged("PauseScreen", &canvas.GetTransform());
  GameObject& complete = world.CreateStaged("GameCompleteScreen", &canvas.GetTransform());
  GameObject& fail = world.CreateStaged("GameFailScreen", &canvas.GetTransform());
  GameObject& card = world.CreateStaged("RandomCardScreen", &canvas.GetTransform());
  std::vector<GameObject*> levels;
  std::vector<VehicleController*> vehicles;
  // Only top-level objects belong here; the screens come along as children of the canvas. A
  // derived level adds its own roots before Open().
  std::vector<GameObject*> roots{&root, &canvas};

  // Builds the level and fills the store but starts nothing, so a test can still change the
  // controller's fields or the store before Open().
  explicit Level(int levelRoots = 6, Stored stored = {}) {
    RegisterAllTypes();
    run.GetLog().AddSink(log);
    Prefs& store = SavedProgress();
    store.SetInt(keys::SelectedLevel, stored.selected);
    store.SetInt(keys::UnlockedLevelsCount, stored.unlocked);
    store.SetInt(keys::TotalLevels, stored.total);
    // The other three screens are left as they were created, so that a test can see scene start
    // hide them.
    card.SetActive(false);
    controller.PauseScreen = &pause;
    controller.GCScreen = &complete;
    controller.GFScreen = &fail;
    controller.RandomCardScreen = &card;
    GameObject& parked = world.CreateStaged("Vehicles");
    // The position in this list is the machine's role number, by which the tests pick it: 0 is the
    // crusher, 1 the excavator, 5 the dumper. Changing the order breaks those tests.
    for (const char* name :
         {"RockBreaker", "Excavator", "RoadRoller", "Truck", "Blading", "Dumper"}) {
      GameObject& v = world.CreateStaged(name, &parked.GetTransform());
      auto& vc = v.AddComponent<VehicleController>();
      // Every machine starts drivable, so that parking them at entry makes a visible difference.
      vc.canControl = true;
      vehicles.push_back(&vc);
      controller.Vehicles.emplace_back(&v);
    }
    GameObject& levelsRoot = world.CreateStaged("Levels");
    for (int i = 0; i < levelRoots; ++i) {
      GameObject& l = world.CreateStaged("Level" + std::to_string(i), &levelsRoot.GetTransform());
      // All roots start hidden; one that is shown later was shown by the controller.
      l.SetActive(false);
      levels.push_back(&l);
      controller.Levels.emplace_back(&l);
    }
    roots.push_back(&parked);
    roots.push_back(&levelsRoot);
  }

  // The scene opens (entry) and plays its first frame (scene start).
  void Open() {
    // Entry reads the store and the controller's choices here, so changes made to them after this
    // call come too late for picking the level.
    world.AdoptAll(roots);
    run.Frame();
  }

  Prefs& Store() { return SavedProgress(); }
  float TimeScale() { return run.GetTime().timeScale; }
  // The scene the loading scene was told to open next.
  std::string Leaving() { return Store().GetString(keys::ZUNTSceneToLoadName); }
  int Count(const std::string& line) const { return log->Count(line); }
  std::vector<bool> LevelsShown() const {
    std::vector<bool> shown;
    for (GameObject* l : levels) shown.push_back(l->ActiveSelf());
    return shown;
  }
};

TEST(GamePlayController, EntryPlaysTheStoredLevelWithEveryMachineParked) {
  Level l(6, {.selected = 2, .unlocked = 3});
  l.Open();
  EXPECT_EQ(l.controller.LevelCheck, 2);
  EXPECT_EQ(l.LevelsShown(), (std::vector<bool>{false, false, true, false, false, false}));
  // Every machine is parked at entry; level 2's first task then hands over the excavator.
  for (VehicleController* v : l.vehicles) EXPECT_EQ(v->canControl, v == l.vehicles[1]) << v->Name();
  EXPECT_FALSE(l.vehicles[1]->engineRunning) << "the excavator's engine is toggled";
  // The crusher was parked but not handed over, so its engine flag stays as it was.
  EXPECT_TRUE(l.vehicles[0]->engineRunning);
  EXPECT_EQ(l.Count("Level: 2"), 1);
  EXPECT_EQ(l.Store().GetInt(keys::SelectedLevel), 2) << "left as the level list set it";
}

TEST(GamePlayController, SceneStartHidesTheScreensAndBothLookupNamesLeadToIt) {
  Level l;
  // With the references empty, the controller has to find the screens in the scene, so the object
  // names given in Level matter here.
  l.controller.PauseScreen.Reset();  // found by its name instead
  l.controller.GFScreen.Reset();
  l.Open();
  EXPECT_EQ(GamePlayController::Instance(), &l.controller);
  EXPECT_EQ(l.controller.PauseScreen.Get(), &l.pause);
  EXPECT_EQ(l.controller.GFScreen.Get(), &l.fail);
  for (GameObject* s : {&l.pause, &l.complete, &l.fail}) EXPECT_FALSE(s->ActiveSelf()) << s->Name();
  EXPECT_EQ(GamePlayController::Lookup("GamePlayController"), &l.controller);
  EXPECT_EQ(GamePlayController::Lookup("GamePlaySceneHandler"), &l.controller);
  // The canvas exists but leads to no controller, so a name that merely matches an object is not
  // enough.
  EXPECT_EQ(GamePlayController::Lookup("Canvas"), nullptr);
  EXPECT_EQ(l.controller.task, 0);
}

TEST(GamePlayController, ALevelChosenInTheSceneIsPlayedButTheUnlockFollowsTheStoredOne) {
  Level l(6, {.selected = 0, .unlocked = 1});
  // The choice made in the scene decides which root is shown and which task starts, while the
  // stored selection stays at 0.
  l.controller.selectLevelByChoice = true;
  l.controller.levelCheck = 3;
  l.controller.selectTaskByChoice = true;
  l.controller.taskNo = 1;
  l.Open();
  EXPECT_EQ(l.LevelsShown(), (std::vector<bool>{false, false, false, true, false, false}));
  EXPECT_EQ(l.controller.task, 1);
  // The log line reports the stored level, not level 3 that is being played.
  EXPECT_EQ(l.Count("Level: 0"), 1);
  GamePlayController::LevelDidCompleted();
  // The unlock compares stored values: selected 0 + 1 equals unlocked 1, so the count goes to 2.
  // Had the played level 3 been used, 4 would not match 1 and nothing would be unlocked.
  EXPECT_EQ(l.Store().GetInt(keys::UnlockedLevelsCount), 2) << "stored level 0 was the newest";
}

TEST(GamePlayController, CompletingUnlocksOneLevelOnlyForTheNewestAndNotPastTheLast) {
  struct Case {
    int unlocked, selected, total, after;
  };
  // The count grows by one only if selected + 1 equals unlocked and unlocked is below total. So 5
  // + 1 = 6 gives 7, and 2 + 1 = 3 against 5 leaves 5. For the last level 9 + 1 = 10 matches, but
  // the total of 10 is already reached.
  for (Case c : {Case{1, 0, 10, 2},     // first completion on a fresh install
                 Case{2, 0, 10, 2},     // level 0 again
                 Case{5, 2, 10, 5},     // an older level
                 Case{6, 5, 10, 7},     // the newest
                 Case{10, 9, 10, 10}})  // the last level
  {
    // Ten roots, so that each selected level exists in the scene; with the default six, level 9
    // would send the player back to the list instead of starting.
    Level l(10, {.selected = c.selected, .unlocked = c.unlocked, .total = c.total});
    l.Open();
    GamePlayController::LevelDidCompleted();
    EXPECT_EQ(l.Store().GetInt(keys::UnlockedLevelsCount), c.after)
        << c.unlocked << "/" << c.selected;
    EXPECT_TRUE(l.complete.ActiveSelf());
    // The clock is slowed to a hundredth and not stopped, so game time still creeps on behind the
    // screen.
    EXPECT_FLOAT_EQ(l.TimeScale(), 0.01f);
    EXPECT_EQ(l.Count("level selected on complete: " + std::to_string(c.selected)), 1);
    EXPECT_EQ(l.Count("TotalLevels on complete: " + std::to_string(c.total)), 1);
    // The logged count is the one from before the unlock, not the new value.
    EXPECT_EQ(l.Count("UnlockedLevelsCount on complete: " + std::to_string(c.unlocked)), 1);
    EXPECT_EQ(l.Count("Ad event: GameComplete"), 1);
  }
}

TEST(GamePlayController, ASecondCompletionOnlySlowsTheClockAgain) {
  Level l(6, {.selected = 0, .unlocked = 1});
  l.Open();
  GamePlayController::LevelDidCompleted();
  // Puts the clock back to full speed, so that the effect of the second completion can be seen.
  l.run.GetTime().timeScale = 1;
  l.controller.LevelDidCompletedNonStatic();  // a late sensor
  EXPECT_FLOAT_EQ(l.TimeScale(), 0.01f);
  // The unlock rule alone would also keep this at 2, because 0 + 1 no longer equals 2. The two
  // counts below are what show that the completion steps did not run again.
  EXPECT_EQ(l.Store().GetInt(keys::UnlockedLevelsCount), 2);
  EXPECT_EQ(l.Count("Ad event: GameComplete"), 1);
  EXPECT_EQ(l.Count("level selected on complete: 0"), 1);
}

TEST(GamePlayController, WithGiftCardsTheCompleteScreenAndTheUnlockWaitForTheCards) {
  Level l(6, {.selected = 0, .unlocked = 1});
  // With cards, completion is split in two: it slows the clock and shows the cards, and the gift
  // callback later does the unlock, the complete screen and the ad event.
  l.controller.GiveCardOnLevelComplete = true;
  l.Open();
  GamePlayController::LevelDidCompleted();
  EXPECT_TRUE(l.card.ActiveSelf());
  EXPECT_FALSE(l.complete.ActiveSelf());
  // Leaving the scene while the cards are showing would therefore leave the level after this one
  // locked.
  EXPECT_EQ(l.Store().GetInt(keys::UnlockedLevelsCount), 1);
  EXPECT_FLOAT_EQ(l.TimeScale(), 0.01f);
  EXPECT_EQ(l.Count("Ad event: GameComplete"), 0);

  l.run.PlayFor(2);  // the player looks at the cards
  // Picks up where the completion stopped. The second completion guard must not block this call,
  // or the unlock would be lost.
  l.controller.GiftDidGivenNonStatic();
  EXPECT_EQ(l.Count("Gift Did Given Non Static"), 1);
  EXPECT_FALSE(l.card.ActiveSelf());
  EXPECT_TRUE(l.complete.ActiveSelf());
  EXPECT_EQ(l.Store().GetInt(keys::UnlockedLevelsCount), 2);
  EXPECT_EQ(l.Count("Ad event: GameComplete"), 1);
}

TEST(GamePlayController, PauseTwiceAndResumeWithoutPause) {
  Level l;
  l.Open();
  l.controller.ResumeButtonPressed();  // nothing to resume: the clock is still set to 1
  EXPECT_FLOAT_EQ(l.TimeScale(), 1.0f);
  l.controller.PauseButtonPressed();
  EXPECT_TRUE(l.pause.ActiveSelf());
  EXPECT_FLOAT_EQ(l.TimeScale(), 0.01f);
  // A speed that is neither paused nor full, so that the second press can be seen to set the
  // clock.
  l.run.GetTime().timeScale = 0.5f;
  l.controller.PauseButtonPressed();
  EXPECT_FLOAT_EQ(l.TimeScale(), 0.01f) << "the second press sets the clock again";
  EXPECT_EQ(l.Count("Ad event: GamePause"), 1) << "and nothing else";
  l.controller.ResumeButtonPressed();
  EXPECT_FALSE(l.pause.ActiveSelf());
  EXPECT_FLOAT_EQ(l.TimeScale(), 1.0f);
  // The pause screen is already closed here, yet the clock is slow: resuming sets it to 1 whether
  // or not a pause is open.
  l.run.GetTime().timeScale = 0.01f;
  l.controller.ResumeButtonPressed();
  EXPECT_FLOAT_EQ(l.TimeScale(), 1.0f);
}

TEST(GamePlayController, FailingShowsTheFailScreenOnce) {
  Level l;
  l.Open();
  l.controller.LevelDidFailedNonStatic();
  EXPECT_TRUE(l.fail.ActiveSelf());
  EXPECT_FLOAT_EQ(l.TimeScale(), 0.01f);
  // Unlike a repeated completion, which slows the clock again, a repeated fail must leave this
  // value alone.
  l.run.GetTime().timeScale = 1;
  // The static and the member entry point share one guard, so a fail through either of them makes
  // the other do nothing.
  GamePlayController::LevelDidFailed();
  EXPECT_FLOAT_EQ(l.TimeScale(), 1.0f) << "a repeated fail changes nothing";
  EXPECT_EQ(l.Count("Ad event: GameFail"), 1);
}

TEST(GamePlayController, LeavingRestoresTheClock) {
  // Each case holds the button to press, the scene it must ask for and how many home ad events it
  // sends; Restart sends none.
  struct Case {
    void (GamePlayController::*press)();
    const char* target;
    int homeAds;
  };
  for (Case c : {Case{&GamePlayController::RestartButtonPressed, "Gameplay", 0},
                 Case{&GamePlayController::HomeButtonPressed, "LevelSelection", 1}}) {
    Level l;
    l.Open();
    // Pausing first slows the clock to 0.01, so the check for full speed below has something to
    // prove.
    l.controller.PauseButtonPressed();
    (l.controller.*c.press)();
    EXPECT_FLOAT_EQ(l.TimeScale(), 1.0f);
    EXPECT_EQ(l.Leaving(), c.target);
    EXPECT_EQ(l.Count("Ad event: GameplayHome"), c.homeAds);
  }
}

TEST(GamePlayController, NextGoesOnInsideTheSceneAndBackToTheListAfterItsLastLevel) {
  // `selectedAfter` is the level stored once Next was pressed, and a null `logged` means that no
  // log line is checked for the case.
  struct Case {
    int levelRoots, selected;
    int selectedAfter;
    const char* target;
    const char* logged;
  };
  // Next is selected + 1. If the scene has that root, it is stored and the scene reopens: 4 gives
  // 5 of roots 0 to 5. If the list has it but the scene does not, as with 6, the selection stays
  // and the list opens. After level 9 of 10 there is no next, so 9 is played again.
  for (Case c :
       {Case{6, 0, 1, "Gameplay", "SelectedLevel: 1"},
        Case{6, 4, 5, "Gameplay", "SelectedLevel: 5"},
        // levels 6 to 9 of the list are still to come
        Case{6, 5, 5, "LevelSelection", "Level 6 is not in this scene yet; back to the level list"},
        // the last level of the list replays itself
        Case{10, 9, 9, "Gameplay", nullptr}}) {
    // Storing unlocked as selected + 1 makes the level the newest one, as when a player gets there
    // by playing.
    Level l(c.levelRoots, {.selected = c.selected, .unlocked = c.selected + 1});
    l.Open();
    // Completing also slows the clock, so the later check shows that Next sets it back to full
    // speed.
    GamePlayController::LevelDidCompleted();
    l.controller.NextLevelButtonPressed();
    EXPECT_EQ(l.Store().GetInt(keys::SelectedLevel), c.selectedAfter) << c.selected;
    EXPECT_EQ(l.Leaving(), c.target) << c.selected;
    EXPECT_FLOAT_EQ(l.TimeScale(), 1.0f);
    if (c.logged) {
      EXPECT_EQ(l.Count(c.logged), 1) << c.selected;
    }
    // A list of 10 ends at index 9, so 10 must not be stepped to in any of the cases.
    EXPECT_FALSE(l.log->Contains("SelectedLevel: 10"));
  }
}

TEST(GamePlayController, AStoredLevelTheSceneDoesNotHaveSendsThePlayerBackToTheList) {
  // Past the end of the list of 10, the last of the list is read.
  for (auto [stored, read] : {std::pair{6, 6}, {9, 9}, {42, 9}, {2147483647, 9}}) {
    // The stored value is capped at total - 1 = 9 before the roots are looked at: 42 reads as 9,
    // while 6 stays 6. The scene has only roots 0 to 5, so neither can be played. The largest int
    // is among the values because adding one to it would overflow.
    Level l(6, {.selected = stored, .unlocked = 1});
    l.Open();
    EXPECT_EQ(l.LevelsShown(), std::vector<bool>(6, false)) << stored;
    EXPECT_EQ(l.Leaving(), "LevelSelection") << stored;
    EXPECT_EQ(
        l.Count("Level " + std::to_string(read) + " is not in this scene; back to the level list"),
        1);
    l.run.PlayFor(1);  // the scene goes on harmlessly until the change
    EXPECT_EQ(GamePlayController::Instance(), &l.controller);
  }
}

// Below the list's start, its first level is read and played.
TEST(GamePlayController, AStoredLevelBelowZeroPlaysTheFirstLevel) {
  // The second value is the smallest int. It is written as a difference because 2147483648 does
  // not fit an int.
  for (int stored : {-1, -2147483647 - 1}) {
    Level l(6, {.selected = stored, .unlocked = 1});
    l.Open();
    EXPECT_EQ(l.LevelsShown(), (std::vector<bool>{true, false, false, false, false, false}))
        << stored;
    EXPECT_EQ(l.Leaving(), "") << stored;
  }
}

TEST(GamePlayController, ClearAllOnEntryEmptiesTheStore) {
  Level l(6, {.selected = 1, .unlocked = 4});
  // A key that has nothing to do with levels, to show that the clearing is not limited to the
  // level keys.
  l.Store().SetInt(keys::TotalCoins, 500);
  l.controller.deleteAllSavedProgress = true;
  l.Open();
  EXPECT_EQ(l.LevelsShown()[1], true) << "the level was picked before the store was cleared";
  EXPECT_FALSE(l.Store().HasKey(keys::TotalCoins));
  EXPECT_FALSE(l.Store().HasKey(keys::UnlockedLevelsCount));
  // The order at entry is pick, clear, log: root 1 is shown, but the selection already reads back
  // as 0 when the line is written.
  EXPECT_EQ(l.Count("Level: 0"), 1) << "the log reads the cleared store";
}

// The chosen mode picks the "Gameplay" variant that Restart reopens, so it outlives the clear;
// a store without one does not gain one.
TEST(GamePlayController, ClearAllOnEntryKeepsTheChosenMode) {
  for (bool chosen : {true, false}) {
    Level l(6, {.selected = 1, .unlocked = 4});
    // Without this the key does not exist, and the clear must not create it while keeping the
    // mode.
    if (chosen) l.Store().SetInt(keys::ModeSelection, 2);
    l.controller.deleteAllSavedProgress = true;
    l.Open();
    EXPECT_FALSE(l.Store().HasKey(keys::UnlockedLevelsCount));
    EXPECT_EQ(l.Store().HasKey(keys::ModeSelection), chosen);
    if (chosen) {
      EXPECT_EQ(l.Store().GetInt(keys::ModeSelection), 2);
    }
  }
}

// What the sensors counted in the last visit (run-wide) starts again at zero with the level.
TEST(GamePlayController, EntryStartsTheSensorsCountersAgain) {
  Level l;
  // The state belongs to the run, so it can be changed before the scene opens, just as an earlier
  // visit would have left it.
  ConstructionState& state = ConstructionState::Current();
  // The counters start above zero because a reset that did not happen would otherwise go
  // unnoticed.
  state.countMarkers = 2;
  state.drillRocksDropCount = 2;
  state.bladeRocksDropCount = 1;
  state.FallCount = 3;
  // A switch, in contrast to the counters: entry leaves it alone.
  state.CrusherRotate = true;
  l.Open();
  EXPECT_EQ(state.countMarkers, 0);
  EXPECT_EQ(state.drillRocksDropCount, 0);
  EXPECT_EQ(state.bladeRocksDropCount, 0);
  EXPECT_EQ(state.FallCount, 0);
  EXPECT_TRUE(state.CrusherRotate) << "the switches keep their values across scenes";
}

TEST(GamePlayController, TheSharedEntryPointsWithoutALiveControllerDoNothing) {
  // Nothing: no unlock, the clock at full speed, no ad event.
  auto expectNothing = [](gw::Run& run, const CaptureSink& log) {
    EXPECT_EQ(GamePlayController::Instance(), nullptr);
    EXPECT_EQ(SavedProgress(run).GetInt(keys::UnlockedLevelsCount), 1);
    EXPECT_FLOAT_EQ(run.GetTime().timeScale, 1.0f);
    EXPECT_FALSE(log.Contains("Ad event:"));
    EXPECT_EQ(run.Get<Analytics>().EventCount(), 0);
  };
  // These are static, so they can be called when no controller exists and have to check for one
  // themselves.
  auto enter = [] {
    GamePlayController::LevelDidCompleted();
    GamePlayController::LevelDidFailed();
    GamePlayController::ShowLevelCompleteScreen();
  };
  {
    gw::Run run;
    auto log = std::make_shared<CaptureSink>();
    run.GetLog().AddSink(log);
    // With one level unlocked and none selected, a completion that got through would raise this to
    // 2.
    SavedProgress(run).SetInt(keys::UnlockedLevelsCount, 1);
    SavedProgress(run).SetInt(keys::TotalLevels, 10);
    enter();
    expectNothing(run, *log);
  }
  {
    // The second situation: a controller did exist and was destroyed, so a pointer kept to it
    // would now dangle.
    Level l(6, {.selected = 0, .unlocked = 1});
    l.Open();
    // Destroys at once, without waiting for a frame, so the calls below already find the
    // controller gone.
    l.world.DestroyImmediate(l.root);
    l.log->Clear();
    // The count is compared with this baseline and not with zero, so events sent while the level
    // opened do not matter.
    const int events = l.run.Get<Analytics>().EventCount();
    enter();
    EXPECT_EQ(l.run.Get<Analytics>().EventCount(), events);
    EXPECT_EQ(l.Store().GetInt(keys::UnlockedLevelsCount), 1);
    EXPECT_FLOAT_EQ(l.run.GetTime().timeScale, 1.0f);
    EXPECT_FALSE(l.log->Contains("Ad event:"));
    EXPECT_EQ(GamePlayController::Instance(), nullptr) << "a destroyed controller is gone";
  }
}

TEST(GamePlayController, TheSwitchesAreSharedForTheRunAndOutliveTheScene) {
  gw::Run run;
  ConstructionState::Current().CrusherRotate = true;
  ConstructionState::Current().countMarkers = 3;
  // Unloading resets neither switches nor counters; the counters return to zero only when a
  // controller enters a level.
  run.GetWorld().UnloadScene();
  EXPECT_TRUE(ConstructionState::Current().CrusherRotate);
  EXPECT_EQ(ConstructionState::Current().countMarkers, 3);
  // The first run is still alive here, yet Current() answers for the newer one.
  gw::Run fresh;
  EXPECT_FALSE(ConstructionState::Current().CrusherRotate) << "a new run is a new game";
}

// ---- the template twin ------------------------------------------------------------------

TEST(GameplayScreensHandler, ReportsToItsOwnInstanceNotTheConstructionController) {
  test::TwinLevel t(0, 1);
  t.handler.GiveCardOnLevelComplete = true;  // without a card screen: straight to the screen
  // This call looks for a construction controller, finds none and must not reach the handler,
  // although the two have entry points of the same name.
  GamePlayController::LevelDidFailed();
  EXPECT_FALSE(t.fail.ActiveSelf());
  t.handler.LevelDidFailedNonStatic();
  EXPECT_TRUE(t.fail.ActiveSelf());
  GameplayScreensHandler::LevelDidCompleted();
  EXPECT_TRUE(t.complete.ActiveSelf());
}

}  // namespace
}  // namespace gw

namespace gw {
namespace {

// A level with the task chain's panels, guidance line and a driver on foot.
struct TaskLevel : Level {
  GameObject& hud = world.CreateStaged("HUD", &canvas.GetTransform());
  GameObject& infoObj = world.CreateStaged("LevelInfoTextObj", &hud.GetTransform());
  Text& info = world.CreateStaged("LevelInfoText", &infoObj.GetTransform()).AddComponent<Text>();
  GameObject& crusherButton = world.CreateStaged("CrusherButton", &hud.GetTransform());
  GameObject& crushControl = world.CreateStaged("CrushControl", &hud.GetTransform());
  GameObject& drivePanel = world.CreateStaged("VehicleControlsObj", &hud.GetTransform());
  GameObject& backButton = world.CreateStaged("VehicleControlButton", &hud.GetTransform());
  GameObject& excavatorButton = world.CreateStaged("ExcavatorControlButton", &hud.GetTransform());
  GameObject& arm1 = world.CreateStaged("ExcavatorControl1", &hud.GetTransform());
  GameObject& arm2 = world.CreateStaged("ExcavatorControl2", &hud.GetTransform());
  GameObject& armHook = world.CreateStaged("ExcavatorControlHook", &hud.GetTransform());
  GameObject& character = world.CreateStaged("Character");
  GameObject& rough = world.CreateStaged("RoughAreaObj");

  // Unlocks exactly up to the level being played, so completing it counts as completing the newest
  // one.
  explicit TaskLevel(int level) : Level(6, {.selected = level, .unlocked = level + 1}) {
    controller.LevelInfoText = &info;
    controller.LevelInfoTextObj = &infoObj;
    controller.CrusherButton = &crusherButton;
    controller.CrushControl = &crushControl;
    controller.VehicleControlsObj = &drivePanel;
    controller.VehicleControlButton = &backButton;
    controller.ExcavatorControlButton = &excavatorButton;
    controller.ExcavatorControl1 = &arm1;
    controller.ExcavatorControl2 = &arm2;
    controller.ExcavatorControlHook = &armHook;
    controller.Character = &character;
    controller.RoughAreaObj = &rough;
    // These start hidden so that a test can see the controller show them. The driving panel and
    // the excavator button are not in the list and keep the state they were created with.
    for (GameObject* o :
         {&infoObj, &crusherButton, &crushControl, &backButton, &arm1, &arm2, &armHook, &character})
      o->SetActive(false);
    // Freezing a machine works on its rigidbody, and Frozen() reads that component without a null
    // check, so every machine needs one.
    for (VehicleController* v : vehicles) v->GetGameObject().AddComponent<Rigidbody>();
    // The markers become children 0, 1 and 2 of the rough area; the marker test relies on that
    // order.
    for (int i = 0; i < 3; ++i) world.CreateStaged("Marker", &rough.GetTransform());
    roots.push_back(&character);
    roots.push_back(&rough);
  }
  GameObject& Vehicle(int role) { return vehicles[role]->GetGameObject(); }
  // Frozen means kinematic: the physics engine no longer moves the body by forces.
  bool Frozen(int role) { return Vehicle(role).GetComponent<Rigidbody>()->isKinematic; }
};

TEST(GamePlayTasks, LevelZeroHandsTheCrusherOverToTheDriverThenEndsOnTheExplosion) {
  TaskLevel l(0);
  l.Open();
  EXPECT_EQ(l.controller.CurrentVehicle.Get(), &l.Vehicle(0));
  EXPECT_TRUE(l.vehicles[0]->canControl);
  EXPECT_TRUE(l.crusherButton.ActiveSelf());
  EXPECT_EQ(l.info.text, "Crush The Stones With Crusher");
  EXPECT_TRUE(l.infoObj.ActiveSelf());
  l.run.PlayFor(3.2);
  EXPECT_FALSE(l.infoObj.ActiveSelf()) << "the guidance line goes after 3 s";

  // Each call ends the current task and sets up the next: the old machine is hidden and parked,
  // its buttons go, and the new guidance line is shown.
  l.controller.TaskHandler();  // fourth rock crushed
  EXPECT_EQ(l.controller.task, 1);
  EXPECT_FALSE(l.Vehicle(0).ActiveSelf());
  EXPECT_FALSE(l.vehicles[0]->canControl);
  EXPECT_FALSE(l.crusherButton.ActiveSelf());
  EXPECT_FALSE(l.drivePanel.ActiveSelf());
  EXPECT_TRUE(l.character.ActiveSelf());
  EXPECT_EQ(l.info.text, "Plot Mines on Target to Destroy Big Rocks");

  l.controller.DropBomb();
  l.controller.DropBomb();
  EXPECT_TRUE(ConstructionState::Current().Drop);
  // Longer than the 2 s wait that follows the last mine, so it is the missing third mine that
  // holds the step back.
  l.run.PlayFor(2.5);
  EXPECT_EQ(l.controller.task, 1) << "two mines are not enough";
  l.controller.DropBomb();
  l.run.PlayFor(1.5);
  EXPECT_EQ(l.controller.task, 1) << "the step waits 2 s after the third mine";
  // 1.5 + 1.0 = 2.5 s after the third mine, which is past the 2 s wait.
  l.run.PlayFor(1.0);
  EXPECT_EQ(l.controller.task, 2);
  EXPECT_EQ(l.info.text, "Get Away From Big Rocks Explode From a Distance");

  // Switched on by hand, so that the end of the level can be seen to switch it off.
  ConstructionState::Current().CrusherRotate = true;
  l.controller.ExplosionButton();
  // The level must still be running 2.5 s after the explosion button and be over by 3.5 s, so its
  // end falls between the two.
  l.run.PlayFor(2.5);
  EXPECT_FALSE(l.complete.ActiveSelf() || l.card.ActiveSelf());
  l.run.PlayFor(1.0);
  EXPECT_EQ(l.controller.task, 0);
  EXPECT_FALSE(ConstructionState::Current().CrusherRotate);
  // Either screen will do, since which one appears depends on whether the controller gives cards.
  EXPECT_TRUE(l.card.ActiveSelf() || l.complete.ActiveSelf());
}

TEST(GamePlayTasks, ToolButtonsFreezeTheMachineAndBackToDrivingUndoesIt) {
  TaskLevel l(0);
  l.Open();
  l.controller.CrushOn();
  EXPECT_TRUE(l.Frozen(0));
  EXPECT_TRUE(l.crushControl.ActiveSelf());
  EXPECT_TRUE(l.backButton.ActiveSelf());
  EXPECT_FALSE(l.drivePanel.ActiveSelf());
  EXPECT_FALSE(l.crusherButton.ActiveSelf());
  l.controller.CrusherControlOn();
  // Undoes what the tool button did to the body, the panels and the buttons, but leaves the shared
  // rotate switch as it is.
  l.controller.VehicleControlling();
  EXPECT_FALSE(l.Frozen(0));
  EXPECT_FALSE(l.crushControl.ActiveSelf());
  EXPECT_TRUE(l.drivePanel.ActiveSelf());
  EXPECT_TRUE(l.crusherButton.ActiveSelf());
  EXPECT_TRUE(ConstructionState::Current().CrusherRotate) << "the drill keeps turning";
}

// Each tool button freezes its machine and swaps the driving panel for the tool's; back to
// driving closes the tool of the machine being driven, and only that one.
TEST(GamePlayTasks, BackToDrivingClosesTheToolOfTheDrivenMachineOnly) {
  // Pointers to members let one test body run for four machines: the role number, the button that
  // opens the tool, the tool's panel and the button that is hidden meanwhile.
  struct Case {
    int role;
    void (GamePlayController::*open)();
    Ref<GameObject> GamePlayController::*panel;
    Ref<GameObject> GamePlayController::*button;
  };
  using C = GamePlayController;
  for (const Case& c :
       {Case{0, &C::CrushOn, &C::CrushControl, &C::CrusherButton},
        Case{1, &C::ExcavatorControlling, &C::ExcavatorControl1, &C::ExcavatorControlButton},
        Case{3, &C::TruckBackControl, &C::TruckLifterControl, &C::TruckLiftButton},
        Case{4, &C::BladerControlling, &C::BladeerControl, &C::BladerButton}}) {
    TaskLevel l(3);
    // TaskLevel has no truck or blade controls, so they are made here. It has to happen before
    // Open(), which takes over the canvas with its children.
    for (auto [field, name] : {std::pair{&C::TruckLifterControl, "TruckLifterControl"},
                               {&C::TruckLiftButton, "TruckLiftButton"},
                               {&C::BladeerControl, "BladeerControl"},
                               {&C::BladerButton, "BladerButton"}})
      l.controller.*field = &l.world.CreateStaged(name, &l.hud.GetTransform());
    l.Open();
    GameObject& panel = *(l.controller.*c.panel);
    GameObject& button = *(l.controller.*c.button);
    // Shown by hand, whatever the level's task did with it, so that hiding it on opening the tool
    // can be checked.
    button.SetActive(true);
    (l.controller.*c.open)();
    EXPECT_TRUE(l.Frozen(c.role)) << c.role;
    EXPECT_TRUE(panel.ActiveSelf()) << c.role;
    EXPECT_FALSE(button.ActiveSelf()) << c.role;
    EXPECT_FALSE(l.drivePanel.ActiveSelf()) << c.role;

    // Another machine becomes the driven one while the tool is still open. Going back to driving
    // then must not release the first machine or close its panel.
    l.controller.CurrentVehicle = &l.Vehicle(5);  // the dumper has no tool
    l.controller.VehicleControlling();
    EXPECT_TRUE(l.Frozen(c.role)) << c.role;
    EXPECT_TRUE(panel.ActiveSelf()) << c.role;

    // With the right machine driven again, the same call now frees it and swaps the panels back.
    l.controller.CurrentVehicle = &l.Vehicle(c.role);
    l.controller.VehicleControlling();
    EXPECT_FALSE(l.Frozen(c.role)) << c.role;
    EXPECT_FALSE(panel.ActiveSelf()) << c.role;
    EXPECT_TRUE(button.ActiveSelf()) << c.role;
    EXPECT_TRUE(l.drivePanel.ActiveSelf()) << c.role;
    EXPECT_FALSE(l.backButton.ActiveSelf()) << c.role;
  }
}

TEST(GamePlayTasks, TheExcavatorPanelShowsTheHookControlsOnlyInLevelZeroTaskOne) {
  // Each entry is level, task and whether the hook controls are expected. The second has the right
  // level but the wrong task, and the third the wrong level, so both conditions are needed.
  for (auto [level, task, hook] : {std::tuple{0, 1, true}, {0, 0, false}, {3, 0, false}}) {
    TaskLevel l(level);
    l.Open();
    // Sets the task number directly instead of playing up to it; the panel choice reads it at the
    // moment the button is pressed.
    l.controller.task = task;
    l.controller.ExcavatorControlling();
    EXPECT_TRUE(l.Frozen(1));
    EXPECT_TRUE(l.arm1.ActiveSelf());
    EXPECT_EQ(l.armHook.ActiveSelf(), hook) << level << "," << task;
    // Hook controls and second arm panel exclude each other, while the first arm panel is shown in
    // either case.
    EXPECT_EQ(l.arm2.ActiveSelf(), !hook) << level << "," << task;
  }
}

TEST(GamePlayTasks, MarkersEndTheTaskHalfASecondAfterTheLastOneOnlyWhenTheFirstIsGone) {
  TaskLevel l(1);
  l.Open();
  l.controller.TaskHandler();  // drum task done: the roller's turn
  ASSERT_EQ(l.controller.task, 1);
  ConstructionState& state = ConstructionState::Current();
  Transform& rough = l.rough.GetTransform();
  // The two later markers go first, which leaves child 0, the one the controller looks at,
  // standing.
  rough.GetChild(1)->GetGameObject().SetActive(false);
  rough.GetChild(2)->GetGameObject().SetActive(false);
  // Stands for three markers counted by the sensors. The full count alone does not end the task.
  state.countMarkers = 3;
  // Twice the half-second delay, so an ending that was already under way would have shown by now.
  l.run.PlayFor(1.0);
  EXPECT_EQ(l.controller.task, 1) << "the first marker still stands";
  rough.GetChild(0)->GetGameObject().SetActive(false);
  // One frame is enough for the controller to notice and to zero the count; that also keeps later
  // frames from ending the task a second time.
  l.run.Frame();
  EXPECT_EQ(state.countMarkers, 0);
  // Past the half second, so the delayed ending has run.
  l.run.PlayFor(0.7);
  EXPECT_EQ(l.controller.task, 0) << "level complete";
  // Level 1 was stored with 2 unlocked: 1 + 1 = 2 matches, so the count becomes 3.
  EXPECT_EQ(l.Store().GetInt(keys::UnlockedLevelsCount), 3) << "level 1 was the newest";
}

TEST(GamePlayTasks, GuidanceButtonTogglesFromItsOwnCount) {
  TaskLevel l(0);
  l.Open();
  // The line is already showing from the level's start, but the button does not look at that: it
  // goes by its own press count, so the first press shows and the second hides.
  ASSERT_TRUE(l.infoObj.ActiveSelf());
  l.controller.ShowInfo();
  EXPECT_TRUE(l.infoObj.ActiveSelf()) << "count 0: the first press shows";
  // No frame is played between the presses, so the line's 3 s timer cannot be what hides it.
  l.controller.ShowInfo();
  EXPECT_FALSE(l.infoObj.ActiveSelf());
}

}  // namespace
}  // namespace gw
