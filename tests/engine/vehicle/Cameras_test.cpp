// The driving camera, the follow camera and the camera shaker.

#include <gtest/gtest.h>

#include "engine/core/Run.h"
#include "engine/vehicle/CameraShaker.h"
#include "engine/vehicle/DrivingCamera.h"
#include "engine/vehicle/FollowCamera.h"

namespace gw {
namespace {

// Places a camera component on a bare object, moves the object it watches, plays some frames and
// compares the camera's pose with one worked out by hand. Both followers write the camera's
// transform when a frame runs, so a change to target or settings shows only after Frame or
// PlayFor. The shaker adds its offset on top of whatever pose the camera has, a resting one or one
// a follower rewrites each frame, and must take the offset away again when it ends. Tolerances are
// tight where a pose is reached at once and looser where smoothing only approaches it.
void ExpectNear(Vec3 a, Vec3 b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// The members initialise in the order they are declared, so run has to stay first: the objects
// below it are created in its world.
struct Chase {
  gw::Run run;
  GameObject& truck = run.GetWorld().CreateGameObject("Truck");
  GameObject& camera = run.GetWorld().CreateGameObject("MainCamera");
  DrivingCamera& driving = camera.AddComponent<DrivingCamera>();
};

TEST(DrivingCamera, TakesUpANewTargetRightBehindAndAboveIt) {
  Chase c;
  c.truck.GetTransform().SetPosition({5, 0, 5});
  c.driving.SetTarget(&c.truck);
  // One frame is enough because a new target is taken up at once. The swing towards a moved or
  // turned target is smoothed instead, as the next test shows.
  c.run.Frame();
  // From the truck at (5, 0, 5) the camera sits 8 m back and 3.5 m up, at z = 5 - 8 = -3.
  ExpectNear(c.camera.GetTransform().Position(), {5, 3.5f, -3}, 1e-4f);
  // The camera looks at a point 1 m above the truck, which gives a drop of 3.5 - 1 = 2.5 over a
  // run of 8. With lookAhead at 4 the run grows to 12 and the drop stays the same.
  ExpectNear(c.camera.GetTransform().Forward(), glm::normalize(Vec3(0, -2.5f, 8)), 1e-4f);
  c.driving.lookAhead = 4;  // the point looked at moves 4 m on ahead of the truck
  c.run.Frame();
  ExpectNear(c.camera.GetTransform().Position(), {5, 3.5f, -3}, 1e-4f);
  ExpectNear(c.camera.GetTransform().Forward(), glm::normalize(Vec3(0, -2.5f, 12)), 1e-4f);
}

TEST(DrivingCamera, SwingsAfterTheVehicleSmoothly) {
  Chase c;
  c.driving.SetTarget(&c.truck);
  c.run.Frame();
  c.truck.GetTransform().SetEulerAngles({0, 90, 0});  // now facing +x
  c.run.PlayFor(0.2);
  // The camera starts at (0, 3.5, -8) and is heading for (-8, 3.5, 0). After 0.2 s it must have
  // left x = 0 but still be well behind z = 0, which rules out both a jump and a standstill.
  const Vec3 midway = c.camera.GetTransform().Position();
  EXPECT_LT(midway.x, -0.5f);  // on its way round, not there yet
  EXPECT_LT(midway.z, -1.0f);
  c.run.PlayFor(5.0);
  ExpectNear(c.camera.GetTransform().Position(), {-8, 3.5f, 0}, 0.01f);
}

TEST(DrivingCamera, SwitchedOffOrWithoutATargetItStaysPut) {
  Chase c;
  c.driving.SetTarget(&c.truck);
  c.run.Frame();
  const Vec3 before = c.camera.GetTransform().Position();
  c.driving.SetEnabled(false);
  // The truck moves while the camera is off, so a camera that still followed would be 20 m away
  // from before.
  c.truck.GetTransform().SetPosition({20, 0, 0});
  c.run.PlayFor(1.0);
  EXPECT_EQ(c.camera.GetTransform().Position(), before);
  c.driving.SetEnabled(true);
  // The target is cleared before the next frame runs, so the re-enabled camera has nothing to
  // catch up with and must keep its exact position.
  c.driving.ClearTarget();
  c.run.PlayFor(1.0);
  EXPECT_EQ(c.camera.GetTransform().Position(), before);
}

TEST(FollowCamera, FollowsAtItsOffsetRigidlyOrSmoothly) {
  gw::Run run;
  GameObject& driver = run.GetWorld().CreateGameObject("Character");
  driver.GetTransform().SetEulerAngles({0, 90, 0});
  GameObject& camera = run.GetWorld().CreateGameObject("Camera");
  FollowCamera& follow = camera.AddComponent<FollowCamera>();
  follow.target = &driver.GetTransform();
  // A smoothSpeed of 0 means rigid following: the camera is at its offset after a single frame.
  follow.smoothSpeed = 0;
  run.Frame();
  // The offset (0, 3, -6) is turned with the target. A yaw of 90 degrees makes its forward +x, so
  // 6 m behind becomes x = -6.
  ExpectNear(camera.GetTransform().Position(), {-6, 3, 0}, 1e-4f);  // behind, in its frame
  follow.smoothSpeed = 5;
  driver.GetTransform().SetPosition({10, 0, 0});
  run.PlayFor(0.1);
  // The goal is now x = 10 - 6 = 4 and the camera starts from -6. After 0.1 s it must still lag by
  // more than 1 m, which a rigid follower would not.
  EXPECT_LT(camera.GetTransform().Position().x, 4.0f - 1.0f);
  run.PlayFor(3.0);
  ExpectNear(camera.GetTransform().Position(), {4, 3, 0}, 1e-3f);
}

TEST(CameraShaker, ShakesOnceAndComesBackToRest) {
  gw::Run run;
  GameObject& camera = run.GetWorld().CreateGameObject("MainCamera");
  camera.GetTransform().SetPosition({0, 5, -10});
  CameraShaker& shaker = camera.AddComponent<CameraShaker>();
  shaker.ShakeOnce(2, 10, 0, 5);
  run.PlayFor(0.5);
  EXPECT_TRUE(shaker.IsShaking());
  EXPECT_GT(glm::length(camera.GetTransform().Position() - Vec3(0, 5, -10)), 0.01f);
  // The limit comes to 1.08 m; the lower bound above makes sure that the camera moves at all.
  EXPECT_LT(glm::length(camera.GetTransform().Position() - Vec3(0, 5, -10)), 2 * 0.15f * 2 * 1.8f);
  EXPECT_GT(Angle(camera.GetTransform().Rotation(), QuatIdentity), 0.05f);
  run.PlayFor(5.0);
  EXPECT_FALSE(shaker.IsShaking());
  // Exact equality, since the pose has to be restored and not merely approached: offsets left over
  // from earlier frames would add up to a drift.
  EXPECT_EQ(camera.GetTransform().Position(), Vec3(0, 5, -10));
  EXPECT_EQ(camera.GetTransform().Rotation(), QuatIdentity);
}

TEST(CameraShaker, RunsInScaledTime) {
  gw::Run run;
  GameObject& camera = run.GetWorld().CreateGameObject("MainCamera");
  CameraShaker& shaker = camera.AddComponent<CameraShaker>();
  shaker.ShakeOnce(2, 10, 0, 5);
  run.GetTime().timeScale = 0.01f;
  // PlayFor counts unscaled seconds, so 10 s at a scale of 0.01 advance the shake by only 0.1 s.
  // With the same arguments at full speed it was over within 5.5 s.
  run.PlayFor(10.0);
  EXPECT_TRUE(shaker.IsShaking());
}

TEST(CameraShaker, ShakesAroundWhereAFollowerPutsTheCamera) {
  gw::Run run;
  GameObject& driver = run.GetWorld().CreateGameObject("Character");
  GameObject& camera = run.GetWorld().CreateGameObject("MainCamera");
  FollowCamera& follow = camera.AddComponent<FollowCamera>();
  follow.target = &driver.GetTransform();
  follow.smoothSpeed = 0;
  follow.lookAtTarget = false;
  CameraShaker& shaker = camera.AddComponent<CameraShaker>();
  shaker.ShakeOnce(1, 5, 0.5f, 1);
  for (int i = 0; i < 60; ++i) {
    // The driver moves before the frame runs, so the rigid follower sees the new place in that
    // same frame. Over 60 frames he covers 6 m, far more than the 0.27 m allowed below, so a
    // shaker holding on to its starting position would fail.
    driver.GetTransform().Translate({0.1f, 0, 0}, Space::World);
    run.Frame();
    // The driver is never turned, so his offset is the same in world axes.
    const Vec3 followed = driver.GetTransform().Position() + Vec3(0, 3, -6);
    EXPECT_LT(glm::length(camera.GetTransform().Position() - followed), 0.15f * 1.8f);
  }
  run.PlayFor(2.0);
  ExpectNear(camera.GetTransform().Position(), driver.GetTransform().Position() + Vec3(0, 3, -6),
             1e-4f);
}

}  // namespace
}  // namespace gw
