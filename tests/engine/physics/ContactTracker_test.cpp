// Trigger and collision messages: who hears what, how often, and in which order.

#include "engine/physics/ContactTracker.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"

namespace gw::test {
namespace {

// A static trigger zone at the origin and a kinematic rock that the game moves.
struct ZoneAndRock {
  Lines journal;  // outlives the run: its teardown still sends exits
  Run run{OneStepPerFrame()};
  GameObject& zone = MakeBox(run, "Zone", {0, 0, 0}, {2, 2, 2}, true);
  GameObject& rock = MakeBox(run, "Rock", {5, 0, 0}, {0.5f, 0.5f, 0.5f});

  ZoneAndRock() {
    MakeBody(rock, true);
    zone.AddComponent<ContactLog>().journal = &journal;
    rock.AddComponent<ContactLog>().journal = &journal;
    run.Frame();
  }
  BoxCollider& ZoneBox() { return *zone.GetComponent<BoxCollider>(); }
  BoxCollider& RockBox() { return *rock.GetComponent<BoxCollider>(); }
};

Lines Both(const std::string& what) {
  return {"Zone: " + what + " Rock", "Rock: " + what + " Zone"};
}

Lines Join(std::initializer_list<Lines> parts) {
  Lines out;
  for (const Lines& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

struct TriggerCase {
  const char* name;
  std::function<void(ZoneAndRock&)> act;  // after the rock has entered and stayed one step
  Lines expected;                         // everything heard from the rock's entry on
};

TEST(Triggers, EnterStayExitAcrossWhatTheGameDoes) {
  const TriggerCase cases[] = {
      {"rock leaves",
       [](ZoneAndRock& s) {
         s.rock.GetTransform().SetPosition({5, 0, 0});
       },
       Join({Both("enter"), Both("stay"), Both("exit")})},
      {"rock stays", [](ZoneAndRock&) {},
       Join({Both("enter"), Both("stay"), Both("stay"), Both("stay")})},
      {"rock collider disabled", [](ZoneAndRock& s) { s.RockBox().SetEnabled(false); },
       Join({Both("enter"), Both("stay"), Both("exit")})},
      {"rock deactivated", [](ZoneAndRock& s) { s.rock.SetActive(false); },
       Join({Both("enter"), Both("stay"), {"Zone: exit Rock"}})},
      {"rock destroyed at the end of the frame",
       [](ZoneAndRock& s) { s.run.GetWorld().Destroy(s.rock); },
       Join({Both("enter"), Both("stay"), Both("stay"), {"Zone: exit Rock"}})},
      {"rock destroyed at once", [](ZoneAndRock& s) { s.run.GetWorld().DestroyImmediate(s.rock); },
       Join({Both("enter"), Both("stay"), {"Zone: exit Rock"}})},
      {"rock collider component destroyed",
       [](ZoneAndRock& s) { s.run.GetWorld().DestroyImmediate(s.RockBox()); },
       Join({Both("enter"), Both("stay"), Both("exit")})},
      {"zone stops being a trigger", [](ZoneAndRock& s) { s.ZoneBox().SetIsTrigger(false); },
       Join({Both("enter"), Both("stay"), Both("exit")})},
      {"zone disabled", [](ZoneAndRock& s) { s.ZoneBox().SetEnabled(false); },
       Join({Both("enter"), Both("stay"), Both("exit")})},
      {"zone deactivated", [](ZoneAndRock& s) { s.zone.SetActive(false); },
       Join({Both("enter"), Both("stay"), {"Rock: exit Zone"}})},
  };
  for (const TriggerCase& c : cases) {
    SCOPED_TRACE(c.name);
    ZoneAndRock s;
    ASSERT_TRUE(s.journal.empty());
    s.rock.GetTransform().SetPosition({0, 0, 0});
    s.run.Frames(2);
    c.act(s);
    s.run.Frames(2);
    EXPECT_EQ(s.journal, c.expected);
  }
}

TEST(Triggers, StaysOncePerStepAfterTheEnter) {
  ZoneAndRock s;
  s.rock.GetTransform().SetPosition({0.5f, 0, 0});
  s.run.Frames(10);
  const ContactLog& zone = *s.zone.GetComponent<ContactLog>();
  EXPECT_EQ(zone.Count("enter Rock"), 1);
  EXPECT_EQ(zone.Count("stay Rock"), 9);
  EXPECT_EQ(zone.Count("exit Rock"), 0);
}

TEST(Triggers, TriggerFlagSwitchedOnTakesEffectAtTheNextStep) {
  ZoneAndRock s;
  s.ZoneBox().SetIsTrigger(false);
  s.rock.GetTransform().SetPosition({0, 0, 0});
  s.run.Frame();
  EXPECT_TRUE(s.journal.empty());  // a static solid and a kinematic body do not meet
  s.ZoneBox().SetIsTrigger(true);
  EXPECT_TRUE(s.journal.empty());
  s.run.Frame();
  EXPECT_EQ(s.journal, Both("enter"));
}

TEST(Triggers, ReenablingAColliderEntersAgain) {
  ZoneAndRock s;
  s.rock.GetTransform().SetPosition({0, 0, 0});
  s.run.Frame();
  s.RockBox().SetEnabled(false);
  s.RockBox().SetEnabled(true);
  s.run.Frame();
  EXPECT_EQ(s.journal, Join({Both("enter"), Both("exit"), Both("enter")}));
}

// Within one step the pairs that go on are reported before those that ended, so a check that
// clears its state on any exit sees the exit last.
TEST(Triggers, StaysComeBeforeExitsInAStep) {
  Lines journal;
  gw::Run run(OneStepPerFrame());
  GameObject& zone = MakeBox(run, "Zone", {0, 0, 0}, {4, 2, 4}, true);
  zone.AddComponent<ContactLog>().journal = &journal;
  GameObject* markers[3];
  const char* names[] = {"A", "B", "C"};
  for (int i = 0; i < 3; ++i) {
    markers[i] = &MakeBox(run, names[i], {i - 1.0f, 0, 0}, {0.4f, 0.4f, 0.4f});
    MakeBody(*markers[i], true);
  }
  run.Frame();
  journal.clear();
  markers[2]->GetTransform().SetPosition({10, 0, 0});
  run.Frame();
  EXPECT_EQ(journal, (Lines{"Zone: stay A", "Zone: stay B", "Zone: exit C"}));
}

// A collider on a child of a body is part of the body: the child's object and the body's
// object both hear the message, each once, and the other side sees the child collider.
TEST(Triggers, PartsOfABodyReportToTheirObjectAndToTheBodyObject) {
  gw::Run run(OneStepPerFrame());
  GameObject& zone = MakeBox(run, "Zone", {0, 0, 0}, {2, 2, 2}, true);
  ContactLog& zoneLog = zone.AddComponent<ContactLog>();
  GameObject& truck = run.GetWorld().CreateGameObject("Truck");
  truck.GetTransform().SetPosition({10, 0, 0});
  MakeBody(truck, false, false);
  ContactLog& truckLog = truck.AddComponent<ContactLog>();
  MakeBox(run, "Chassis", {10, 0, 0}, {1, 0.5f, 2}, false, &truck.GetTransform());
  GameObject& marker =
      MakeBox(run, "ColOne", {10, 0, -1.5f}, {0.2f, 0.2f, 0.2f}, true, &truck.GetTransform());
  marker.SetTag("ColOne");
  ContactLog& markerLog = marker.AddComponent<ContactLog>();
  run.Frame();

  truck.GetTransform().SetPosition({0, 0, 2.2f});  // only the rear marker reaches into the zone
  run.Frame();
  EXPECT_EQ(zoneLog.lines, (Lines{"enter ColOne"}));
  EXPECT_EQ(markerLog.lines, (Lines{"enter Zone"}));
  EXPECT_EQ(truckLog.lines, (Lines{"enter Zone"}));
}

TEST(Triggers, AMovedTriggerMeetsStaticCollidersButNotItsOwnObjects) {
  gw::Run run(OneStepPerFrame());
  GameObject& sensor = MakeBox(run, "Sensor", {-5, 0, 0}, {2, 2, 2}, true);
  sensor.AddComponent<BoxCollider>();  // its own solid part
  ContactLog& log = sensor.AddComponent<ContactLog>();
  MakeBox(run, "Wall", {0.5f, 0, 0}, {1, 1, 1});
  MakeBox(run, "Post", {-4.5f, 0, 0}, {1, 1, 1});
  run.Frames(2);
  EXPECT_TRUE(log.lines.empty()) << "a resting trigger does not meet what rests in it";
  sensor.GetTransform().SetPosition({0, 0, 0});
  run.Frame();
  EXPECT_EQ(log.lines, (Lines{"enter Wall"}));
  log.lines.clear();
  sensor.GetTransform().SetPosition({-5, 0, 0});
  run.Frame();
  EXPECT_EQ(log.lines, (Lines{"enter Post", "exit Wall"})) << "once moved, it meets statics";
}

TEST(Triggers, IgnoredLayersNeverMeetUntilTheMatrixAllowsItAgain) {
  ZoneAndRock s;
  s.zone.SetLayer(8);
  s.rock.SetLayer(9);
  Physics::IgnoreLayerCollision(s.run.GetWorld(), 8, 9);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(s.run.GetWorld(), 9, 8));
  s.rock.GetTransform().SetPosition({0, 0, 0});
  s.run.Frames(2);
  EXPECT_TRUE(s.journal.empty());
  Physics::IgnoreLayerCollision(s.run.GetWorld(), 8, 9, false);
  s.run.Frame();
  EXPECT_EQ(s.journal, Both("enter"));
}

// A message may destroy the collider it is about; the exit follows at once and nothing is
// delivered to the destroyed side afterwards.
class DestroyOnEnter : public Behaviour {
 public:
  void OnTriggerEnter(Collider& other) override {
    GetWorld().DestroyImmediate(other.GetGameObject());
  }
};

TEST(Triggers, AMessageMayDestroyTheOtherSide) {
  ZoneAndRock s;
  s.zone.AddComponent<DestroyOnEnter>();
  s.rock.GetTransform().SetPosition({0, 0, 0});
  s.run.Frames(2);
  EXPECT_EQ(s.journal, (Lines{"Zone: enter Rock", "Zone: exit Rock"}));
}

// Runs `act` once, from inside the first stay its object hears.
class ActOnStay : public Behaviour {
 public:
  std::function<void()> act;
  void OnTriggerStay(Collider&) override {
    if (auto a = std::exchange(act, nullptr)) a();
  }
};

// A handler may end the pair it hears or change who hears it. The object's next receiver
// and the other side then hear what is true after it: nothing about a collider that left,
// no stay after the pair's exit.
TEST(Triggers, WhatAHandlerDoesIsSeenByTheReceiversAfterIt) {
  struct Case {
    const char* name;
    std::function<void(ZoneAndRock&)> act;
    Lines expected;  // everything heard in the step the zone's handler acts
  };
  const Case cases[] = {
      {"destroys the other side",
       [](ZoneAndRock& s) { s.run.GetWorld().DestroyImmediate(s.rock); },
       {"Zone: exit Rock"}},
      {"switches the other side's collider off",
       [](ZoneAndRock& s) { s.RockBox().SetEnabled(false); }, Both("exit")},
      {"switches its own collider off", [](ZoneAndRock& s) { s.ZoneBox().SetEnabled(false); },
       Both("exit")},
      {"deactivates its own object",
       [](ZoneAndRock& s) { s.zone.SetActive(false); },
       {"Rock: exit Zone"}},
      {"destroys the receiver after it",
       [](ZoneAndRock& s) {
         s.run.GetWorld().DestroyImmediate(*s.zone.GetComponent<ContactLog>());
       },
       {"Rock: stay Zone"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZoneAndRock s;
    s.rock.GetTransform().SetPosition({0, 0, 0});
    s.run.Frames(2);
    // The handler goes before the zone's log.
    s.run.GetWorld().DestroyImmediate(*s.zone.GetComponent<ContactLog>());
    ActOnStay& actor = s.zone.AddComponent<ActOnStay>();
    s.zone.AddComponent<ContactLog>().journal = &s.journal;
    actor.act = [&] { c.act(s); };
    s.journal.clear();
    s.run.Frame();
    EXPECT_EQ(s.journal, c.expected);
  }
}

// A pair that a handler ends in the middle of a step's stays is not heard after it; the
// step's other pairs are heard once each, as they would have been.
TEST(Triggers, APairEndedAmidTheStaysLeavesTheOthersAsTheyWere) {
  ZoneAndRock s;
  auto visitor = [&](const char* name, Vec3 at) -> GameObject& {
    GameObject& go = MakeBox(s.run, name, at, {0.3f, 0.3f, 0.3f});
    MakeBody(go, true);
    go.AddComponent<ContactLog>().journal = &s.journal;
    return go;
  };
  GameObject& pebble = visitor("Pebble", {0.5f, 0, 0});
  visitor("Stone", {-0.5f, 0, 0});
  s.rock.GetTransform().SetPosition({0, 0, 0});
  s.run.Frames(2);
  // Pairs go by the ids of their colliders: the rock's stay comes first, then the pebble's.
  s.zone.AddComponent<ActOnStay>().act = [&] {
    pebble.GetComponent<BoxCollider>()->SetEnabled(false);
  };
  s.journal.clear();
  s.run.Frame();
  EXPECT_EQ(s.journal, (Lines{"Zone: stay Rock", "Zone: exit Pebble", "Pebble: exit Zone",
                              "Rock: stay Zone", "Zone: stay Stone", "Stone: stay Zone"}));
}

TEST(Triggers, CallbacksReachDisabledComponentsOfActiveObjects) {
  ZoneAndRock s;
  s.zone.GetComponent<ContactLog>()->SetEnabled(false);
  s.rock.GetTransform().SetPosition({0, 0, 0});
  s.run.Frame();
  EXPECT_EQ(s.journal, Both("enter"));
}

class HandlesNothing : public Behaviour {};

// An object keeps its components' handler bits: a handler added after the contact began
// hears it, also past the object's first eight components, and one destroyed no longer does.
TEST(Triggers, HandlersJoiningAndLeavingAnObjectAreHeardAsTheyAre) {
  ZoneAndRock s;
  s.rock.GetTransform().SetPosition({0, 0, 0});
  s.run.Frames(2);
  // Transform, collider, body and log come first.
  for (int i = 0; i < 4; ++i) s.rock.AddComponent<HandlesNothing>();
  Lines late;
  ContactLog& lateLog = s.rock.AddComponent<ContactLog>();  // the ninth component
  lateLog.journal = &late;
  s.run.Frames(2);
  EXPECT_EQ(late, (Lines{"Rock: stay Zone", "Rock: stay Zone"}));
  // The first log goes: the late one becomes the eighth, whose bits the object keeps.
  s.run.GetWorld().DestroyImmediate(*s.rock.GetComponent<ContactLog>());
  s.run.Frame();
  EXPECT_EQ(late.size(), 3u);
  s.run.GetWorld().DestroyImmediate(lateLog);
  s.journal.clear();
  s.run.Frame();
  EXPECT_EQ(s.journal, (Lines{"Zone: stay Rock"}));
  EXPECT_EQ(late.size(), 3u);
}

TEST(Collisions, EnterOnceWhenTwoSolidsMeetAndOneIsDynamic) {
  gw::Run run(OneStepPerFrame());
  GameObject& ground = MakeBox(run, "Ground", {0, -0.5f, 0}, {20, 1, 20});
  ContactLog& groundLog = ground.AddComponent<ContactLog>();
  GameObject& box = MakeBox(run, "Crate", {0, 1, 0});
  MakeBody(box, false);
  ContactLog& boxLog = box.AddComponent<ContactLog>();
  run.PlayFor(2.0);
  EXPECT_EQ(groundLog.lines, (Lines{"collide Crate"}));
  EXPECT_EQ(boxLog.lines, (Lines{"collide Ground"}));
  ASSERT_FALSE(boxLog.lastCollision.contacts.empty());
  EXPECT_GT(boxLog.lastCollision.contacts[0].normal.y, 0.9f);  // from the ground up to the crate
  EXPECT_LT(boxLog.lastCollision.contacts[0].separation, 0.0f);
  EXPECT_LT(groundLog.lastCollision.contacts[0].normal.y, -0.9f);
  EXPECT_LT(boxLog.lastCollision.relativeVelocity.y, -1.0f);  // the crate was falling onto it
}

TEST(Collisions, StaticAndKinematicSolidsDoNotCollide) {
  gw::Run run(OneStepPerFrame());
  GameObject& wall = MakeBox(run, "Wall", {0, 0, 0});
  ContactLog& log = wall.AddComponent<ContactLog>();
  GameObject& arm = MakeBox(run, "Arm", {0.5f, 0, 0});
  MakeBody(arm, true);
  MakeBox(run, "OtherWall", {-0.5f, 0, 0});
  run.Frames(3);
  EXPECT_TRUE(log.lines.empty());
}

}  // namespace
}  // namespace gw::test
