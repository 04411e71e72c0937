// The orbit camera: dragging on the open scene turns it around the vehicle, widgets keep
// their touches, the pitch stays in its limits, the turn glides to a stop and a blocked view
// pulls the camera in.

#include "game/cameras/DragMouseOrbit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Run.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/cameras/DragMouseConfig.h"

namespace gw {
namespace {

// A vehicle at the origin, a camera 5 behind it looking along +z, and a 200 x 80 button in
// the middle of the 1280 x 720 screen.
struct Orbit {
  gw::Run run;
  World& world = run.GetWorld();
  Input& input = run.Get<Input>();
  std::shared_ptr<CaptureSink> log = std::make_shared<CaptureSink>();
  GameObject& vehicle = world.CreateGameObject("Truck");
  GameObject& camera = world.CreateGameObject("MainCamera");
  DragMouseOrbit& orbit = camera.AddComponent<DragMouseOrbit>();

  static constexpr Vec2 kOnButton{640, 360};
  static constexpr Vec2 kOnScene{200, 150};

  Orbit() {
    run.GetLog().AddSink(log);
    GameObject& canvas = world.CreateGameObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& button = world.CreateGameObject("Button", &canvas.GetTransform());
    button.AddComponent<RectTransform>().sizeDelta = {200, 80};
    button.AddComponent<Image>();
    button.AddComponent<Button>();
    orbit.SetEnabled(false);
    camera.GetTransform().SetPosition({0, 0, -5});
    orbit.target = &vehicle.GetTransform();
    orbit.SetEnabled(true);
  }

