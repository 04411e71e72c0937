// A road-site level's work controls: its HUD group lives with the level, and the switch trades
// the driving joystick for the work ones while the machine is held still.

#include "game/tasks/MachineControls.h"

#include <gtest/gtest.h>

#include "engine/core/Run.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameTypes.h"

namespace gw::test {
namespace {

// Members initialise in declaration order, so run comes before world and world before the objects
// made from it. The group is a root of its own, not a child of the level, so activating the level
// does not show it by itself; the component has to do that.
struct Controls {
  gw::Run run;
  World& world = run.GetWorld();
  GameObject& level = world.CreateStaged("Level1");
  GameObject& group = world.CreateStaged("Level1Controls");
  GameObject& drive = world.CreateStaged("VehicleControlsObj");
  GameObject& arm = world.CreateStaged("ExcavatorControl1");
  GameObject& work = world.CreateStaged("WorkBtn", &group.GetTransform());
  GameObject& back = world.CreateStaged("DriveBtn", &group.GetTransform());
  GameObject& machine = world.CreateStaged("RoadExcavator");
  Rigidbody& body = machine.AddComponent<Rigidbody>();
  MachineControls* controls = nullptr;

  Controls() {
    RegisterAllTypes();
    // These start inactive so that a test's own SetActive(true) on the level is the moment the
    // controls go live.
    level.SetActive(false);
    group.SetActive(false);
    arm.SetActive(false);
    controls = &level.AddComponent<MachineControls>();
    controls->hud = {&group};
    controls->driveControls = {&drive};
    controls->workControls = {&arm};
    controls->WorkBtn = &work;
    controls->DriveBtn = &back;
    controls->vehicle = &machine;
    // The two buttons are left out because they are children of the group and come in with it.
    world.AdoptAll({&level, &group, &drive, &arm, &machine});
    run.Frame();
  }
};

TEST(MachineControls, TheLevelsGroupShowsWhileItIsLiveAndItStartsDriving) {
  Controls c;
  EXPECT_FALSE(c.group.ActiveSelf()) << "a level not played shows nothing";
  c.level.SetActive(true);
  EXPECT_TRUE(c.group.ActiveSelf());
  EXPECT_TRUE(c.work.ActiveSelf());
  EXPECT_FALSE(c.back.ActiveSelf());
  EXPECT_TRUE(c.drive.ActiveSelf());
  EXPECT_FALSE(c.arm.ActiveSelf());

  // Working first makes the arm joysticks visible, so the check after the level closes cannot pass
  // on their starting state.
  c.controls->WorkNow();
  c.level.SetActive(false);
  EXPECT_FALSE(c.group.ActiveSelf());
  EXPECT_FALSE(c.arm.ActiveSelf()) << "work joysticks do not outlive the level";
}

TEST(MachineControls, WorkHoldsTheMachineAndSwapsTheJoysticksAndDriveSwapsBack) {
  // The joystick swap must be the same for both settings; the flag decides just whether the body
  // turns kinematic, and driving leaves it free either way.
  for (bool hold : {true, false}) {
    SCOPED_TRACE(hold);
    Controls c;
    c.controls->holdWhileWorking = hold;
    c.level.SetActive(true);
    c.controls->WorkNow();
    EXPECT_TRUE(c.controls->working);
    EXPECT_FALSE(c.drive.ActiveSelf());
    EXPECT_TRUE(c.arm.ActiveSelf());
    EXPECT_FALSE(c.work.ActiveSelf());
    EXPECT_TRUE(c.back.ActiveSelf());
    EXPECT_EQ(c.body.isKinematic, hold);

    c.controls->DriveNow();
    EXPECT_FALSE(c.controls->working);
    EXPECT_TRUE(c.drive.ActiveSelf());
    EXPECT_FALSE(c.arm.ActiveSelf());
    EXPECT_TRUE(c.work.ActiveSelf());
    EXPECT_FALSE(c.back.ActiveSelf());
    EXPECT_FALSE(c.body.isKinematic);
  }
}

}  // namespace
}  // namespace gw::test
