// The task levels' controller: the level picked from the store, the job set-up by the record's
// flags, the objective panel, the engine start, the coins and the four ways a level ends.

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/ContactFeed.h"
#include "game/tasks/FarmingToolsController.h"
#include "game/tasks/GameFailed.h"
#include "game/tasks/TaskLevel.h"

namespace gw::test {
namespace {

TEST(GameTasksController, KeepsTheStoredLevelAndShowsTheParkingBayOfItsIndex) {
  struct Case {
    int level;
    bool tractor, trolley, harvester;
  };
  for (const Case& c : {Case{0, true, false, false}, Case{3, false, true, false},
                        Case{9, false, false, true}, Case{5, false, false, false}}) {
    SCOPED_TRACE(c.level);
    TaskLevel t(c.level, [](std::vector<LevelInfoTasks>& records) {
      for (LevelInfoTasks& r : records) r.ParkingVehicle = true;
    });
    EXPECT_EQ(t.controller.levelNo, c.level);
    EXPECT_EQ(t.tractorBay.ActiveSelf(), c.tractor);
    EXPECT_EQ(t.trolleyBay.ActiveSelf(), c.trolley);
    EXPECT_EQ(t.harvesterBay.ActiveSelf(), c.harvester);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(t.levels[i]->ActiveSelf(), i == c.level) << i;
    EXPECT_TRUE(t.vehicle.ActiveSelf());
    EXPECT_EQ(t.vehicle.GetTransform().Position(), Vec3(5, 1, -3));
    EXPECT_EQ(t.controller.selectedVehicle.Get(), &t.vehicle);
    EXPECT_TRUE(t.objective.ActiveSelf());
    const std::string objective = "Park the tractor " + std::to_string(c.level);
    EXPECT_EQ(t.objectiveLabel.GetComponent<TextAppearence>()->fullText, objective);
    EXPECT_TRUE(t.clock.isRunning);
    t.Play(2);
    EXPECT_EQ(t.Objective(), objective) << "typed out whole";
  }
}

TEST(GameTasksController, TheHarvesterMenuShowsOnlyThePipeForUnloadingAndAllOfItForHarvest) {
  TaskLevel unload(2, [](std::vector<LevelInfoTasks>& r) { r[2].WheatStorage = true; });
  EXPECT_TRUE(unload.harvestMenu.ActiveSelf());
  EXPECT_FALSE(unload.cutterAttach.ActiveSelf());
  EXPECT_FALSE(unload.cutterUpDown.ActiveSelf());
  EXPECT_TRUE(unload.pipe.ActiveSelf());
  EXPECT_FALSE(unload.harvester.ActiveSelf());

  TaskLevel harvest(2, [](std::vector<LevelInfoTasks>& r) { r[2].doesCultivates = true; });
  EXPECT_TRUE(harvest.harvestMenu.ActiveSelf());
  EXPECT_TRUE(harvest.cutterAttach.ActiveSelf());
  EXPECT_TRUE(harvest.cutterUpDown.ActiveSelf());
  EXPECT_TRUE(harvest.harvester.ActiveSelf());
  EXPECT_TRUE(harvest.crops.ActiveSelf());
}

TEST(GameTasksController, TheObjectiveHidesAfterTenSecondsAndInfoBringsItBackForThree) {
  TaskLevel t(0);
  t.Play(5);
  t.controller.showInfo();  // shown: nothing changes
  t.Play(5.1f);
  EXPECT_FALSE(t.objective.ActiveSelf()) << "hidden 10 s after the start, nobody closing it";
  t.controller.showInfo();
  EXPECT_TRUE(t.objective.ActiveSelf());
  EXPECT_EQ(t.Objective(), "Park the tractor 0") << "with its last text, typed out";
  t.Play(2.9f);
  EXPECT_TRUE(t.objective.ActiveSelf());
  t.Play(0.2f);
  EXPECT_FALSE(t.objective.ActiveSelf());
}

TEST(GameTasksController, TheEngineButtonStartsTheEngineAndFreesTheBody) {
  TaskLevel t(0);
  t.controller.StartEngineNow();
  EXPECT_TRUE(t.blackOut.ActiveSelf());
  EXPECT_FALSE(t.engineButton.ActiveSelf());
  EXPECT_TRUE(t.vehicle.GetComponent<VehicleController>()->engineRunning);
  EXPECT_FALSE(t.vehicle.GetComponent<Rigidbody>()->isKinematic);
}

// Coins the store gains while the level runs (a rewarded video, a gift) stay: the level adds
// what it earned to them instead of writing its running score over them.
TEST(GameTasksController, CoinsPaidWhileTheLevelRunsAreKeptWithWhatTheLevelEarns) {
  TaskLevel t(
      0, [](std::vector<LevelInfoTasks>&) {}, 120);
  t.Play(0.5f);
  t.Store().SetInt(keys::TotalCoins, t.Store().GetInt(keys::TotalCoins) + 1000);
  t.run.Frame();
  EXPECT_EQ(t.Store().GetInt(keys::TotalCoins), 1120);
  EXPECT_EQ(t.controller.TotalScoreText->text, "1120");
  t.controller.IncreamentScore(10);  // a pick-up
  t.Store().SetInt(keys::TotalCoins, t.Store().GetInt(keys::TotalCoins) + 5);
  t.controller.GameComplete();
  t.Play(4);
  EXPECT_EQ(t.Store().GetInt(keys::TotalCoins), 1120 + 10 + 5 + 500);
}

// A finished zone entered again reaches GameComplete again: the level still pays once and
// hands over to the complete screen once.
TEST(GameTasksController, CompletionPays500AtOnceAndShowsTheScreenThreeSecondsLaterOnce) {
  TaskLevel t(
      0, [](std::vector<LevelInfoTasks>&) {}, 120);
  EXPECT_EQ(t.controller.TotalScore, 120);
  t.controller.GameComplete();
  t.run.Frame();
  EXPECT_EQ(t.Objective(), "Level Completed ...!!!");
  EXPECT_EQ(t.controller.TotalScoreText->text, "620");
  EXPECT_EQ(t.Store().GetInt(keys::TotalCoins), 620) << "saved before any screen";
  t.Play(1);
  t.controller.GameComplete();
  t.Play(1.9f);
  EXPECT_FALSE(t.complete.ActiveSelf());
  t.Play(0.2f);
  EXPECT_TRUE(t.complete.ActiveSelf());
  EXPECT_EQ(t.Store().GetInt(keys::UnlockedLevelsCount), 2);
  t.Play(5);
  EXPECT_EQ(t.Store().GetInt(keys::TotalCoins), 620);
  EXPECT_EQ(t.log->Count("Ad event: GameComplete"), 1);
}

TEST(GameTasksController, ALostLevelShowsItsScreenOnceWithTheRightTimeScale) {
  {
    TaskLevel t(0);
    t.controller.timeUp();
    EXPECT_TRUE(t.timeUp.ActiveSelf());
    EXPECT_FLOAT_EQ(t.run.GetTime().timeScale, 0.001f);
    EXPECT_EQ(t.log->Count("Ad event: GameFail"), 1);
  }
  {
    TaskLevel t(0);
    t.Play(10.1f);  // the objective's hide would set the time scale back to 1
    for (int tick = 0; tick < 3; ++tick) {  // an empty tank reports every tick
      t.controller.OutOfFuel();
      t.Play(tick < 2 ? 1 : 0.9f);
    }
    EXPECT_FALSE(t.outOfFuel.ActiveSelf()) << "3 s after the first report";
    t.Play(0.2f);
    EXPECT_TRUE(t.outOfFuel.ActiveSelf());
    t.Play(3);
    EXPECT_EQ(t.log->Count("Ad event: GameFail"), 1);
    EXPECT_FLOAT_EQ(t.run.GetTime().timeScale, 1);
  }
}

TEST(GameTasksController, AnObstacleFailsTheLevelWithItsReasonEvenDuringCompletion) {
  TaskLevel t(0);
  GameObject& fence = t.world.CreateGameObject("Fence");
  fence.SetTag("EnvCol");
  fence.GetTransform().SetPosition({40, 0, 40});
  Collider& fenceCol = fence.AddComponent<BoxCollider>();
  Collider& body = t.vehicle.AddComponent<BoxCollider>();
  t.vehicle.AddComponent<GameFailed>().FailReason = "You hit the fence";
  t.run.Frame();
  const int vibrations = t.run.Get<AppServices>().VibrationCount();
  t.controller.GameComplete();
  ContactFeed::CollisionEnter(body, fenceCol);
  EXPECT_EQ(t.Objective(), "you have collided with a BUILDING. level is failed.");
  EXPECT_EQ(t.run.Get<AppServices>().VibrationCount(), vibrations + 1);
  t.Play(2.9f);
  EXPECT_FALSE(t.failed.ActiveSelf());
  t.Play(0.2f);
  EXPECT_TRUE(t.failed.ActiveSelf());
  EXPECT_EQ(t.failReason.GetComponent<Text>()->text, "You hit the fence");
}

// Once the complete screen is up the level is won: a bump afterwards (a vehicle still rolling
// in its bay) neither buzzes, nor says it failed, nor brings up the fail screen.
TEST(GameTasksController, ABumpAfterTheCompleteScreenLeavesTheWinStanding) {
  TaskLevel t(0);
  GameObject& fence = t.world.CreateGameObject("Fence");
  fence.SetTag("EnvCol");
  fence.GetTransform().SetPosition({40, 0, 40});
  Collider& fenceCol = fence.AddComponent<BoxCollider>();
  Collider& body = t.vehicle.AddComponent<BoxCollider>();
  t.vehicle.AddComponent<GameFailed>();
  t.run.Frame();
  t.controller.GameComplete();
  t.Play(3.1f);
  ASSERT_TRUE(t.complete.ActiveSelf());
  const std::string shown = t.Objective();
  const int vibrations = t.run.Get<AppServices>().VibrationCount();
  ContactFeed::CollisionEnter(body, fenceCol);
  t.controller.GameFailed();  // and straight from a sensor
  EXPECT_EQ(t.Objective(), shown);
  EXPECT_EQ(t.run.Get<AppServices>().VibrationCount(), vibrations);
  LevelScreens::SetTimeScale(t.run, 1);  // let any delayed screen come due
  t.Play(4);
  EXPECT_FALSE(t.failed.ActiveSelf());
  EXPECT_TRUE(t.complete.ActiveSelf());
  EXPECT_EQ(t.Store().GetInt(keys::TotalCoins), 500);
  EXPECT_EQ(t.log->Count("Ad event: GameFail"), 0);
}

// The machine's own trigger volumes (a tool's reach behind the tractor, its hitches) touch
// nothing: one of them over a solid fence fails nothing; the body entering an obstacle's trigger
// volume does.
TEST(GameTasksController, OnlyTheBodyMeetsAnObstacleNotTheMachinesOwnReach) {
  TaskLevel t(0);
  GameObject& fence = t.world.CreateGameObject("Fence");
  fence.SetTag("EnvCol");
  fence.GetTransform().SetPosition({40, 0, 40});
  Collider& fenceCol = fence.AddComponent<BoxCollider>();
  GameObject& zone = t.world.CreateGameObject("NoGoZone");
  zone.SetTag("EnvCol");
  zone.GetTransform().SetPosition({-40, 0, 40});
  Collider& zoneCol = zone.AddComponent<BoxCollider>();
  zoneCol.SetIsTrigger(true);
  Collider& reach = t.vehicle.AddComponent<BoxCollider>();
  reach.SetIsTrigger(true);
  Collider& body = t.vehicle.AddComponent<BoxCollider>();
  t.vehicle.AddComponent<GameFailed>();
  t.run.Frame();
  const int vibrations = t.run.Get<AppServices>().VibrationCount();
  ContactFeed::TriggerEnter(reach, fenceCol);
  t.Play(3.5f);
  EXPECT_FALSE(t.failed.ActiveSelf());
  EXPECT_EQ(t.run.Get<AppServices>().VibrationCount(), vibrations);
  ContactFeed::TriggerEnter(body, zoneCol);  // the vehicle hears the zone it entered
  t.Play(3.5f);
  EXPECT_TRUE(t.failed.ActiveSelf());
}

TEST(GameTasksController, NextGoesBackToTheListWhenTheSceneHasNoSuchLevel) {
  TaskLevel t(0, [](std::vector<LevelInfoTasks>& r) { r[1].levelObject = nullptr; });
  t.controller.NextLevelButtonPressed();
  EXPECT_EQ(t.Store().GetInt(keys::SelectedLevel), 0);
  EXPECT_EQ(t.Store().GetString(keys::ZUNTSceneToLoadName), "LevelSelection");

  TaskLevel u(2);
  u.controller.NextLevelButtonPressed();
  EXPECT_EQ(u.Store().GetInt(keys::SelectedLevel), 3);
  EXPECT_EQ(u.Store().GetString(keys::ZUNTSceneToLoadName), "Gameplay");
}

TEST(FarmingToolsController, ShowsEachToolByItsStoredKeyAndEmptySlotsDoNothing) {
  gw::Run run;
  RegisterAllTypes();
  GameObject& a = run.GetWorld().CreateGameObject("Plough");
  GameObject& b = run.GetWorld().CreateGameObject("Drill");
  auto& tools = run.GetWorld().CreateGameObject("Tools").AddComponent<FarmingToolsController>();
  tools.Tools = {&a, &b};
  SavedProgress(run).SetInt("Tools1", 1);
  tools.CheckToolsUnlocked();
  EXPECT_FALSE(a.ActiveSelf()) << "Tools0 absent";
  EXPECT_TRUE(b.ActiveSelf());
  tools.HullAttachBtnClick();
  tools.PipeButtonClick();
  tools.CurrentHullM = &a;  // a tool without its controller yet
  tools.HullUpDownClick();
}

}  // namespace
}  // namespace gw::test
