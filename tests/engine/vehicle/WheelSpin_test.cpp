// Wheels rolling with the vehicle's speed.

#include "engine/vehicle/WheelSpin.h"

#include <gtest/gtest.h>

#include "engine/core/Run.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/Joystick.h"
#include "engine/vehicle/VehicleController.h"

namespace gw {
namespace {

// Drives a truck with full throttle and compares the angle its wheels have turned with the
// distance it covered. WheelSpin sits on an object under the truck and turns the wheel below that
// object, so the parenting links speed to spin. The truck first settles, which also shows that
// standing wheels do not turn. The fixed clock of 0.02 s per frame keeps the distance repeatable.
Run::Options FiftyFramesASecond() {
  Run::Options o;
  o.clock = std::make_unique<VirtualClock>(0.02);
  return o;
}

TEST(WheelSpin, RollsTheWheelsByTheDistanceDrivenOverTheirRadius) {
  gw::Run run{FiftyFramesASecond()};
  World& world = run.GetWorld();
  GameObject& ground = world.CreateGameObject("Ground");
  ground.GetTransform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<BoxCollider>().SetSize({200, 1, 200});
  GameObject& truck = world.CreateGameObject("Truck");
  truck.GetTransform().SetPosition({0, 0.75f, 0});
  truck.AddComponent<BoxCollider>().SetSize({2, 1.5f, 4});
  truck.AddComponent<Rigidbody>().mass = 2000;
  Joystick& stick = world.CreateGameObject("Pedals").AddComponent<Joystick>();
  VehicleController& vehicle = truck.AddComponent<VehicleController>();
  vehicle.canControl = true;
  vehicle.joystick = &stick;
  GameObject& wheels = world.CreateGameObject("Wheels");
  wheels.GetTransform().SetParent(&truck.GetTransform(), false);
  WheelSpin& spin = wheels.AddComponent<WheelSpin>();
  spin.radius = 0.5f;
  GameObject& wheel = world.CreateGameObject("Wheel");
  wheel.GetTransform().SetParent(&wheels.GetTransform(), false);
  run.PlayFor(0.5);
  EXPECT_FLOAT_EQ(spin.Angle(), 0) << "standing: the wheels stand";

  stick.SetAxis("Vertical", 1);
  const float startZ = truck.GetTransform().Position().z;
  run.PlayFor(0.5);
  const float driven = truck.GetTransform().Position().z - startZ;
  ASSERT_GT(driven, 0.2f);
  // Rolled forward about the axle: the wheel's top has gone ahead.
  const float expected = driven / spin.radius * Rad2Deg;
  // Distance over radius is the angle in radians: 0.75 m on a 0.5 m wheel is 1.5 rad, about 86
  // degrees. The reported angle wraps at 360, so the expected one is wrapped too, while the
  // tolerance is a tenth of the unwrapped turn.
  EXPECT_NEAR(spin.Angle(), std::fmod(expected, 360.0f), 0.1f * expected);
  const Vec3 top = wheel.GetTransform().LocalRotation() * vec3::Up;
  // Turning up about the x axis by an angle a gives (0, cos a, sin a), so z also checks the
  // direction of the roll.
  EXPECT_NEAR(top.z, std::sin(spin.Angle() * Deg2Rad), 0.02f);
  EXPECT_NEAR(top.x, 0, 1e-4f) << "about the axle only";
}

}  // namespace
}  // namespace gw
