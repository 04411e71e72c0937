// Closed-loop driving: only the joystick is worked, the machine gets there by its own motion
// or the line fails saying where it ended.

#include "frontend/Drive.h"

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "frontend/Driver.h"

namespace gw {
namespace {

GameObject& Box(Run& run, const char* name, Vec3 position, Vec3 size) {
  GameObject& go = run.GetWorld().CreateGameObject(name);
  go.GetTransform().SetPosition(position);
  go.AddComponent<BoxCollider>().SetSize(size);
  return go;
}

// A person on foot as the character controllers make one: turns on the spot with
// "Horizontal", walks with "Vertical" (slower backwards).
class Walker : public Behaviour {
 public:
  Ref<Joystick> stick;
  void Update() override {
    const float dt = Run::Current().GetTime().deltaTime;
    Transform& t = GetTransform();
    t.SetRotation(AngleAxis(stick->GetAxis("Horizontal") * 120.0f * dt, vec3::Up) * t.Rotation());
    const float walk = stick->GetAxis("Vertical");
    t.SetPosition(t.Position() + t.Forward() * walk * (walk > 0 ? 3.5f : 1.5f) * dt);
  }
};

// A truck on a large floor facing +z, at the origin, and a walker beside it.
struct Yard {
  gw::Run run{[] {
    Run::Options o;
    o.clock = std::make_unique<VirtualClock>(1.0 / 60.0);
    return o;
  }()};
  GameObject& ground = Box(run, "Ground", {0, -0.5f, 0}, {300, 1, 300});
  GameObject& truck = Box(run, "Truck", {0, 0.75f, 0}, {2, 1.5f, 4});
  Joystick& pedals = run.GetWorld().CreateGameObject("Pedals").AddComponent<Joystick>();
  VehicleController& vehicle = truck.AddComponent<VehicleController>();
  GameObject& person = run.GetWorld().CreateGameObject("Person");
  Joystick& thumb = run.GetWorld().CreateGameObject("Thumb").AddComponent<Joystick>();

  Yard() {
    truck.AddComponent<Rigidbody>().mass = 2000;
    vehicle.canControl = true;
    vehicle.joystick = &pedals;
    person.GetTransform().SetPosition({-20, 0, 0});
    person.AddComponent<Walker>().stick = &thumb;
    run.PlayFor(0.5);  // settle on the ground
  }
  Vec3 Flat(const GameObject& go) const {
    Vec3 p = go.GetTransform().Position();
    return {p.x, 0, p.z};
  }
};

TEST(Drive, AVehicleReachesPointsAheadBehindAndInsideItsTurningCircle) {
  struct Case {
    const char* what;
    DriveGoal goal;
  } cases[] = {
      {"ahead and to the left", {-12, 30, 1.0f, 30}},
      {"right behind", {2, -25, 1.0f, 40}},
      {"close beside, inside the turning circle", {4, 1, 1.0f, 40}},
  };
  for (const Case& c : cases) {
    Yard y;
    std::string error;
    EXPECT_TRUE(DriveTo(y.run, y.truck, y.pedals, c.goal, error)) << c.what << ": " << error;
    EXPECT_LE(glm::length(y.Flat(y.truck) - Vec3{c.goal.x, 0, c.goal.z}), c.goal.within) << c.what;
    EXPECT_LT(y.vehicle.speed, 1.0f) << c.what << ": it stops there";
    EXPECT_EQ(y.pedals.GetAxis("Vertical"), 0.0f) << c.what << ": the joystick is let go of";
    EXPECT_EQ(y.pedals.GetAxis("Horizontal"), 0.0f) << c.what;
  }
}

TEST(Drive, APersonOnFootTurnsOnTheSpotAndWalksThere) {
  Yard y;
  std::string error;
  ASSERT_TRUE(DriveTo(y.run, y.person, y.thumb, {-20, -8, 0.5f, 10}, error)) << error;
  EXPECT_LE(glm::length(y.Flat(y.person) - Vec3{-20, 0, -8}), 0.5f);
}

TEST(Drive, AMachineThatCannotGetThereFailsSayingWhereItEnded) {
  Yard y;
  y.vehicle.canControl = false;  // the stick does nothing
  std::string error;
  EXPECT_FALSE(DriveTo(y.run, y.truck, y.pedals, {6, 8, 1.0f, 3}, error));
  EXPECT_EQ(error, "not within 1 m of (6, 8) after 3 s: it ended at (0.0, 0.0), 10.0 m off");
  EXPECT_NEAR(y.run.GetTime().unscaledTime, 3.5, 0.02) << "it plays the time given, no more";
  EXPECT_EQ(y.Flat(y.truck), Vec3(0, 0, 0)) << "the machine is never moved by the command";

  // A joystick the game hides mid-drive ends the line there.
  y.vehicle.canControl = true;
  struct Hider : Behaviour {
    GameObject* target = nullptr;
    double at = 0;
    void Update() override {
      if (Run::Current().GetTime().unscaledTime >= at) target->SetActive(false);
    }
  };
  auto& hider = y.run.GetWorld().CreateGameObject("Hider").AddComponent<Hider>();
  hider.target = &y.pedals.GetGameObject();
  hider.at = y.run.GetTime().unscaledTime + 1.0;
  EXPECT_FALSE(DriveTo(y.run, y.truck, y.pedals, {6, 80, 1.0f, 30}, error));
  EXPECT_EQ(error.rfind("the joystick was hidden after 1.0 s; it ended at (", 0), 0u) << error;
}

}  // namespace
}  // namespace gw
