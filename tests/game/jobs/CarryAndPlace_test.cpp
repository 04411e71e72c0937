// The hook takes one load at a time; the placing zone lays a load only at its button and ends
// the lesson at the kind's count; the trench box goes onto its ghost.

#include "game/jobs/CarryAndPlace.h"

#include <gtest/gtest.h>

#include <string>

#include "game/jobs/JobFixture.h"

namespace gw::test {
namespace {

class Carrying : public JobTest {
 public:
  FakeLessonController& controller = AddController<FakeLessonController>();
  GameObject& hook = Volume("Hook", 0, {0, 40, 0});
  GameObject& zoneObject = Volume("PlacingZone");

  GameObject& Load(std::string tag) { return Box(tag + std::to_string(++loads_), tag); }
  int Completions() { return Heard().Count("ExcavatorTrainingSceneHandler.LevelDidCompleted"); }
  Color ZoneLook() { return zoneObject.GetComponent<MeshRenderer>()->materials[0]->GetColor(); }

 private:
  int loads_ = 0;
};

TEST_F(Carrying, TheHookHoldsOneLoadAtATimeAndTakesTheNextOnceItIsLaid) {
  auto& carry = hook.AddComponent<CollectObjects>();
  Frames(1);
  GameObject& tyre = Load("Tyres");
  GameObject& pipe = Load("Pipes");
  GameObject& rock = Load("EnvCol");
  Enter(hook, rock);
  EXPECT_EQ(carry.Load(), nullptr);
  Enter(hook, tyre);
  EXPECT_EQ(tyre.GetTransform().Parent(), &hook.GetTransform());
  EXPECT_EQ(carry.Tyre.Get(), &tyre);
  EXPECT_EQ(Heard().LastText(), "Drop This Tyre To The Position Shown By Arrow.");
  Enter(hook, pipe);
  EXPECT_EQ(pipe.GetTransform().Parent(), nullptr) << "one load at a time";
  EXPECT_EQ(carry.Load(), &tyre);

  auto& zone = zoneObject.AddComponent<TyrePlacing>();
  Frames(1);
  Enter(zoneObject, tyre);
  zone.DropTyreNow();
  // Ten frames of 0.02 s make 0.2 s, well past that delay. The hook gets no exit contact here, so
  // it is free for the pipe once its reference to the tyre reads empty.
  Frames(10);  // the laid tyre is gone after 0.1 s
  EXPECT_FALSE(bool(carry.Tyre));
  Enter(hook, pipe);
  EXPECT_EQ(carry.Load(), &pipe);
  EXPECT_EQ(Heard().LastText(), "Drop This Pipe To The Position Shown By Arrow.");
}

TEST_F(Carrying, FiveTyresEndTheLessonEachOfTheFirstFourShowsOneMorePlacedCopy) {
  auto& zone = zoneObject.AddComponent<TyrePlacing>();
  GameObject& button = Empty("DropTyreBtn");
  zone.DropTyreBtn = &button;
  GameObject* copies[5];
  for (int i = 0; i < 5; ++i) {
    copies[i] = &Load("Tyres");  // the laid look of a tyre is a tyre too
    copies[i]->SetActive(false);
    zone.Tyres.push_back(copies[i]);
  }
  Frames(1);
  EXPECT_FALSE(button.ActiveSelf());
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE(n);
    GameObject& tyre = Load("Tyres");
    Enter(zoneObject, tyre);
    EXPECT_TRUE(button.ActiveSelf());
    EXPECT_EQ(ZoneLook(), zone::kGreenTranslucent);
    zone.DropTyreNow();
    EXPECT_FALSE(tyre.ActiveSelf());
    EXPECT_FALSE(button.ActiveSelf());
    EXPECT_EQ(ZoneLook(), zone::kRedFaint);
    EXPECT_EQ(zone.tyreCount, n);
    EXPECT_FALSE(copies[n - 1]->ActiveSelf()) << "shown at the next frame";
    Frames(1);
    EXPECT_TRUE(copies[n - 1]->ActiveSelf());
    if (n < 5) {
      EXPECT_EQ(Heard().LastText(), "Pick The Tyre Again.");
      EXPECT_EQ(Completions(), 0);
    }
    zone.DropTyreNow();  // a second press with no tyre in the zone lays nothing
    EXPECT_EQ(zone.tyreCount, n);
    // The copy has the same tag as a load, so the tag alone cannot tell them apart. If the zone
    // took it, the button would come back and the next press would count a tyre that was never
    // carried in.
    Enter(zoneObject, *copies[n - 1]);  // the shown copy stands in the zone: not a load
    EXPECT_FALSE(button.ActiveSelf());
    zone.DropTyreNow();
    EXPECT_EQ(zone.tyreCount, n);
    EXPECT_TRUE(copies[n - 1]->ActiveSelf());
  }
  // Read after the extra presses of the fifth round, so it also shows that they do not complete
  // the lesson again.
  EXPECT_EQ(Completions(), 1);
  EXPECT_EQ(Heard().LastText(), "Well Done !!!");
  EXPECT_EQ(Heard().Count("showObjective: Pick The Tyre Again."), 4);
  EXPECT_TRUE(controller.BlackOut->ActiveSelf());
}

TEST_F(Carrying, ALoadLeavingBeforeItsButtonHidesTheButtonAndIsNotCounted) {
  auto& zone = zoneObject.AddComponent<TyrePlacing>();
  GameObject& tyreButton = Empty("DropTyreBtn");
  GameObject& pillarButton = Empty("DropPillarBtn");
  zone.DropTyreBtn = &tyreButton;
  zone.DropPillarBtn = &pillarButton;
  Frames(1);
  GameObject& tyre = Load("Tyres");
  GameObject& pillar = Load("Pillars");
  Enter(zoneObject, tyre);
  // Both kinds are in the zone at once, each with its own button, so one leaving must not withdraw
  // the other's offer.
  Enter(zoneObject, pillar);
  EXPECT_TRUE(tyreButton.ActiveSelf());
  EXPECT_TRUE(pillarButton.ActiveSelf());
  Exit(zoneObject, tyre);
  EXPECT_FALSE(tyreButton.ActiveSelf());
  EXPECT_TRUE(pillarButton.ActiveSelf());
  EXPECT_EQ(ZoneLook(), zone::kRedFaint);
  Exit(zoneObject, pillar);
  EXPECT_FALSE(pillarButton.ActiveSelf());
  EXPECT_EQ(zone.tyreCount, 0);
  EXPECT_TRUE(tyre.ActiveSelf());

  // Two pillars are the pillar target; a tyre laid before counts towards it too (one count).
  Enter(zoneObject, tyre);
  zone.DropTyreNow();
  Enter(zoneObject, pillar);
  zone.DropPillarNow();
  // The tyre brings the count to 1, short of the five that tyres need; the pillar brings it to 2,
  // which meets the pillar target and completes the lesson.
  EXPECT_EQ(zone.tyreCount, 2);
  EXPECT_EQ(Completions(), 1);
}

// Real contacts: a tyre on the hook carried across the zone high up passes over it; lowered
// into it, it is offered for laying.
TEST_F(Carrying, ALoadCarriedHighOverTheZoneClearsIt) {
  zoneObject.GetTransform().SetPosition({0, 0.5f, 0});
  // Centred at height 0.5 and 1 tall, the zone reaches from 0 up to 1.
  zoneObject.GetComponent<BoxCollider>()->SetSize({4, 1, 4});
  auto& zone = zoneObject.AddComponent<TyrePlacing>();
  GameObject& button = Empty("DropTyreBtn");
  zone.DropTyreBtn = &button;
  hook.GetTransform().SetPosition({-10, 6, 0});
  hook.AddComponent<CollectObjects>();
  GameObject& tyre = Load("Tyres");
  tyre.GetComponent<BoxCollider>()->SetIsTrigger(false);
  // The tyre hangs 1.5 below the hook, and the test needs the pick-up to keep that offset. With
  // the hook at 6 the tyre's underside is at 4, clear of the zone; with the hook at 2 its centre
  // is at 0.5, inside it.
  tyre.GetTransform().SetPosition({-10, 4.5f, 0});
  tyre.GetComponent<BoxCollider>()->SetSize({1, 1, 1});
  Frames(2);
  Enter(hook, tyre);
  ASSERT_EQ(tyre.GetTransform().Parent(), &hook.GetTransform());
  // Steps of 0.5 take the hook from x -10 to 10. Against a zone 4 wide that leaves the tyre above
  // it for several physics steps, so a false contact would have time to show.
  for (int step = 0; step <= 40; ++step) {
    hook.GetTransform().SetPosition({-10 + step * 0.5f, 6, 0});
    Frames(1);
    EXPECT_FALSE(button.ActiveSelf()) << "over the zone at x " << -10 + step * 0.5f;
  }
  hook.GetTransform().SetPosition({0, 6, 0});
  Frames(1);
  // Halves are exact in a float, so the loop does reach y 2, its ninth and lowest position.
  for (float y = 6; y >= 2; y -= 0.5f) {
    hook.GetTransform().SetPosition({0, y, 0});
    Frames(1);
  }
  EXPECT_TRUE(button.ActiveSelf());
  EXPECT_EQ(zone.tyreCount, 0);
}

TEST_F(Carrying, TheTrenchBoxIsLiftedOntoItsGhostAndLaidOnce) {
  auto& lift = hook.AddComponent<LiftBox>();
  GameObject& box = Load("Box");
  GameObject& pickUp = Empty("BoxTrigger");
  GameObject& ghost = Empty("DummyTrenchBox");
  GameObject& target = Load("DummyBox");
  GameObject& button = Empty("DropTrenchBoxBtn");
  GameObject& cylinderButton = Empty("AttachCylinderBtn");
  lift.TrenchBox = &box;
  lift.BoxTriggerObj = &pickUp;
  lift.DummyTrenchBox = &ghost;
  lift.DummyTrenchBoxTrigger = &target;
  lift.DropTrenchBoxBtn = &button;
  lift.AttachCylinderBtn = &cylinderButton;
  Frames(1);
  // These were created active, so finding them hidden shows that the start did it.
  for (GameObject* g : {&ghost, &target, &button, &cylinderButton})
    EXPECT_FALSE(g->ActiveSelf()) << g->Name();
  Enter(hook, box);
  EXPECT_EQ(box.GetTransform().Parent(), &hook.GetTransform());
  EXPECT_FALSE(pickUp.ActiveSelf());
  EXPECT_TRUE(ghost.ActiveSelf());
  EXPECT_TRUE(target.ActiveSelf());
  Enter(hook, target);
  EXPECT_TRUE(button.ActiveSelf());
  Exit(hook, target);
  EXPECT_FALSE(button.ActiveSelf());
  // The exit withdrew the offer, so the hook meets the target again before the box is laid.
  Enter(hook, target);
  lift.DropTrenchBox();
  EXPECT_TRUE(controller.BlackOut->ActiveSelf());
  EXPECT_FALSE(box.ActiveSelf());
  EXPECT_FALSE(ghost.ActiveSelf());
  EXPECT_EQ(Completions(), 1);
  lift.DropTrenchBox();
  EXPECT_EQ(Completions(), 1);
}

TEST_F(Carrying, TheCylinderIsTakenAndItsButtonSaysWhereToCarryIt) {
  auto& lift = hook.AddComponent<LiftBox>();
  GameObject& cylinder = Load("Cylinder");
  GameObject& box = Load("Box");
  GameObject& button = Empty("AttachCylinderBtn");
  lift.CylinderObj = &cylinder;
  lift.TrenchBox = &box;
  lift.AttachCylinderBtn = &button;
  Frames(1);
  // Shown by hand because the start hides it; otherwise the check after the press would pass even
  // if the press did nothing.
  button.SetActive(true);
  lift.AttachCylinder();
  EXPECT_FALSE(button.ActiveSelf());
  EXPECT_TRUE(controller.BlackOut->ActiveSelf());
  EXPECT_EQ(Heard().LastText(), "Move This Object To The Point. Don't Touch Obstacles.");
  Enter(hook, cylinder);
  EXPECT_EQ(cylinder.GetTransform().Parent(), &hook.GetTransform());
  // A free hook does take the box, as the trench box test shows, so the refusal here comes from
  // the cylinder already held.
  Enter(hook, box);
  EXPECT_EQ(box.GetTransform().Parent(), nullptr) << "the hook holds the cylinder";
}

}  // namespace
}  // namespace gw::test
