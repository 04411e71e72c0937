// The arcade vehicle: throttle, brakes, steering, the engine switch and driver control, and
// what it meets on the ground.

#include "engine/vehicle/VehicleController.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Run.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/GroundFixture.h"

namespace gw {
namespace {

using testing_ground::Box;
using testing_ground::OneStepPerFrame;

// A truck standing on a large floor, facing +z, driven through its own joystick.
struct Yard {
  // The clock advances 0.02 s per frame, one physics step each, so frame counts translate directly
  // into time. It is declared first because the members below are built in its world.
  gw::Run run{OneStepPerFrame()};
  GameObject& ground = Box(run, "Ground", {0, -0.5f, 0}, {200, 1, 200});
  // Half of its 1.5 m height puts the centre at 0.75, with the underside on the floor's top at y =
  // 0.
  GameObject& truck = Box(run, "Truck", {0, 0.75f, 0}, {2, 1.5f, 4});
  Rigidbody& body = truck.AddComponent<Rigidbody>();
  Joystick& stick = run.GetWorld().CreateGameObject("Pedals").AddComponent<Joystick>();
  VehicleController& vehicle = truck.AddComponent<VehicleController>();

  Yard() {
    body.mass = 2000;
    vehicle.canControl = true;
    vehicle.joystick = &stick;
    run.PlayFor(0.5);  // settle on the ground
  }
  Vec3 Position() const { return truck.GetTransform().Position(); }
};

TEST(VehicleController, FullThrottleReachesTopSpeedAndReportsItInKmh) {
  Yard y;
  y.stick.SetAxis("Vertical", 1);
  y.run.PlayFor(1.0);
  // 21.6 km/h. The same acceleration is behind the looser limits of 15 km/h after one second in
  // other tests.
  EXPECT_NEAR(y.vehicle.speed, 6.0f * 1.0f * 3.6f, 1.5f);  // 6 m/s² for a second
  y.run.PlayFor(4.0);
  EXPECT_NEAR(y.vehicle.speed, y.vehicle.maxSpeed, 0.5f);
  EXPECT_GT(y.Position().z, 35.0f);
  EXPECT_NEAR(y.Position().x, 0.0f, 0.05f);
  EXPECT_NEAR(y.Position().y, 0.75f, 0.05f);
}

TEST(VehicleController, NoDriveWithTheEngineOffOrWithoutTheDriver) {
  Yard y;
  y.stick.SetAxis("Vertical", 1);
  // This call toggles. The engine runs from the start, so the first call stops it and the one
  // further down starts it again.
  y.vehicle.KillOrStartEngine();
  EXPECT_FALSE(y.vehicle.engineRunning);
  y.run.PlayFor(1.0);
  EXPECT_NEAR(y.vehicle.speed, 0.0f, 0.01f);
  y.vehicle.KillOrStartEngine();
  // The engine is running again here, so only the missing driver can hold the truck still.
  y.vehicle.canControl = false;
  y.run.PlayFor(1.0);
  EXPECT_NEAR(y.vehicle.speed, 0.0f, 0.01f);
  y.vehicle.canControl = true;
  y.run.PlayFor(1.0);
  EXPECT_GT(y.vehicle.speed, 15.0f);
}

TEST(VehicleController, KillingTheEngineLetsItRollToAStop) {
  Yard y;
  y.stick.SetAxis("Vertical", 1);
  y.run.PlayFor(3.0);
  // The stick stays fully forward, so the slowing shows that throttle is ignored once the engine
  // is off.
  y.vehicle.KillEngine();
  y.run.PlayFor(1.0);
  // 2 m/s² over one second takes off 7.2 km/h.
  EXPECT_NEAR(y.vehicle.speed, y.vehicle.maxSpeed - 2.0f * 3.6f, 1.0f);  // 2 m/s² of rolling loss
  y.run.PlayFor(6.0);
  // Rolling loss must end at zero and not push the truck backwards.
  EXPECT_NEAR(y.vehicle.speed, 0.0f, 0.01f);
}

TEST(VehicleController, ReverseThrottleBrakesThenBacksUp) {
  Yard y;
  y.stick.SetAxis("Vertical", 1);
  y.run.PlayFor(2.0);
  y.stick.SetAxis("Vertical", -1);
  y.run.Frame();
  // While the truck still rolls forward, a pulled stick counts as brake. It becomes reverse drive
  // only later, hence the long play time below.
  EXPECT_GT(y.vehicle.brakeInput, 0.9f);
  y.run.PlayFor(1.5);
  y.run.PlayFor(3.0);
  EXPECT_LT(y.vehicle.ForwardSpeed(), 0.0f);
  // speed has no sign, so it is positive in reverse too; ForwardSpeed tells the direction.
  EXPECT_NEAR(y.vehicle.speed, y.vehicle.maxReverseSpeed, 0.5f);
}

TEST(VehicleController, SteeringRightTurnsTheHeadingRight) {
  Yard y;
  y.stick.SetAxis("Vertical", 1);
  y.stick.SetAxis("Horizontal", 1);
  y.run.PlayFor(2.0);
  EXPECT_EQ(y.vehicle.steerInput, 1.0f);
  EXPECT_GT(y.Position().x, 1.0f);
  const float yaw = y.truck.GetTransform().EulerAngles().y;
  EXPECT_GT(yaw, 10.0f);
  // Headings are read from 0 to 360, so a turn to the left would appear as something like 350 and
  // pass the lower limit alone.
  EXPECT_LT(yaw, 180.0f);
  EXPECT_NEAR(y.truck.GetTransform().EulerAngles().x, 0.0f, 0.5f);  // upright
}

TEST(VehicleController, AWallStopsItAndARockIsPushedAhead) {
  Yard y;
  GameObject& rock = Box(y.run, "Rock", {0, 0.5f, 8}, {1, 1, 1});
  rock.AddComponent<Rigidbody>().mass = 100;
  Box(y.run, "Wall", {0, 1, 30}, {10, 2, 1});
  y.stick.SetAxis("Vertical", 1);
  y.run.PlayFor(10.0);
  EXPECT_GT(rock.GetTransform().Position().z, 10.0f);
  // The wall's near face is at 29.5 and the truck reaches 2 m ahead of its centre, so the centre
  // may come to 27.5, plus 0.1 of slack.
  EXPECT_LT(y.Position().z, 30.0f - 0.5f - 2.0f + 0.1f);  // the bumper at the wall's face
  EXPECT_LT(y.vehicle.speed, 2.0f);
}

TEST(VehicleController, ItClimbsARampAndFollowsItsSlope) {
  Yard y;
  // A 10-degree ramp whose top surface leaves the ground at z = 10.
  GameObject& ramp = Box(y.run, "Ramp", {0, 1.244f, 19.935f}, {10, 1, 20});
  // A negative pitch lifts the far end. The near top edge then lies 9.935 back from the centre and
  // 1.244 below it, which is z = 10 and y = 0.
  ramp.GetTransform().SetEulerAngles({-10, 0, 0});
  y.stick.SetAxis("Vertical", 1);
  // The limit of 500 frames, 10 s, keeps a stuck truck from looping forever; the assertion after
  // it then reports the failure.
  for (int i = 0; i < 500 && y.Position().z < 20; ++i) y.run.Frame();
  ASSERT_GE(y.Position().z, 20.0f);
  // At z = 20 the surface is 10 * tan(10°) = 1.763 high. The half height of 0.75 stands square to
  // the slope, 0.762 when measured upright, so the centre is at about 2.525.
  EXPECT_NEAR(y.Position().y, 0.75f / std::cos(10 * Deg2Rad) + 10 * std::tan(10 * Deg2Rad), 0.15f);
  // A pitch of -10 degrees reads as 350.
  EXPECT_NEAR(y.truck.GetTransform().EulerAngles().x, 350.0f, 1.0f);  // nose up
  EXPECT_GT(y.vehicle.speed, 20.0f);
}

// A replay: the same stick inputs drive the same route through the same rocks, bit for bit.
TEST(VehicleController, TheSameInputsDriveTheSameRoute) {
  auto drive = [] {
    Yard y;
    for (int i = 0; i < 6; ++i)
      Box(y.run, "Rock", {i - 3.0f, 0.5f, 6.0f + i}, {1, 1, 1}).AddComponent<Rigidbody>().mass = 50;
    for (int step = 0; step < 300; ++step) {
      y.stick.SetAxis("Vertical", step < 220 ? 1.0f : -1.0f);
      y.stick.SetAxis("Horizontal", std::sin(step * 0.05f));
      y.run.Frame();
    }
    return std::pair(y.Position(), y.truck.GetTransform().Rotation());
  };
  const auto first = drive();
  // Compared without tolerance, since a replay diverges further with every contact once a single
  // bit differs.
  EXPECT_EQ(drive(), first);
  // Two runs that never moved would be equal as well, so the route must have led somewhere.
  EXPECT_GT(glm::length(first.first), 10.0f);
}

TEST(VehicleController, AHeldVehicleDoesNotMove) {
  Yard y;
  y.body.isKinematic = true;
  y.stick.SetAxis("Vertical", 1);
  y.run.PlayFor(1.0);
  EXPECT_EQ(y.vehicle.speed, 0.0f);
  EXPECT_NEAR(y.Position().z, 0.0f, 1e-4f);
  // The stick has been held all along, so releasing the body is enough to drive off.
  y.body.isKinematic = false;
  y.run.PlayFor(1.0);
  EXPECT_GT(y.vehicle.speed, 15.0f);
}

}  // namespace
}  // namespace gw
