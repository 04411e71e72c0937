// The level clock (and its lessons' twin) and the fuel tank.

#include <gtest/gtest.h>

#include "game/tasks/TaskLevel.h"

namespace gw::test {
namespace {

TEST(TaskTimer, ShowsHoursAndMinutesOrWithSecondsTheCheckpointFormat) {
  struct Case {
    float units;
    bool seconds;
    const char* shown;
  };
  for (const Case& c :
       {Case{18000, false, "05:00"}, Case{17993, false, "04:59"}, Case{18000, true, "05:00:00"},
        Case{17993, true, "04:59:53"}, Case{59.9996f, true, "00:01:00"},  // to the millisecond
        Case{90061, true, "01:01:01"}})  // a day and more: hours 0 to 23
    EXPECT_EQ(CountdownClock::Format(c.units, c.seconds), c.shown) << c.units;
}

TEST(TaskTimer, CountsSixtyUnitsASecondFromTheControllersStartAndEndsOnce) {
  TaskLevel t(0);
  GameObject& label = t.world.CreateGameObject("TimerText");
  t.clock.TimerText = &label.AddComponent<Text>();
  t.clock.StartTimer(18000);  // again, as at scene start: one tick schedule
  t.run.Frame();
  EXPECT_EQ(t.clock.TimerText->text, "05:00");
  t.run.Frames(7);
  EXPECT_FLOAT_EQ(t.clock.CurrentTime, 17993);
  EXPECT_EQ(t.clock.TimerText->text, "04:59");
  t.Play(299.9f);
  EXPECT_FALSE(t.timeUp.ActiveSelf());
  t.Play(0.3f);  // the 2572nd tick, 300.07 s from the start
  EXPECT_TRUE(t.timeUp.ActiveSelf());
  EXPECT_FLOAT_EQ(t.clock.CurrentTime, 18000 - 2572 * 7);
  EXPECT_TRUE(t.clock.isRunning) << "over, not stopped";
  t.clock.ResumeTimer();
  t.Play(1000);  // at 0.001 a second is a millisecond
  EXPECT_FLOAT_EQ(t.clock.CurrentTime, 18000 - 2572 * 7);
}

TEST(TaskTimer, PauseAndResumeKeepTheRemainingUnits) {
  TaskLevel t(0);
  t.clock.StartTimer(1000);
  t.clock.ResumeTimer();  // running: nothing
  t.Play(1);
  EXPECT_NEAR(t.clock.CurrentTime, 940, 7);
  t.clock.PauseTimer();
  const float left = t.clock.CurrentTime;
  t.Play(2);
  EXPECT_EQ(t.clock.CurrentTime, left);
  t.clock.ResumeTimer();
  t.Play(1);
  EXPECT_NEAR(t.clock.CurrentTime, left - 60, 7);
  t.clock.MaxTime = 5000;
  t.clock.ResetTimer();
  EXPECT_EQ(t.clock.CurrentTime, 5000);
}

TEST(TaskTimer, TheHurryWarningShowsOnceInItsWindowForFiveSeconds) {
  TaskLevel t(0);
  GameObject& hurry = t.world.CreateGameObject("Hurry");
  hurry.SetActive(false);
  t.clock.HurryText = &hurry;
  t.Play(5.1f);  // the start-up arming is released
  t.clock.StartTimer(760);
  t.run.Frame();
  EXPECT_FALSE(hurry.ActiveSelf());
  t.Play(1.1f);  // 694 units left
  EXPECT_TRUE(hurry.ActiveSelf());
  t.Play(4.8f);
  EXPECT_TRUE(hurry.ActiveSelf());
  t.Play(0.3f);
  EXPECT_FALSE(hurry.ActiveSelf());
  t.Play(2);
  EXPECT_FALSE(hurry.ActiveSelf()) << "once";

  // A clock started as its scene starts, below the window's top: the start-up arming outlasts
  // the window.
  GameObject& late = t.world.CreateGameObject("Hurry");
  late.SetActive(false);
  auto& fresh = t.world.CreateGameObject("LateClock").AddComponent<TaskTimer>();
  fresh.HurryText = &late;
  fresh.StartTimer(680);
  for (int frame = 0; frame < 120; ++frame) {
    t.run.Frame();
    ASSERT_FALSE(late.ActiveSelf()) << frame;
  }
}

// The lessons' twin reports to its own controller class and to no other.
TEST(TaskTimer, EachClockReportsToTheControllerClassOfItsRow) {
  TaskLevel t(0);
  GameObject& other = t.world.CreateGameObject("Lesson");
  auto& twin = other.AddComponent<Timer>();
  twin.gController = &t.root;  // holds a GameTasksController, not a GameController
  twin.StartTimer(14);
  t.Play(1);
  EXPECT_FALSE(t.timeUp.ActiveSelf());
  t.clock.StartTimer(14);
  t.Play(1);
  EXPECT_TRUE(t.timeUp.ActiveSelf());
}

struct Tank {
  TaskLevel level{0};
  FuelConsumption& fuel = *level.vehicle.GetComponent<FuelConsumption>();
  VehicleController& drive = *level.vehicle.GetComponent<VehicleController>();
  Text& label = level.world.CreateGameObject("FuelText").AddComponent<Text>();
  Tank(float fuelLeft, float speed) {
    fuel.FuelText = &label;
    fuel.Fuel = fuelLeft;
    // Without its body the vehicle keeps the speed it is given.
    level.world.DestroyImmediate(*level.vehicle.GetComponent<Rigidbody>());
    drive.speed = speed;
  }
};

TEST(FuelConsumption, BurnsSpeedOver500EveryThreeSecondsAndHeavyBurningAddsOnTop) {
  Tank t(10, 50);
  t.level.Play(0.1f);  // the first tick, 0.1 s after the controller started it
  EXPECT_NEAR(t.fuel.Fuel, 9.9f, 1e-4);
  t.level.Play(6);
  EXPECT_NEAR(t.fuel.Fuel, 9.7f, 1e-4);
  EXPECT_EQ(t.label.text, "10");
  t.fuel.StartHeavyComsumption();
  t.level.Play(3.05f);  // three heavy ticks and one normal
  EXPECT_NEAR(t.fuel.Fuel, 9.7f - 0.1f - 3 * 0.09f, 1e-4);
  t.drive.speed = 0;
  t.fuel.StopHeavyComsumption();
  const float left = t.fuel.Fuel;
  t.level.Play(9);
  EXPECT_FLOAT_EQ(t.fuel.Fuel, left) << "a standing vehicle burns nothing";
}

TEST(FuelConsumption, AnEmptyTankReportsOnEveryLaterTick) {
  Tank t(0.05f, 50);
  t.level.Play(0.1f);
  EXPECT_NEAR(t.fuel.Fuel, -0.05f, 1e-5);
  EXPECT_EQ(t.label.text, "0");
  EXPECT_FALSE(t.level.controller.IsInvoking("OutOfFuelNow"));
  t.level.Play(3);
  EXPECT_EQ(t.fuel.Fuel, 0);
  EXPECT_TRUE(t.level.controller.IsInvoking("OutOfFuelNow"));
  t.level.Play(3.1f);
  EXPECT_TRUE(t.level.outOfFuel.ActiveSelf());
  t.level.controller.CancelInvoke("OutOfFuelNow");
  t.level.Play(3);
  EXPECT_TRUE(t.level.controller.IsInvoking("OutOfFuelNow")) << "and again";
}

}  // namespace
}  // namespace gw::test
