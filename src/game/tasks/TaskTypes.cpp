/*
 * Binds string names to the fields and methods of the task-level types in one Registry, so that
 * they can be reached by name. RegisterTaskTypes is the single entry point: it calls the two
 * helpers for the level record and its controller, then registers the smaller components itself.
 * The strings are ordinary text that the compiler does not check against the members, so a renamed
 * member keeps its old registered name until the string is changed too.
 */
#include "game/tasks/TaskTypes.h"

#include "engine/reflect/Registry.h"
#include "engine/ui/Graphic.h"
#include "engine/vehicle/DrivingCamera.h"
#include "game/app/TaskTimer.h"
#include "game/tasks/FarmingToolsController.h"
#include "game/tasks/FuelConsumption.h"
#include "game/tasks/GameFailed.h"
#include "game/tasks/GameTasksController.h"
#include "game/tasks/MachineControls.h"

namespace gw {

namespace {

// Covers every field of the record, in the order of the struct. A field added to LevelInfoTasks
// has to be added here as well, as nothing derives this list from the struct. The entry called
// Field is the record's own member of that name.
void RegisterLevelInfoTasks(Registry& r) {
  using L = LevelInfoTasks;
  r.Record<L>("LevelInfoTasks")
      .Field("playerPos", &L::playerPos)
      .Field("levelObject", &L::levelObject)
      .Field("levelVehicle", &L::levelVehicle)
      .Field("levelObjText", &L::levelObjText)
      .Field("ParkingVehicle", &L::ParkingVehicle)
      .Field("WheatStorage", &L::WheatStorage)
      .Field("Crops", &L::Crops)
      .Field("doesCultivates", &L::doesCultivates)
      .Field("MinCropsToCultivate", &L::MinCropsToCultivate)
      .Field("Field", &L::Field)
      .Field("doesHull", &L::doesHull)
      .Field("MinHullTime", &L::MinHullTime)
      .Field("EmptyCrops", &L::EmptyCrops)
      .Field("doesDrill", &L::doesDrill)
      .Field("MinCropsToDrill", &L::MinCropsToDrill)
      .Field("MudGreenCrops", &L::MudGreenCrops)
      .Field("doesWater", &L::doesWater)
      .Field("MinCropsToWater", &L::MinCropsToWater)
      .Field("GreenCrops", &L::GreenCrops)
      .Field("doesSpray", &L::doesSpray)
      .Field("MinCropsToSpray", &L::MinCropsToSpray);
}

// The names that the controller hands to Invoke, GameCompleteNow, GameFailedNow and OutOfFuelNow,
// are in this table and have to keep the same spelling in both places. selectedLevelInfo, the
// private state and C++ accessors such as Selected and Completed are left out, so these entries do
// not reach them.
void RegisterGameTasksController(Registry& r) {
  using C = GameTasksController;
  r.Class<C>("GameTasksController")
      .Field("levelsInfo", &C::levelsInfo)
      .Field("TimeController", &C::TimeController)
      .Field("StartEngineBtn", &C::StartEngineBtn)
      .Field("BlackOut", &C::BlackOut)
      .Field("CutterUpDownBtn", &C::CutterUpDownBtn)
      .Field("CutterAttachBtn", &C::CutterAttachBtn)
      .Field("ParkingColsForHarvestor", &C::ParkingColsForHarvestor)
      .Field("ParkingColsForTractor", &C::ParkingColsForTractor)
      .Field("ParkingColsForTractorTrolly", &C::ParkingColsForTractorTrolly)
      .Field("MainCamera", &C::MainCamera)
      .Field("Harvestor", &C::Harvestor)
      .Field("HullMachine", &C::HullMachine)
      .Field("DrillMachine", &C::DrillMachine)
      .Field("SprayMachine", &C::SprayMachine)
      .Field("WaterMachine", &C::WaterMachine)
      .Field("HarvestMenu", &C::HarvestMenu)
      .Field("HullMenu", &C::HullMenu)
      .Field("DrillMenu", &C::DrillMenu)
      .Field("WaterMenu", &C::WaterMenu)
      .Field("SprayMenu", &C::SprayMenu)
      .Field("TotalScoreText", &C::TotalScoreText)
      .Field("ObjectiveText", &C::ObjectiveText)
      .Field("ObjectiveScreen", &C::ObjectiveScreen)
      .Field("timeUpScreen", &C::timeUpScreen)
      .Field("OutOfFuelScreen", &C::OutOfFuelScreen)
      .Field("GameFailedScreen", &C::GameFailedScreen)
      .Field("selectedVehicle", &C::selectedVehicle)
      .Field("TotalScore", &C::TotalScore)
      .Field("levelNo", &C::levelNo)
      .Method("showObjective", &C::showObjective)
      .Method("hideObjective", &C::hideObjective)
      .Method("CloseObjective", &C::CloseObjective)
      .Method("showInfo", &C::showInfo)
      .Method("StartEngineNow", &C::StartEngineNow)
      .Method("GameComplete", &C::GameComplete)
      .Method("GameCompleteNow", &C::GameCompleteNow)
      .Method("GameFailed", &C::GameFailed)
      .Method("GameFailedBecause", &C::GameFailedBecause)
      .Method("GameFailedNow", &C::GameFailedNow)
      .Method("timeUp", &C::timeUp)
      .Method("OutOfFuel", &C::OutOfFuel)
      .Method("OutOfFuelNow", &C::OutOfFuelNow)
      .Method("IncreamentScore", &C::IncreamentScore)
      .Method("NextLevelButtonPressed", &C::NextLevelButtonPressed)
      .Method("CameraChange", &C::CameraChange);
}

}  // namespace

// The level record goes in before the controller, whose levelsInfo is a vector of it.
void RegisterTaskTypes(Registry& r) {
  RegisterLevelInfoTasks(r);
  RegisterGameTasksController(r);

  using M = MachineControls;
  // The private Switch is not registered; WorkNow and DriveNow are the named ways into it, each
  // fixing its argument. working is listed as a field too, but setting it by name changes just the
  // flag, not the HUD or the vehicle's body.
  r.Class<M>("MachineControls")
      .Field("hud", &M::hud)
      .Field("driveControls", &M::driveControls)
      .Field("workControls", &M::workControls)
      .Field("WorkBtn", &M::WorkBtn)
      .Field("DriveBtn", &M::DriveBtn)
      .Field("vehicle", &M::vehicle)
      .Field("holdWhileWorking", &M::holdWhileWorking)
      .Field("working", &M::working)
      .Method("WorkNow", &M::WorkNow)
      .Method("DriveNow", &M::DriveNow);

  using F = FarmingToolsController;
  r.Class<F>("FarmingToolsController")
      .Field("Tools", &F::Tools)
      .Field("HarvestingMachine", &F::HarvestingMachine)
      .Field("CurrentHullM", &F::CurrentHullM)
      .Field("CurrentWaterM", &F::CurrentWaterM)
      .Field("CurrentSprayM", &F::CurrentSprayM)
      .Field("CurrentDrillM", &F::CurrentDrillM)
      .Field("CurrentHCutter", &F::CurrentHCutter)
      .Method("HullAttachBtnClick", &F::HullAttachBtnClick)
      .Method("HullUpDownClick", &F::HullUpDownClick)
      .Method("DrillAttachBtnClick", &F::DrillAttachBtnClick)
      .Method("DrillUpDownClick", &F::DrillUpDownClick)
      .Method("WaterAttachBtnClick", &F::WaterAttachBtnClick)
      .Method("WaterShowerClick", &F::WaterShowerClick)
      .Method("SprayAttachBtnClick", &F::SprayAttachBtnClick)
      .Method("SprayShowerClick", &F::SprayShowerClick)
      .Method("CutterAttachButtonClick", &F::CutterAttachButtonClick)
      .Method("CutterUpDownClick", &F::CutterUpDownClick)
      .Method("PipeButtonClick", &F::PipeButtonClick)
      .Method("CheckToolsUnlocked", &F::CheckToolsUnlocked);

  using U = FuelConsumption;
  // FuelComsumption and HeavyFuelComsumption are the names that the start methods pass to
  // InvokeRepeating and the stop methods to CancelInvoke, so this spelling has to stay the same in
  // all of those places.
  r.Class<U>("FuelConsumption")
      .Field("gController", &U::gController)
      .Field("FuelText", &U::FuelText)
      .Field("Fuel", &U::Fuel, FieldHint("fuel units"))
      .Method("StartComsumption", &U::StartComsumption)
      .Method("StopComsumption", &U::StopComsumption)
      .Method("StartHeavyComsumption", &U::StartHeavyComsumption)
      .Method("StopHeavyComsumption", &U::StopHeavyComsumption)
      .Method("FuelComsumption", &U::FuelComsumption)
      .Method("HeavyFuelComsumption", &U::HeavyFuelComsumption);

  // Just the reason text is exposed: the obstacle tag and the panel message are constants of the
  // class, and the contact handlers are overrides.
  r.Class<GameFailed>("GameFailed").Field("FailReason", &GameFailed::FailReason);
}

}  // namespace gw
