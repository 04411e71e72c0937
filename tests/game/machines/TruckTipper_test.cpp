// The truck's tipper: the bed follows the lifter joystick between flat and its steepest, and the
// load slides off to the drop point once, when the bed is steep enough.

#include "game/machines/TruckTipper.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/vehicle/Joystick.h"
#include "game/construction/SensorFixture.h"

namespace gw::test {
namespace {

class TruckTipperTest : public SensorTest {
 protected:
  TruckTipperTest() {
    truck_ = &Empty("Truck");
    bed_ = &Empty("Bed", &truck_->GetTransform());
    bed_->GetTransform().SetLocalPosition({0, 1, -2});
    load_ = &Empty("Load", &bed_->GetTransform());
    load_->GetTransform().SetLocalPosition({0, 0.5, 1.5});
    drop_ = &Empty("DropPoint", &truck_->GetTransform());
    drop_->GetTransform().SetLocalPosition({0, 0, -5});
    stick_ = &Empty("Lifter").AddComponent<Joystick>();
    tipper_ = &bed_->AddComponent<TruckTipper>();
    tipper_->JoyStick = stick_;
    tipper_->Bed = bed_;
    tipper_->Load = load_;
    tipper_->DropPoint = drop_;
    Frames(1);
  }
  // Holds the lifter at `value` for `steps` physics steps (one per frame here), then lets go.
  void Lift(float value, int steps) {
    stick_->SetAxis("Vertical", value);
    Frames(steps);
    stick_->SetAxis("Vertical", 0);
  }
  float BedPitch() const { return bed_->GetTransform().LocalEulerAngles().x; }

  GameObject* truck_;
  GameObject* bed_;
  GameObject* load_;
  GameObject* drop_;
  Joystick* stick_;
  TruckTipper* tipper_;
};

TEST_F(TruckTipperTest, TheBedFollowsTheLifterBetweenFlatAndItsSteepest) {
  tipper_->MaxAngle = 20;
  tipper_->ReleaseAngle = 90;  // nothing slides in this test
  Lift(1, 10);
  EXPECT_NEAR(tipper_->Tilt(), 10, 1e-4);
  EXPECT_NEAR(BedPitch(), 350, 1e-3) << "raising lifts the front: a negative pitch";
  Frames(5);
  EXPECT_NEAR(tipper_->Tilt(), 10, 1e-4) << "at rest the bed stays where it is";
  Lift(1, 30);
  EXPECT_NEAR(tipper_->Tilt(), 20, 1e-4);
  Lift(-1, 50);
  EXPECT_NEAR(tipper_->Tilt(), 0, 1e-4);
  EXPECT_NEAR(std::fmod(BedPitch() + 180, 360) - 180, 0, 1e-3);
}

TEST_F(TruckTipperTest, TheLoadSlidesOffOnceToTheDropPointWhenTheBedIsSteepEnough) {
  load_->SetActive(false);  // nothing on the bed yet: nothing slides
  Lift(1, 40);
  EXPECT_FALSE(tipper_->Unloaded());
  Lift(-1, 40);
  load_->SetActive(true);
  Lift(1, 34);
  Play(2);
  EXPECT_FALSE(tipper_->Unloaded()) << "below the release angle the load stays on";
  EXPECT_EQ(load_->GetTransform().Parent(), &bed_->GetTransform());
  Lift(1, 1);
  Play(tipper_->SlideTime + 0.1);
  ASSERT_TRUE(tipper_->Unloaded());
  EXPECT_EQ(load_->GetTransform().Parent(), nullptr);
  EXPECT_NEAR(glm::distance(load_->GetTransform().Position(), drop_->GetTransform().Position()), 0,
              1e-4);
  // The load is off the truck for good: lowering and raising the bed again leaves it there.
  Lift(-1, 50);
  Lift(1, 50);
  Play(1);
  EXPECT_NEAR(glm::distance(load_->GetTransform().Position(), drop_->GetTransform().Position()), 0,
              1e-4);
}

}  // namespace
}  // namespace gw::test
