#pragma once
// A vehicle's fuel tank in a task level. The controller starts it on the level's vehicle;
// every 3 s it burns the vehicle's speed (km/h) / 500, and heavy burning, when switched on,
// 0.09 more every second whatever the speed. A tick that finds the tank empty sets it to 0
// and reports OutOfFuel to the controller, on every tick while it stays empty.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gw {

class GameTasksController;
class Text;

class FuelConsumption : public Behaviour {
 public:
  static constexpr float kPeriod = 3;       // seconds between normal ticks
  static constexpr float kHeavyPeriod = 1;  // seconds between heavy ticks
  static constexpr float kFirstTick = 0.1f;
  static constexpr float kSpeedPerFuel = 500;  // km/h per unit burned each normal tick
  static constexpr float kHeavyBurn = 0.09f;

  Ref<GameTasksController> gController;  // the scene's controller, found when created
  Ref<Text> FuelText;
  float Fuel = 100;

  void Awake() override;
  void Start() override;

  void StartComsumption();
  void StopComsumption();
  void StartHeavyComsumption();
  void StopHeavyComsumption();
  void FuelComsumption();
  void HeavyFuelComsumption();

 private:
  void Burn(float amount);
  void ShowFuel();
  GameTasksController* Controller();
};

}  // namespace gw
