// Contacts fed by hand reach one sensor through the same delivery as real ones.

#include "engine/physics/ContactFeed.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsScene.h"

namespace gw::test {
namespace {

// Fires trigger and collision messages through ContactFeed with no physical overlap and reads what
// each side's ContactLog wrote down. The sensor is a trigger at the origin and the rock a solid 50
// units away, so a line in either log can come only from a fed call. The run is declared first
// because the objects, and then the logs on them, are created from it in member order.
struct SensorAndRock {
  gw::Run run{OneStepPerFrame()};
  GameObject& sensor = MakeBox(run, "Sensor", {0, 0, 0}, {1, 1, 1}, true);
  GameObject& rock = MakeBox(run, "Rock", {50, 0, 0});
  ContactLog& sensorLog = sensor.AddComponent<ContactLog>();
  ContactLog& rockLog = rock.AddComponent<ContactLog>();
  Collider& Sensor() { return *sensor.GetComponent<Collider>(); }
  Collider& Rock() { return *rock.GetComponent<Collider>(); }
};

TEST(ContactFeed, OnlyTheSensorHearsFedTriggerContacts) {
  SensorAndRock s;
  ContactFeed::TriggerEnter(s.Sensor(), s.Rock());
  ContactFeed::TriggerStay(s.Sensor(), s.Rock());
  s.run.Frames(3);  // the two are apart: nothing real happens, and a fed contact does not repeat
  ContactFeed::TriggerExit(s.Sensor(), s.Rock());
  EXPECT_EQ(s.sensorLog.lines, (Lines{"enter Rock", "stay Rock", "exit Rock"}));
  EXPECT_TRUE(s.rockLog.lines.empty());
}

TEST(ContactFeed, AFedContactEndsWhenTheOtherColliderLeaves) {
  SensorAndRock s;
  ContactFeed::TriggerEnter(s.Sensor(), s.Rock());
  // No frame runs after this, so the exit must be sent during the destruction itself. The rock's
  // collider and log are gone from here on and must not be touched.
  s.run.GetWorld().DestroyImmediate(s.rock);
  EXPECT_EQ(s.sensorLog.lines, (Lines{"enter Rock", "exit Rock"}));
}

TEST(ContactFeed, CollisionsCarryTheFedPoint) {
  SensorAndRock s;
  ContactFeed::CollisionEnter(s.Sensor(), s.Rock(), {1, 2, 3}, {0, 1, 0});
  EXPECT_EQ(s.sensorLog.lines, (Lines{"collide Rock"}));
  ASSERT_EQ(s.sensorLog.lastCollision.contacts.size(), 1u);
  EXPECT_EQ(s.sensorLog.lastCollision.contacts[0].point, Vec3(1, 2, 3));
  EXPECT_EQ(s.sensorLog.lastCollision.collider, &s.Rock());
}

TEST(ContactFeed, CollidersOutsideTheWorldCannotBeFed) {
  SensorAndRock s;
  auto capture = std::make_shared<CaptureSink>();
  s.run.GetLog().AddSink(capture);
  // Deactivating the rock takes its collider out of play while the object still exists. The feed
  // then delivers nothing and reports the refusal in the log.
  s.rock.SetActive(false);
  ContactFeed::TriggerEnter(s.Sensor(), s.Rock());
  EXPECT_TRUE(s.sensorLog.lines.empty());
  EXPECT_TRUE(capture->Contains("must both be enabled colliders"));
}

}  // namespace
}  // namespace gw::test
