/*
 * Assembles a scene around a GameTasksController so that tests can check the level flow, the
 * clock, the fuel and the parking zones. Member initialisers create the objects in declaration
 * order; the constructor then stores the progress, wires the controller and fills its records. The
 * caller's edit comes next, and adoption and the first frame come last, so the scene opens with
 * its data in place. After that a test moves time with Play, calls the components through the
 * public references, and reads the results from object states, the objective text, the store and
 * the captured log.
 */
#pragma once
// A task level in small: the controller under its scene name with ten level records, the
// screens, the three parking bays, the harvester's menu, a vehicle parked with its engine off,
// its tank and the level clock. Built staged, then opened and played for one frame.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Run.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/AppServices.h"
#include "engine/ui/Graphic.h"
#include "engine/vehicle/VehicleController.h"
#include "game/GameTypes.h"
#include "game/app/GameplayScreensHandler.h"
#include "game/app/PrefsKeys.h"
#include "game/app/SavedProgress.h"
#include "game/app/TaskTimer.h"
#include "game/profile/TextAppearence.h"
#include "game/tasks/FuelConsumption.h"
#include "game/tasks/GameTasksController.h"

namespace gw::test {

// World and the objects are references into run, so run has to stay the first member. Screens and
// bays made with Hidden start inactive, which lets a test take an active one as the game's doing.
struct TaskLevel {
  gw::Run run;
  World& world = run.GetWorld();
  std::shared_ptr<CaptureSink> log = std::make_shared<CaptureSink>();
  GameObject& root = world.CreateStaged(std::string(kControllerObjectName));
  GameTasksController& controller = root.AddComponent<GameTasksController>();
  GameObject& screens = world.CreateStaged("ScreensHandler");
  GameObject& complete = world.CreateStaged("GameCompleteScreen");
  GameObject& objective = world.CreateStaged("ObjectiveScreen");
  GameObject& objectiveLabel = world.CreateStaged("ObjectiveText", &objective.GetTransform());
  GameObject& total = world.CreateStaged("TotalScore");
  GameObject& timeUp = Hidden("TimeUpScreen");
  GameObject& outOfFuel = Hidden("OutOfFuelScreen");
  GameObject& failed = Hidden("GameFailedScreen");
  GameObject& failReason = world.CreateStaged("Reason", &failed.GetTransform());
  GameObject& tractorBay = Hidden("ParkingColsForTractor");
  GameObject& trolleyBay = Hidden("ParkingColsForTractorTrolly");
  GameObject& harvesterBay = Hidden("ParkingColsForHarvestor");
  GameObject& harvestMenu = Hidden("HarvestMenu");
  GameObject& cutterAttach = world.CreateStaged("CutterAttachBtn", &harvestMenu.GetTransform());
  GameObject& cutterUpDown = world.CreateStaged("CutterUpDownBtn", &harvestMenu.GetTransform());
  GameObject& pipe = world.CreateStaged("PipeBtn", &harvestMenu.GetTransform());
  GameObject& harvester = Hidden("Harvestor");
  GameObject& crops = Hidden("Crops");
  GameObject& engineButton = world.CreateStaged("StartEngineBtn");
  GameObject& blackOut = Hidden("BlackOut");
  GameObject& start = world.CreateStaged("PlayerPos");
  GameObject& vehicle = Hidden("Tractor");
  GameObject& clockObject = world.CreateStaged("Timer");
  TaskTimer& clock = clockObject.AddComponent<TaskTimer>();
  GameObject* levels[10] = {};

  static constexpr std::string_view kControllerObjectName = "GamePlayController";

