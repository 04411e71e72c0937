// The tool spinners: the drill turns by time, the blader's drum by frames.

#include <gtest/gtest.h>

#include "SensorFixture.h"
#include "game/construction/RotateDrill.h"

namespace gw::test {
namespace {

class ToolSpinnerTest : public SensorTest {
 protected:
  // Degrees `Spinner` turns in one second of game time at `fps` frames per second, about the
  // axis it turns around.
  template <class Spinner>
  float TurnInOneSecond(double fps, bool ConstructionState::*toolSwitch) {
    static_cast<VirtualClock&>(run_->GetClock()).SetFrameLength(1.0 / fps);
    GameObject& go = Empty("Tool");
    go.GetTransform().SetEulerAngles({0, 0, 0});
    Spinner& spinner = go.AddComponent<Spinner>();
    spinner.speed = 10;
    Frames(1);  // Start switches the tool off
    EXPECT_FALSE(State().*toolSwitch);
    State().*toolSwitch = true;
    Quat before = go.GetTransform().Rotation();
    Frames(static_cast<int>(fps));
    State().*toolSwitch = false;
    Frames(5);  // still once its switch is off
    float turned = glm::degrees(glm::angle(go.GetTransform().Rotation() * glm::inverse(before)));
    W().DestroyImmediate(go);
    return turned;
  }
};

TEST_F(ToolSpinnerTest, TheDrillTurnsAsFastAtAnyFrameRateWhileTheDrumSpeedsUpWithIt) {
  State().CrusherRotate = State().BladerRotate = true;
  EXPECT_NEAR(TurnInOneSecond<RotateDrill>(30, &ConstructionState::CrusherRotate), 10, 0.01);
  EXPECT_NEAR(TurnInOneSecond<RotateDrill>(60, &ConstructionState::CrusherRotate), 10, 0.01);
  EXPECT_NEAR(TurnInOneSecond<RotateBlader>(10, &ConstructionState::BladerRotate), 100, 0.05);
  EXPECT_NEAR(TurnInOneSecond<RotateBlader>(20, &ConstructionState::BladerRotate), 200, 0.05);
}

TEST_F(ToolSpinnerTest, TheDrillTurnsAboutItsOwnForwardAxisAndTheDrumAboutWorldUp) {
  GameObject& drill = Empty("Drill");
  drill.GetTransform().SetEulerAngles({90, 0, 0});  // forward now points down
  drill.AddComponent<RotateDrill>().speed = 30;
  GameObject& drum = Empty("Drum");
  drum.GetTransform().SetEulerAngles({0, 0, 90});
  drum.AddComponent<RotateBlader>().speed = 1;
  Frames(1);
  State().CrusherRotate = State().BladerRotate = true;
  Vec3 forward = drill.GetTransform().Forward();
  Vec3 drumUp = drum.GetTransform().Up();
  Play(1.0);
  EXPECT_NEAR(glm::distance(drill.GetTransform().Forward(), forward), 0, 1e-4)
      << "turning about its own forward axis keeps that axis";
  EXPECT_NEAR(drum.GetTransform().Up().y, drumUp.y, 1e-4) << "turning about world up keeps heights";
  EXPECT_GT(glm::distance(drum.GetTransform().Up(), drumUp), 0.5f);
}

}  // namespace
}  // namespace gw::test
