// Bodies: falling and resting, kinematic and dynamic switching, pushes, teleports, forces.

#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include "engine/physics/PhysicsScene.h"

namespace gw::test {
namespace {

// Drives single bodies through a few seconds of fixed steps and compares poses and velocities with
// hand-worked motion. Each test builds its own run, adds boxes and usually a Rigidbody, then
// alternates between writing body or transform fields and advancing frames. Those writes take
// effect when the next step runs, so a check made before a frame would still see the old motion.
// Heights are measured from this ground level.
constexpr float kGroundTop = 0.0f;

// The box is 1 thick, so its centre sits half a unit below the top that the resting heights are
// measured from.
GameObject& Ground(gw::Run& run) {
  return MakeBox(run, "Ground", {0, kGroundTop - 0.5f, 0}, {40, 1, 40});
}

TEST(Rigidbody, FallsRestsOnTheGroundAndFallsAsleep) {
  gw::Run run(OneStepPerFrame());
  Ground(run);
  GameObject& crate = MakeBox(run, "Crate", {0, 3, 0});
  Rigidbody& rb = MakeBody(crate, false);
  run.PlayFor(0.5);
  // Half a second of free fall drops the crate about 1.2, from 3 to roughly 1.8, at nearly 4.9
  // m/s. It has not yet reached its resting height of 0.5.
  EXPECT_LT(crate.GetTransform().Position().y, 2.0f);
  EXPECT_LT(rb.velocity.y, -3.0f);
  run.PlayFor(4.0);
  EXPECT_NEAR(crate.GetTransform().Position().y, kGroundTop + 0.5f, 0.03f);
  EXPECT_NEAR(glm::length(rb.velocity), 0.0f, 1e-3f);
  EXPECT_TRUE(rb.IsSleeping());
}

TEST(Rigidbody, WithoutGravityItKeepsTheVelocityTheGameGives) {
  gw::Run run(OneStepPerFrame());
  GameObject& puck = MakeBox(run, "Puck", {0, 5, 0});
  Rigidbody& rb = MakeBody(puck, false, false);
  rb.velocity = {2, 0, 0};
  run.PlayFor(1.0);
  EXPECT_NEAR(puck.GetTransform().Position().x, 2.0f, 1e-3f);
  EXPECT_NEAR(puck.GetTransform().Position().y, 5.0f, 1e-4f);
}

TEST(Rigidbody, SwitchingKinematicAndDynamicTakesEffectAtTheNextStep) {
  gw::Run run(OneStepPerFrame());
  GameObject& rock = MakeBox(run, "Rock", {0, 10, 0});
  Rigidbody& rb = MakeBody(rock, true);
  run.PlayFor(1.0);
  // Compared exactly: a kinematic body must not have its transform altered by the step, not even
  // by rounding.
  EXPECT_EQ(rock.GetTransform().Position().y, 10.0f);  // held

  rb.isKinematic = false;  // released: falls
  run.PlayFor(0.5);
  const float fallen = rock.GetTransform().Position().y;
  // Half a second of fall is 0.5 * 9.81 * 0.25, about 1.23. The tolerance leaves room for the
  // error of stepping at 0.02 s.
  EXPECT_NEAR(fallen, 10.0f - 0.5f * 9.81f * 0.25f, 0.15f);

  rb.isKinematic = true;  // frozen where it is, and moved by the game from now on
  run.PlayFor(0.5);
  EXPECT_NEAR(rock.GetTransform().Position().y, fallen, 1e-4f);
  rock.GetTransform().SetPosition({3, 1, 0});
  // With the body kinematic, the step must accept the position just written rather than put back
  // the one it held.
  run.Frame();
  EXPECT_EQ(rock.GetTransform().Position(), Vec3(3, 1, 0));
}

TEST(Rigidbody, AKinematicBodyPushesDynamicOnes) {
  gw::Run run(OneStepPerFrame());
  Ground(run);
  GameObject& blade = MakeBox(run, "Blade", {-2, 0.5f, 0}, {0.5f, 1, 3});
  Rigidbody& bladeBody = MakeBody(blade, true);
  GameObject& rock = MakeBox(run, "Rock", {0, 0.5f, 0});
  MakeBody(rock, false);
  run.PlayFor(0.5);
  for (int i = 0; i < 100; ++i) {  // 2 m/s for 2 s
    // The target is built from the current position, so it needs one frame per call to advance. A
    // hundred moves of 0.04 take the blade from -2 to 2.
    bladeBody.MovePosition(blade.GetTransform().Position() + Vec3(0.04f, 0, 0));
    run.Frame();
  }
  EXPECT_NEAR(blade.GetTransform().Position().x, 2.0f, 1e-3f);
  EXPECT_GT(rock.GetTransform().Position().x, 2.0f);  // ahead of the blade, not through it
}

TEST(Rigidbody, AWallStopsAMovingBody) {
  gw::Run run(OneStepPerFrame());
  MakeBox(run, "Wall", {5, 0, 0}, {1, 4, 4});
  GameObject& crate = MakeBox(run, "Crate", {0, 0, 0});
  Rigidbody& rb = MakeBody(crate, false, false);
  rb.velocity = {4, 0, 0};
  run.PlayFor(1.5);  // meets the wall's face (x = 4 for its centre) after 1 s
  // Unhindered, the crate would be at x = 6 by now. The 0.1 allows for slight overlap at the
  // contact.
  EXPECT_LT(crate.GetTransform().Position().x, 4.0f + 0.1f);
  EXPECT_GT(crate.GetTransform().Position().x, 3.7f);
  EXPECT_LT(std::abs(rb.velocity.x), 0.5f);
}

TEST(Rigidbody, WritingTheTransformTeleportsAndKeepsTheVelocity) {
  gw::Run run(OneStepPerFrame());
  GameObject& puck = MakeBox(run, "Puck", {0, 0, 0});
  Rigidbody& rb = MakeBody(puck, false, false);
  rb.velocity = {1, 0, 0};
  run.PlayFor(1.0);
  // A write to a dynamic body's transform moves the body too. One more second at the kept velocity
  // of 1 then ends at 11, not at 2.
  puck.GetTransform().SetPosition({10, 0, 0});
  run.PlayFor(1.0);
  EXPECT_NEAR(puck.GetTransform().Position().x, 11.0f, 1e-3f);
  EXPECT_NEAR(rb.velocity.x, 1.0f, 1e-4f);
}

TEST(Rigidbody, ForcesApplyForOneStep) {
  gw::Run run(OneStepPerFrame());
  GameObject& puck = MakeBox(run, "Puck", {0, 0, 0});
  Rigidbody& rb = MakeBody(puck, false, false);
  rb.mass = 2;
  rb.AddForce({4, 0, 0}, ForceMode::Impulse);  // 2 m/s
  // Mass plays no part here: 1 gives 1 m/s on the 2 kg body, while the impulse of 4 above is
  // divided by the mass.
  rb.AddForce({0, 0, 1}, ForceMode::VelocityChange);
  run.Frame();
  EXPECT_NEAR(rb.velocity.x, 2.0f, 1e-4f);
  EXPECT_NEAR(rb.velocity.z, 1.0f, 1e-4f);
  rb.AddForce({0, 100, 0});  // 100 N on 2 kg for 0.02 s: +1 m/s
  run.Frame();
  EXPECT_NEAR(rb.velocity.y, 1.0f, 1e-4f);
  // A further step without a new call: a force that was kept would raise the speed to 2.
  run.Frame();
  EXPECT_NEAR(rb.velocity.y, 1.0f, 1e-4f);
}

TEST(Rigidbody, ConstraintsFreezeAxes) {
  gw::Run run(OneStepPerFrame());
  GameObject& puck = MakeBox(run, "Puck", {0, 5, 0});
  Rigidbody& rb = MakeBody(puck, false);
  // Gravity is on for this body, so only the frozen axis keeps it at y = 5.
  rb.constraints = RigidbodyConstraints::FreezePositionY;
  rb.angularVelocity = {0, 0, 3};
  // Set after the spin is given: at 3 rad/s the puck would otherwise have turned about 3 radians
  // by the end.
  rb.freezeRotation = true;
  run.PlayFor(1.0);
  EXPECT_NEAR(puck.GetTransform().Position().y, 5.0f, 1e-4f);
  EXPECT_NEAR(ToEuler(puck.GetTransform().Rotation()).z, 0.0f, 1e-3f);
}

// Parts of a body follow their own transforms: an excavator arm turned by the game carries
// its bucket collider with it.
TEST(Rigidbody, PartsMovedByTheGameMoveWithinTheBody) {
  gw::Run run(OneStepPerFrame());
  GameObject& excavator = run.GetWorld().CreateGameObject("Excavator");
  MakeBody(excavator, true);
  // The arm has no body of its own; its collider child belongs to the excavator's body, two levels
  // up.
  GameObject& arm = run.GetWorld().CreateGameObject("Arm", &excavator.GetTransform());
  GameObject& bucket =
      MakeBox(run, "Bucket", {3, 0, 0}, {0.5f, 0.5f, 0.5f}, false, &arm.GetTransform());
  (void)bucket;
  GameObject& pile = MakeBox(run, "Pile", {0, 0, 3}, {1, 1, 1}, true);
  ContactLog& log = pile.AddComponent<ContactLog>();
  run.Frames(2);
  EXPECT_TRUE(log.lines.empty());
  // The arm pivots at the origin, so the bucket goes from (3, 0, 0) to (0, 0, 3), the centre of
  // the pile. The excavator's own transform does not change, so the step must notice the move of
  // the part alone.
  arm.GetTransform().SetLocalEulerAngles({0, -90, 0});  // swings the bucket from +x to +z
  run.Frame();
  EXPECT_EQ(log.lines, (Lines{"enter Bucket"}));
}

TEST(Rigidbody, AddingAndRemovingTheBodyRegroupsItsColliders) {
  gw::Run run(OneStepPerFrame());
  Ground(run);
  GameObject& crate = MakeBox(run, "Crate", {0, 3, 0});
  run.PlayFor(0.5);
  EXPECT_EQ(crate.GetTransform().Position().y, 3.0f);  // static without a body
  // The collider is already there as a static one, so adding the body has to take it over and make
  // it fall.
  Rigidbody& rb = MakeBody(crate, false);
  run.PlayFor(0.5);
  EXPECT_LT(crate.GetTransform().Position().y, 2.0f);
  // The crate is still in the air. Its collider turns static again and must hang exactly where it
  // is, and rb may not be used after this.
  run.GetWorld().DestroyImmediate(rb);
  const float y = crate.GetTransform().Position().y;
  run.PlayFor(0.5);
  EXPECT_EQ(crate.GetTransform().Position().y, y);
}

TEST(Rigidbody, ACompoundBodyRestsOnItsLowestPart) {
  gw::Run run(OneStepPerFrame());
  Ground(run);
  GameObject& truck = run.GetWorld().CreateGameObject("Truck");
  truck.GetTransform().SetPosition({0, 3, 0});
  // The cab sits off centre, so rotation is frozen to keep the truck level and the resting height
  // exact.
  MakeBody(truck, false).freezeRotation = true;
  MakeBox(run, "Chassis", {0, 3, 0}, {2, 0.5f, 4}, false, &truck.GetTransform());
  MakeBox(run, "Cab", {0, 3.75f, 1}, {1.5f, 1, 1.5f}, false, &truck.GetTransform());
  // The lowest part: its underside is at 2.5 - 0.25 = 2.25, which is 0.75 below the truck's origin
  // at 3. That is the height at which the origin must come to rest.
  MakeBox(run, "Wheels", {0, 2.5f, 0}, {2, 0.5f, 3}, false, &truck.GetTransform());
  run.PlayFor(3.0);
  EXPECT_NEAR(truck.GetTransform().Position().y, kGroundTop + 0.75f, 0.05f);
}

}  // namespace
}  // namespace gw::test
