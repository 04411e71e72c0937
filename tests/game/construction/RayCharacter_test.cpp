// The driver on foot picks up a mine he looks at and plants it on a big rock, one per rock.

#include "game/construction/RayCharacter.h"

#include <gtest/gtest.h>

#include "SensorFixture.h"

namespace gw::test {
namespace {

class RayCharacterTest : public SensorTest {
 protected:
  RayCharacterTest() {
    GameObject& driverObject = Empty("Driver");
    driver = &driverObject.AddComponent<RayCharacter>();
    driver->PickButton = Empty("PickButton", nullptr, false);
    driver->DropButton = Empty("DropButton", nullptr, false);
    GameObject& hand = Empty("Hand", &driverObject.GetTransform());
    hand.GetTransform().SetLocalPosition({-1, 1, 0});  // beside the driver, out of his sight
    driver->Hand = hand;
  }
  // A mine (with its marker light as child 0) and a big rock (with its mine slot as child 0).
  GameObject& Mine(Vec3 at) {
    GameObject& mine = Box("Mine", "Bomb", at);
    Empty("Light", &mine.GetTransform());
    return mine;
  }
  GameObject& BigRock(Vec3 at) {
    GameObject& rock = Box("BigRock", "BigRock", at, true);
    GameObject& slot = Empty("Slot", &rock.GetTransform());
    slot.GetTransform().SetLocalPosition({0, 0.4f, 0});
    return rock;
  }
  // Turns the driver to face `yaw` degrees and lets one physics step see.
  void Face(float yaw) {
    driver->GetTransform().SetEulerAngles({0, yaw, 0});
    Frames(1);
  }
  bool Shown(const Ref<GameObject>& button) const { return button->ActiveSelf(); }

  RayCharacter* driver = nullptr;
};

TEST_F(RayCharacterTest, TheDriverCarriesAMineToABigRockAndEachRockTakesOne) {
  GameObject& mine = Mine({0, 0, 3});     // ahead
  GameObject& rock = BigRock({3, 0, 0});  // to the right
  GameObject& second = Mine({0, 0, -3});  // behind
  Face(0);
  EXPECT_TRUE(Shown(driver->PickButton));
  EXPECT_EQ(driver->bomb, &mine);
  State().Pick = true;
  Frames(1);
  EXPECT_EQ(driver->Carried(), &mine);
  EXPECT_FALSE(State().Pick);
  EXPECT_FALSE(Shown(driver->PickButton));
  EXPECT_FALSE(mine.GetTransform().GetChild(0)->GetGameObject().ActiveSelf());
  EXPECT_TRUE(mine.GetComponent<BoxCollider>()->IsTrigger());
  EXPECT_EQ(mine.GetTransform().Parent(), &driver->Hand->GetTransform());

  Face(90);
  EXPECT_TRUE(Shown(driver->DropButton));
  EXPECT_EQ(driver->bigRock, &rock);
  State().Drop = true;
  Frames(1);
  EXPECT_EQ(driver->Carried(), nullptr);
  EXPECT_FALSE(State().Drop);
  EXPECT_FALSE(Shown(driver->DropButton));
  EXPECT_EQ(mine.GetTransform().Parent(), &rock.GetTransform());
  EXPECT_NEAR(glm::distance(mine.GetTransform().Position(), Vec3(3, 0.4f, 0)), 0, 1e-4);
  EXPECT_FALSE(mine.GetComponent<BoxCollider>()->IsTrigger());
  EXPECT_FALSE(rock.GetComponent<BoxCollider>()->IsTrigger());
  EXPECT_FALSE(mine.GetComponent<BoxCollider>()->Enabled());

  Face(180);
  State().Pick = true;
  Frames(1);
  ASSERT_EQ(driver->Carried(), &second);
  Face(90);
  EXPECT_FALSE(Shown(driver->DropButton)) << "the rock already holds a mine";
}

TEST_F(RayCharacterTest, APendingPickWaitsForTheRayToMeetSomething) {
  GameObject& mine = Mine({0, 0, 3});
  Face(180);  // nothing there
  EXPECT_FALSE(Shown(driver->PickButton));
  State().Pick = true;
  Frames(3);
  EXPECT_TRUE(State().Pick);
  EXPECT_EQ(driver->Carried(), nullptr);
  Face(0);
  EXPECT_EQ(driver->Carried(), &mine);
}

TEST_F(RayCharacterTest, MinesFartherThanFiveUnitsAreOutOfReach) {
  Mine({0, 0, 6});
  Face(0);
  EXPECT_FALSE(Shown(driver->PickButton));
}

}  // namespace
}  // namespace gw::test
