// The props level authors wire in the scene: the tag relay and the all-on rule.

#include <gtest/gtest.h>

#include "SensorFixture.h"
#include "game/construction/CollisionAndTriggerHandler.h"
#include "game/construction/EnableWhenAllEnable.h"

namespace gw::test {
namespace {

// Wires one relay so that its trigger and collision sides both raise the same levelFailed counter,
// then feeds it contacts by hand and reads the counter. Both sides stay off until a test sets the
// relay's flags. The AllOnRuleTest cases need no such wiring: they build a rule, run frames and
// look at the targets' active state.
class RelayTest : public SensorTest {
 protected:
  RelayTest() : controller(AddController()) {
    zone = &Box("Edge", "Untagged", {0, -50, 0}, true);
    relay = &zone->AddComponent<CollisionAndTriggerHandler>();
    // Since both sides share this binding, levelFailed alone cannot tell which one fired; the
    // tests count the log lines for that.
    Binding fail{controller.GetGameObject(), "", "LevelDidFailedNonStatic", {}};
    relay->triggerCallBack.bindings.push_back(fail);
    relay->collisionCallBack.bindings.push_back(fail);
    car = &Box("Car", "PlayerCar", {0, 50, 0});
    truck = &Box("Truck", "Truck", {0, 70, 0});
  }
  void Touch(GameObject& other) {
    Enter(*zone, other);
    Exit(*zone, other);
  }

  StubController& controller;
  GameObject* zone = nullptr;
  CollisionAndTriggerHandler* relay = nullptr;
  GameObject* car = nullptr;
  GameObject* truck = nullptr;
};

TEST_F(RelayTest, TheRelayFiresForItsTagAtMostOnceEveryThreeSeconds) {
  relay->isTriggerToBeCalled = true;
  // An ignored tag must not start the wait either, or the car's touch right after it would not
  // count.
  Touch(*truck);
  EXPECT_EQ(controller.levelFailed, 0) << "other tags are ignored";
  Touch(*car);
  Play(1.0);
  Touch(*car);
  EXPECT_EQ(controller.levelFailed, 1);
  EXPECT_EQ(Logged().Count("Trigger Called"), 1);
  // This brings the time since the first firing to 3.1 s. The refused touch at 1.0 s must not
  // restart the wait, which would then last until 4.0 s.
  Play(2.1);
  Touch(*car);
  EXPECT_EQ(controller.levelFailed, 2) << "armed again three seconds after it fired";
}

TEST_F(RelayTest, CollisionsFireOnlyWhenAskedAndARelayThatRemovesItselfNeverFiresAgain) {
  ContactFeed::CollisionEnter(Col(*zone), Col(*car));
  EXPECT_EQ(controller.levelFailed, 0) << "the collision side is off";
  relay->isCollisionToBeCalled = true;
  relay->isDestroyAfterCollision = true;
  // The wrong tag neither fires nor removes the relay, so the car's collision that follows still
  // counts.
  ContactFeed::CollisionEnter(Col(*zone), Col(*truck));
  ContactFeed::CollisionEnter(Col(*zone), Col(*car));
  EXPECT_EQ(controller.levelFailed, 1);
  EXPECT_EQ(Logged().Count("Collision called"), 1);
  // Four seconds outlast the three-second wait, so the count can stay at 1 only because the relay
  // is gone.
  Play(4.0);
  EXPECT_EQ(zone->GetComponent<CollisionAndTriggerHandler>(), nullptr);
  ContactFeed::CollisionEnter(Col(*zone), Col(*car));
  EXPECT_EQ(controller.levelFailed, 1);
}

using AllOnRuleTest = SensorTest;

TEST_F(AllOnRuleTest, AnEmptyRuleSwitchesItsTargetsOnInTheFirstFrame) {
  GameObject& target = Empty("Bridge", nullptr, false);
  EnableWhenAllEnable& rule = Empty("Rule").AddComponent<EnableWhenAllEnable>();
  rule.ToCheck.push_back(Ref<GameObject>());  // unset entries are skipped
  rule.ToEnable.push_back(target);
  Frames(1);
  EXPECT_TRUE(target.ActiveSelf());
}

TEST_F(AllOnRuleTest, TheTargetsWaitUntilEveryCheckedObjectIsOnAndTheRuleMayThenGo) {
  GameObject& a = Empty("A");
  GameObject& parent = Empty("Parent", nullptr, false);
  GameObject& b = Empty("B", &parent.GetTransform());  // on itself, hidden by its parent
  GameObject& target = Empty("Target", nullptr, false);
  Ref<GameObject> ruleObject = Empty("Rule");
  EnableWhenAllEnable& rule = ruleObject->AddComponent<EnableWhenAllEnable>();
  rule.ToCheck = {a, b};
  rule.ToEnable = {target};
  rule.SelfDestructAfter = true;
  Frames(3);
  EXPECT_FALSE(target.ActiveSelf());
  parent.SetActive(true);
  Frames(1);
  EXPECT_TRUE(target.ActiveSelf());
  // Held through a Ref because the rule's whole object is destroyed, which a plain reference could
  // not show.
  EXPECT_FALSE(ruleObject);
}

}  // namespace
}  // namespace gw::test
