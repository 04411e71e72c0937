/*
 * Drains a tank on two independent repeating timers, one scaled by the selected vehicle's speed
 * and one at a fixed rate; both end in the same burn step, which also redraws the label. The
 * controller is looked up again on demand while the cached reference is empty.
 */
#include "game/tasks/FuelConsumption.h"

#include <cmath>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/vehicle/VehicleController.h"
#include "game/app/SingleInstance.h"
#include "game/tasks/GameTasksController.h"

namespace gw {

void FuelConsumption::Awake() {
  if (!gController) gController = SingleInstance<GameTasksController>::Of(GetRun());
}

void FuelConsumption::Start() { ShowFuel(); }

GameTasksController* FuelConsumption::Controller() {
  if (!gController) gController = SingleInstance<GameTasksController>::Of(GetRun());
  return gController.Get();
}

void FuelConsumption::StartComsumption() {
  InvokeRepeating("FuelComsumption", kFirstTick, kPeriod);
}
void FuelConsumption::StopComsumption() { CancelInvoke("FuelComsumption"); }
void FuelConsumption::StartHeavyComsumption() {
  InvokeRepeating("HeavyFuelComsumption", kFirstTick, kHeavyPeriod);
}
void FuelConsumption::StopHeavyComsumption() { CancelInvoke("HeavyFuelComsumption"); }

void FuelConsumption::FuelComsumption() {
  float speed = 0;
  if (GameTasksController* controller = Controller())
    if (GameObject* vehicle = controller->selectedVehicle.Get())
      if (auto* drive = vehicle->GetComponent<VehicleController>()) speed = drive->speed;
  Burn(speed / kSpeedPerFuel);
}

void FuelConsumption::HeavyFuelComsumption() { Burn(kHeavyBurn); }

// At a speed of 50 a normal tick burns 50 / 500 = 0.1. The tick that empties the tank can leave
// Fuel below zero, for example 0.05 - 0.09 = -0.04; the reset to 0 and the OutOfFuel report then
// come from the next tick, normal or heavy.
void FuelConsumption::Burn(float amount) {
  if (Fuel > 0) {
    Fuel -= amount;
  } else {
    Fuel = 0;
    if (GameTasksController* controller = Controller()) controller->OutOfFuel();
  }
  ShowFuel();
}

void FuelConsumption::ShowFuel() {
  // The pattern "0": a whole number; a tank just below zero reads 0, not -0.
  const long rounded = std::lround(Fuel);
  if (Text* label = FuelText.Get()) label->text = std::to_string(rounded == 0 ? 0L : rounded);
}

}  // namespace gw
