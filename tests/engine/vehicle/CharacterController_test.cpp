// The driver on foot: walking and turning with the stick, walls and rocks, steps.

#include "engine/vehicle/CharacterController.h"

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

// A man 1.8 m tall on a large floor, facing +z, walked through his own joystick.
struct Site {
  gw::Run run{OneStepPerFrame()};
  GameObject& ground = Box(run, "Ground", {0, -0.5f, 0}, {200, 1, 200});
  GameObject& man = run.GetWorld().CreateGameObject("Character");
  Joystick& stick = run.GetWorld().CreateGameObject("Stick").AddComponent<Joystick>();
  CharacterController* walker = nullptr;

  Site() {
    man.GetTransform().SetPosition({0, 0.9f, 0});
    auto& capsule = man.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.4f);
    capsule.SetHeight(1.8f);
    man.AddComponent<Rigidbody>().mass = 80;
    walker = &man.AddComponent<CharacterController>();
    walker->joystick = &stick;
    run.PlayFor(0.3);  // settle on the ground
  }
  Vec3 Position() const { return man.GetTransform().Position(); }
  float Heading() const { return man.GetTransform().EulerAngles().y; }
};

TEST(CharacterController, TheStickWalksForwardAndBackAndLettingGoStops) {
  Site s;
  EXPECT_TRUE(s.walker->grounded);
  s.stick.SetAxis("Vertical", 1);
  s.run.PlayFor(2.0);
  EXPECT_NEAR(s.walker->speed, s.walker->walkSpeed, 0.05f);
  EXPECT_NEAR(s.Position().z, 3.5f * 2.0f, 0.6f);
  EXPECT_NEAR(s.Position().x, 0.0f, 0.01f);
  EXPECT_NEAR(s.Position().y, 0.9f, 0.05f);
  s.stick.Release();
  s.run.PlayFor(0.5);
  const float stopped = s.Position().z;
  s.run.PlayFor(1.0);
  EXPECT_NEAR(s.Position().z, stopped, 0.01f);
  s.stick.SetAxis("Vertical", -1);
  s.run.PlayFor(1.0);
  EXPECT_NEAR(s.walker->speed, -s.walker->backwardSpeed, 0.05f);
  EXPECT_LT(s.Position().z, stopped - 1.0f);
  EXPECT_NEAR(s.Heading(), 0.0f, 0.01f);  // walking back does not turn him
}

TEST(CharacterController, TheStickTurnsHimOnTheSpotAndHeWalksTheNewWay) {
  Site s;
  s.stick.SetAxis("Horizontal", 1);
  s.run.PlayFor(0.75);  // 120 °/s for 0.75 s
  EXPECT_NEAR(s.Heading(), 90.0f, 3.0f);
  EXPECT_NEAR(glm::length(Vec3{s.Position().x, 0, s.Position().z}), 0.0f, 0.01f);
  s.stick.Release();
  s.stick.SetAxis("Vertical", 1);
  s.run.PlayFor(1.0);
  EXPECT_GT(s.Position().x, 2.5f);  // +x is his right
  EXPECT_NEAR(s.Position().z, 0.0f, 0.15f);
}

TEST(CharacterController, WithoutControlOrHeldByTheGameHeStandsStill) {
  Site s;
  s.stick.SetAxis("Vertical", 1);
  s.walker->canControl = false;
  s.run.PlayFor(1.0);
  EXPECT_NEAR(s.Position().z, 0.0f, 0.01f);
  s.walker->canControl = true;
  s.man.GetComponent<Rigidbody>()->isKinematic = true;
  s.run.PlayFor(1.0);
  EXPECT_NEAR(s.Position().z, 0.0f, 0.01f);
}

// Whatever is in the way: a wall and a rock stop him at their face, a low step he walks
// onto, a step just too high or a tall block stops him.
TEST(CharacterController, LedgesUpToTheStepHeightAreClimbedTallerOnesStopHim) {
  struct Case {
    const char* what;
    float height;  // of the obstacle's top above the floor
    bool climbed;
  };
  const Case cases[] = {
      {"kerb", 0.15f, true}, {"step", 0.3f, true},  {"just too high", 0.45f, false},
      {"rock", 2.5f, false}, {"wall", 4.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Site s;
    // Its near face 3 m ahead, 20 m deep: walked onto, he stays on top.
    Box(s.run, c.what, {0, c.height / 2, 13}, {6, c.height, 20});
    s.stick.SetAxis("Vertical", 1);
    s.run.PlayFor(3.0);
    if (c.climbed) {
      EXPECT_GT(s.Position().z, 4.0f);
      EXPECT_NEAR(s.Position().y, 0.9f + c.height, 0.06f);
    } else {
      EXPECT_NEAR(s.Position().z, 3.0f - 0.4f, 0.05f);  // his radius from the face
      EXPECT_NEAR(s.Position().y, 0.9f, 0.05f);
      EXPECT_NEAR(s.walker->speed, 0.0f, 0.3f);
    }
  }
}

TEST(CharacterController, TheSameInputsWalkTheSameRoute) {
  auto route = [] {
    Site s;
    Box(s.run, "Rock", {1, 1, 5}, {2, 2, 2});
    for (int step = 0; step < 300; ++step) {
      s.stick.SetAxis("Vertical", step < 250 ? 1.0f : -0.5f);
      s.stick.SetAxis("Horizontal", std::sin(step * 0.04f));
      s.run.Frame();
    }
    return s.Position();
  };
  const Vec3 a = route(), b = route();
  EXPECT_EQ(a.x, b.x);
  EXPECT_EQ(a.y, b.y);
  EXPECT_EQ(a.z, b.z);
}

}  // namespace
}  // namespace gw