  // Presses at `from`, moves by `step` pixels a frame for `frames` frames, lets go.
  void Drag(Vec2 from, Vec2 step, int frames) {
    input.PointerDown(from);
    run.Frame();
    for (int i = 1; i <= frames; ++i) {
      input.MovePointer(from + step * static_cast<float>(i));
      run.Frame();
    }
    input.PointerUp();
    run.Frame();
  }
  float Yaw() const { return camera.GetTransform().EulerAngles().y; }
  float Pitch() const { return DeltaAngle(0.0f, camera.GetTransform().EulerAngles().x); }
  float Distance() const {
    return glm::length(camera.GetTransform().Position() - vehicle.GetTransform().Position());
  }
};

TEST(DragMouseOrbit, ADragThatStartsOnAWidgetDoesNotTurnIt) {
  Orbit o;
  o.Drag(Orbit::kOnButton, {20, 0}, 30);  // leaves the button after a few frames
  o.run.PlayFor(1);
  EXPECT_NEAR(o.Yaw(), 0.0f, 1e-3f);

  o.Drag(Orbit::kOnScene, {20, 0}, 10);
  o.run.PlayFor(0.5);
  EXPECT_GT(DeltaAngle(0.0f, o.Yaw()), 5.0f) << "a drag on the open scene turns it to the right";
  EXPECT_NEAR(o.Distance(), 5.0f, 1e-3f);
}

TEST(DragMouseOrbit, PitchStaysWithinItsLimitsWhileYawIsUnbounded) {
  Orbit o;
  float lowest = 0, highest = 0;
  auto watch = [&](Vec2 from, Vec2 step) {
    o.input.MovePointer(from);
    o.run.Frame();
    o.input.PointerDown(from);
    o.run.Frame();
    for (int i = 1; i <= 40; ++i) {
      o.input.MovePointer(from + step * static_cast<float>(i));
      o.run.Frame();
      lowest = std::min(lowest, o.Pitch());
      highest = std::max(highest, o.Pitch());
    }
    o.input.PointerUp();
    for (int i = 0; i < 120; ++i) {
      o.run.Frame();
      lowest = std::min(lowest, o.Pitch());
      highest = std::max(highest, o.Pitch());
    }
  };
  watch(Orbit::kOnScene, {0, 12});  // finger up: the camera tilts up
  EXPECT_NEAR(lowest, -20.0f, 1e-3f);
  watch({200, 680}, {0, -12});  // finger down, twice: it looks down on the vehicle
  watch({200, 680}, {0, -12});
  EXPECT_NEAR(highest, 80.0f, 1e-3f);
  EXPECT_GE(lowest, -20.0f - 1e-3f);

  o.Drag(Orbit::kOnScene, {60, 0}, 40);
  o.run.PlayFor(5);
  EXPECT_NE(o.Yaw(), 0.0f);
  EXPECT_NEAR(o.Distance(), 5.0f, 1e-3f);
}

// A script's or a recording's drag of absurd size: the camera stays where a camera can be, and
// the next real drag turns it as before.
TEST(DragMouseOrbit, AbsurdAndNonFiniteDragsLeaveItUsable) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (Vec2 step : {Vec2{3e38f, 0}, Vec2{-3e38f, 3e38f}, Vec2{inf, -inf}, Vec2{nan, nan}}) {
    SCOPED_TRACE(testing::Message() << step.x << ", " << step.y);
    Orbit o;
    o.run.Frame();
    o.Drag(Orbit::kOnScene, step, 1);
    o.input.MovePointer(Orbit::kOnScene);
    o.run.Frames(120);
    const Vec3 p = o.camera.GetTransform().Position();
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_NEAR(o.Distance(), 5.0f, 1e-3f);
    const float before = o.Yaw();
    o.Drag(Orbit::kOnScene, {10, 0}, 10);
    o.run.Frames(120);
    EXPECT_GT(std::abs(DeltaAngle(before, o.Yaw())), 1.0f) << "a real drag still turns it";
  }
}

TEST(DragMouseOrbit, AfterTheFingerLiftsTheTurnDecaysBySmoothTimePerSecond) {
  Orbit o;
  o.Drag(Orbit::kOnScene, {30, 0}, 5);
  std::vector<float> steps;
  float last = o.Yaw();
  for (int i = 0; i < 30; ++i) {
    o.run.Frame();
    steps.push_back(DeltaAngle(last, o.Yaw()));
    last = o.Yaw();
  }
  const float dt = 1.0f / 60.0f;
  for (size_t i = 1; i < steps.size(); ++i)
    EXPECT_NEAR(steps[i] / steps[i - 1], 1.0f - dt * o.orbit.smoothTime, 1e-3f) << i;
  o.run.PlayFor(10);
  const float before = o.Yaw();
  o.run.Frame();
  EXPECT_NEAR(DeltaAngle(before, o.Yaw()), 0.0f, 1e-4f) << "it comes to rest";
}

TEST(DragMouseOrbit, ABlockedViewPullsTheCameraInFrontOfTheObstacleAndKeepsItThere) {
  Orbit o;
  GameObject& config = o.vehicle;
  config.AddComponent<DragMouseConfig>().Distance = 5;
  GameObject& wall = o.world.CreateGameObject("Wall");
  wall.SetLayer(8);
  wall.GetTransform().SetPosition({0, 0, -3});
  wall.AddComponent<BoxCollider>().SetSize({10, 10, 0.2f});
  GameObject& glass = o.world.CreateGameObject("Glass");  // on a layer that does not block
  glass.GetTransform().SetPosition({0, 0, -1.5f});
  glass.AddComponent<BoxCollider>().SetSize({10, 10, 0.2f});

  o.orbit.Layermask = 1 << 8;
  o.run.Frame();
  EXPECT_NEAR(o.orbit.distance, 5.0f - 2.9f, 1e-3f);
  EXPECT_NEAR(o.camera.GetTransform().Position().z, -2.1f, 1e-3f);
  o.run.PlayFor(1);
  EXPECT_NEAR(o.orbit.distance, 2.1f, 1e-3f) << "the shorter distance stays";

  // Only a new SetDistance (the camera switched on again on the vehicle) lets it out again.
  o.orbit.SetEnabled(false);
  o.orbit.SetEnabled(true);
  EXPECT_FLOAT_EQ(o.orbit.distance, 5.0f);
  o.run.Frame();
  EXPECT_NEAR(o.camera.GetTransform().Position().z, -5.0f, 1e-3f);
  o.run.Frame();
  EXPECT_NEAR(o.orbit.distance, 2.1f, 1e-3f);
}

TEST(DragMouseOrbit, SwitchedOnItContinuesFromTheCurrentViewAtTheVehiclesDistance) {
  Orbit o;
  o.vehicle.AddComponent<DragMouseConfig>().Distance = 8;
  Rigidbody& body = o.camera.AddComponent<Rigidbody>();
  o.orbit.SetEnabled(false);
  o.camera.GetTransform().SetEulerAngles({30, 90, 0});  // as the driving camera left it
  o.orbit.SetEnabled(true);
  EXPECT_TRUE(body.freezeRotation);
  EXPECT_FLOAT_EQ(o.orbit.distance, 8.0f);
  o.run.Frame();
  EXPECT_NEAR(o.Pitch(), 30.0f, 1e-3f);
  EXPECT_NEAR(o.Yaw(), 90.0f, 1e-3f);
  EXPECT_NEAR(o.Distance(), 8.0f, 1e-3f);
  const Vec3 p = o.camera.GetTransform().Position();
  EXPECT_LT(p.x, -5.0f) << "behind the vehicle, which it looks at along +x";
  EXPECT_GT(p.y, 3.0f);

  // A camera tilted up reads 350 degrees: it is a pitch of -10, kept, not clamped to 80.
  o.orbit.SetEnabled(false);
  o.camera.GetTransform().SetEulerAngles({-10, 0, 0});
  o.orbit.SetEnabled(true);
  o.run.Frame();
  EXPECT_NEAR(o.Pitch(), -10.0f, 1e-3f);
}

TEST(DragMouseOrbit, WithoutATargetItOnlyAsksForOne) {
  Orbit o;
  o.orbit.target.Reset();
  const Vec3 before = o.camera.GetTransform().Position();
  o.Drag(Orbit::kOnScene, {20, 0}, 5);
  EXPECT_EQ(o.camera.GetTransform().Position(), before);
  EXPECT_NEAR(o.Yaw(), 0.0f, 1e-4f);
  EXPECT_EQ(o.log->Count("Assign Transform"), 7) << "once per frame";
  EXPECT_EQ(o.log->Entries().back().level, LogLevel::Error);
}

TEST(DragMouseOrbit, ClampAngleWrapsOnceThenClamps) {
  struct Case {
    float angle, expected;
  };
  for (Case c : {Case{-370, -10}, Case{370, 10}, Case{100, 80}, Case{-30, -20}, Case{45, 45},
                 Case{-725, -20}})
    EXPECT_FLOAT_EQ(DragMouseOrbit::ClampAngle(c.angle, -20, 80), c.expected) << c.angle;
}

}  // namespace
}  // namespace gw
