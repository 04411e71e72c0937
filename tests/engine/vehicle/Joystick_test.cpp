// On-screen joysticks: named axes at rest and deflected, and the run's driving axes.

#include "engine/vehicle/Joystick.h"

#include <gtest/gtest.h>

#include "engine/core/Run.h"
#include "engine/input/Input.h"

namespace gw {
namespace {

// Sets stick axes from code and reads them back through the stick itself or through DrivingInput,
// which combines several sources. A stick clamps what it is given, answers 0 for an axis it lacks
// and forgets its deflection when its object is deactivated. DrivingInput takes a deflected,
// active stick marked drivesVehicles before its fallback, and the keyboard counts while no such
// stick is deflected.
TEST(Joystick, AxesRestAtZeroAndClampToOne) {
  gw::Run run;
  Joystick& stick = run.GetWorld().CreateGameObject("Stick").AddComponent<Joystick>();
  EXPECT_EQ(stick.GetAxis("Horizontal"), 0.0f);
  EXPECT_EQ(stick.GetAxis("Vertical"), 0.0f);
  EXPECT_EQ(stick.GetAxis("Mouse X"), 0.0f);  // an axis it does not have
  stick.SetAxis("Vertical", 0.5f);
  stick.SetAxis("Horizontal", -3);
  EXPECT_EQ(stick.GetAxis("Vertical"), 0.5f);
  EXPECT_EQ(stick.GetAxis("Horizontal"), -1.0f);
  // The dead zone applies on reading: the 0.5 stored earlier now falls inside 0.6 and reads as 0.
  stick.deadZone = 0.6f;
  EXPECT_EQ(stick.GetAxis("Vertical"), 0.0f);
}

TEST(Joystick, HidingItLetsGo) {
  gw::Run run;
  GameObject& go = run.GetWorld().CreateGameObject("Stick");
  Joystick& stick = go.AddComponent<Joystick>();
  stick.SetAxis("Vertical", 1);
  go.SetActive(false);
  go.SetActive(true);
  EXPECT_EQ(stick.GetAxis("Vertical"), 0.0f);
}

TEST(DrivingInput, ReadsDrivingJoysticksThenTheKeyboard) {
  gw::Run run;
  DrivingInput& input = run.Get<DrivingInput>();
  Joystick& arm = run.GetWorld().CreateGameObject("Arm").AddComponent<Joystick>();
  Joystick& pedals = run.GetWorld().CreateGameObject("Pedals").AddComponent<Joystick>();
  pedals.drivesVehicles = true;
  arm.SetAxis("Vertical", 1);  // an arm joystick does not drive
  EXPECT_EQ(input.GetAxis("Vertical"), 0.0f);
  Input::Current().KeyDown(Key::W);
  // A key change reaches the axis once a frame has run, both for pressing and for letting go.
  run.Frame();
  EXPECT_EQ(input.GetAxis("Vertical"), 1.0f);
  Input::Current().KeyUp(Key::W);
  run.Frame();
  input.SetFallback([](std::string_view axis) { return axis == "Vertical" ? -0.5f : 0.0f; });
  EXPECT_EQ(input.GetAxis("Vertical"), -0.5f);
  // The deflected pedals override the fallback's -0.5, and deactivating them brings it back.
  pedals.SetAxis("Vertical", 0.75f);
  EXPECT_EQ(input.GetAxis("Vertical"), 0.75f);
  pedals.GetGameObject().SetActive(false);
  EXPECT_EQ(input.GetAxis("Vertical"), -0.5f);
}

}  // namespace
}  // namespace gw
