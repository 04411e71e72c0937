// On-screen joysticks: named axes at rest and deflected, shown and hidden.

#include "engine/vehicle/Joystick.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Run.h"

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

TEST(Joystick, NotANumberLeavesTheStickWhereItIsAndInfinitiesGoToTheEnds) {
  gw::Run run;
  Joystick& stick = run.GetWorld().CreateGameObject("Stick").AddComponent<Joystick>();
  stick.SetAxis("Vertical", 0.5f);
  stick.SetAxis("Vertical", std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(stick.GetAxis("Vertical"), 0.5f);
  stick.SetAxis("Horizontal", std::numeric_limits<float>::infinity());
  EXPECT_EQ(stick.GetAxis("Horizontal"), 1.0f);
  stick.SetAxis("Horizontal", -3e38f);
  EXPECT_EQ(stick.GetAxis("Horizontal"), -1.0f);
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

// A machine whose panel is closed does not move: the hidden joystick reads 0, and what was
// set on it while hidden is read once it is shown.
TEST(Joystick, AHiddenOneReadsZeroUntilShown) {
  gw::Run run;
  GameObject& go = run.GetWorld().CreateGameObject("Stick");
  Joystick& stick = go.AddComponent<Joystick>();
  go.SetActive(false);
  stick.SetAxis("Vertical", 1);
  EXPECT_EQ(stick.GetAxis("Vertical"), 0.0f);
  EXPECT_EQ(stick.HeldAxis("Vertical"), 1.0f);
  go.SetActive(true);
  EXPECT_EQ(stick.GetAxis("Vertical"), 1.0f);
  stick.SetEnabled(false);
  EXPECT_EQ(stick.GetAxis("Vertical"), 0.0f);
  EXPECT_EQ(stick.HeldAxis("Vertical"), 0.0f) << "disabling let go of it";
}

}  // namespace
}  // namespace gw