  // `edit` changes the records (job flags) before the scene opens.
  template <class Edit>
  TaskLevel(int selected, Edit edit, int coins = 0) {
    RegisterAllTypes();
    run.GetLog().AddSink(log);
    SavedProgress(run).SetInt(keys::SelectedLevel, selected);
    // The selection counts from 0 and the unlocked figure is a count, so selecting 2 stores 3 and
    // makes the selected level the newest open one.
    SavedProgress(run).SetInt(keys::UnlockedLevelsCount, selected + 1);
    SavedProgress(run).SetInt(keys::TotalLevels, 10);
    if (coins) SavedProgress(run).SetInt(keys::TotalCoins, coins);
    complete.SetActive(false);
    screens.AddComponent<GameplayScreensHandler>().GCScreen = &complete;
    controller.ObjectiveScreen = &objective;
    controller.ObjectiveText = &objectiveLabel.AddComponent<Text>();
    objectiveLabel.AddComponent<TextAppearence>();
    controller.TotalScoreText = &total.AddComponent<Text>();
    controller.timeUpScreen = &timeUp;
    controller.OutOfFuelScreen = &outOfFuel;
    controller.GameFailedScreen = &failed;
    failReason.AddComponent<Text>();
    controller.ParkingColsForTractor = &tractorBay;
    controller.ParkingColsForTractorTrolly = &trolleyBay;
    controller.ParkingColsForHarvestor = &harvesterBay;
    controller.HarvestMenu = &harvestMenu;
    controller.CutterAttachBtn = &cutterAttach;
    controller.CutterUpDownBtn = &cutterUpDown;
    controller.Harvestor = &harvester;
    controller.StartEngineBtn = &engineButton;
    controller.BlackOut = &blackOut;
    controller.TimeController = &clock;
    // The controller and the clock need each other: one starts the clock, the other reports
    // time-up to the object named here.
    clock.gController = &root;
    start.GetTransform().SetPosition({5, 1, -3});
    auto& body = vehicle.AddComponent<Rigidbody>();
    // No ground is built here, so the vehicle is held and weightless until the game releases it.
    body.isKinematic = true;
    body.useGravity = false;
    vehicle.AddComponent<VehicleController>().engineRunning = false;
    vehicle.AddComponent<FuelConsumption>();
    // Roots only: the objective label, the fail reason and the menu buttons come in with their
    // parents.
    std::vector<GameObject*> staged = {&root,       &screens,    &complete,     &objective,
                                       &total,      &timeUp,     &outOfFuel,    &failed,
                                       &tractorBay, &trolleyBay, &harvesterBay, &harvestMenu,
                                       &harvester,  &crops,      &engineButton, &blackOut,
                                       &start,      &vehicle,    &clockObject};
    for (int i = 0; i < 10; ++i) {
      levels[i] = &world.CreateStaged("Level" + std::to_string(i));
      LevelInfoTasks record;
      record.levelObject = levels[i];
      // All ten records share one vehicle, one start point and one crops object; the level object
      // and the text differ, so record 3 has Level3 and "Park the tractor 3".
      record.levelVehicle = &vehicle;
      record.playerPos = &start.GetTransform();
      record.levelObjText = "Park the tractor " + std::to_string(i);
      record.Crops = &crops;
      // The record is copied here, so later changes have to go through levelsInfo, which is what
      // edit receives.
      controller.levelsInfo.push_back(record);
      staged.push_back(levels[i]);
    }
    edit(controller.levelsInfo);
    world.AdoptAll(staged);
    run.Frame();
  }
  explicit TaskLevel(int selected) : TaskLevel(selected, [](std::vector<LevelInfoTasks>&) {}) {}

  // Called from member initialisers, so it relies on world alone, which is already set by then.
  // The object goes inactive before adoption.
  GameObject& Hidden(std::string name) {
    GameObject& go = world.CreateStaged(std::move(name));
    go.SetActive(false);
    return go;
  }
  // Plays `seconds` of game time at 60 frames a second.
  void Play(float seconds) { run.Frames(static_cast<int>(seconds * 60 + 0.5f)); }
  const std::string& Objective() { return controller.ObjectiveText->text; }
  Prefs& Store() { return SavedProgress(run); }
};

}  // namespace gw::test
