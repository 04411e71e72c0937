// The two-marker checks: green and the button while both markers stay inside, pink and no
// button as soon as any collider leaves; each member's button and what follows it.

#include "game/jobs/TwoMarkerCheck.h"

#include <gtest/gtest.h>

#include "game/jobs/JobFixture.h"
#include "game/jobs/LevelReport.h"

namespace gw::test {
namespace {

// Drives the two-marker checks on one ghost volume with two tagged marker boxes, an untagged rock
// and a button. A test adds a check to the ghost, wires its button, runs a frame so that it
// starts, and then feeds it contacts, by hand through Step and Exit or by moving real colliders.
// The outcome is read from the button, the ghost's material colour and the check's two flags. The
// later tests then call the method that confirms the job and look at what it switches, says and
// reports to the controllers.
class TwoMarkers : public JobTest {
 public:
  GameObject& ghost = Volume("Ghost", 2);
  GameObject& one = Box("MarkerOne", "ColOne");
  GameObject& two = Box("MarkerTwo", "ColTwo");
  GameObject& other = Box("Rock", "Untagged");
  GameObject& button = Empty("Button");

  template <class Check>
  Check& Add(int matIndex = 1) {
    // The component goes on the ghost itself, so the contacts that Step sends to the ghost reach
    // it. MatIndex is set before the first frame runs.
    Check& check = ghost.AddComponent<Check>();
    check.MatIndex = matIndex;
    return check;
  }
  // One physics step with the colliders inside.
  void Step(std::initializer_list<GameObject*> inside) {
    // Contacts arrive in list order. The tests pass the markers both ways round, since the result
    // must not depend on which one is reported first.
    for (GameObject* c : inside) Stay(ghost, *c);
  }
  // Reads material slot 1, which matches the default matIndex of Add. A check added with another
  // index has to be read from its own slot.
  Color Look() { return ghost.GetComponent<MeshRenderer>()->materials[1]->GetColor(); }
};

// Every member shares the sensing; they differ in their colours (a table row each).
TEST_F(TwoMarkers, BothMarkersShowTheButtonAndAnyColliderLeavingHidesItForOneStep) {
  struct Case {
    const char* name;
    TwoMarkerCheck& (*add)(TwoMarkers&);
    Color done;
  };
  const Case cases[] = {
      {"HandColCheck",
       [](TwoMarkers& t) -> TwoMarkerCheck& {
         auto& c = t.Add<HandColCheck>();
         c.HandColBtn = &t.button;
         return c;
       },
       zone::kGreen},
      {"ArmColCheck",
       [](TwoMarkers& t) -> TwoMarkerCheck& {
         auto& c = t.Add<ArmColCheck>();
         c.ArmColBtn = &t.button;
         return c;
       },
       zone::kGreen},
      {"DumperColCheck",
       [](TwoMarkers& t) -> TwoMarkerCheck& {
         auto& c = t.Add<DumperColCheck>();
         c.DumperColBtn = &t.button;
         return c;
       },
       zone::kGreen},
      {"DetachBucket",
       [](TwoMarkers& t) -> TwoMarkerCheck& {
         auto& c = t.Add<DetachBucket>();
         c.DetachBucketBtn = &t.button;
         return c;
       },
       zone::kGreenTranslucent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TwoMarkerCheck& check = c.add(*this);
    Frames(1);
    // One marker alone sets one flag, which is not enough for BothIn.
    Step({&one});
    EXPECT_FALSE(check.BothIn());
    Step({&two, &one, &other});
    EXPECT_TRUE(button.ActiveSelf());
    EXPECT_EQ(Look(), c.done);
    // The colour goes to the ghost's own copy of the material. Painting the shared one would
    // recolour everything else that uses it.
    EXPECT_EQ(Materials::Shared(W(), "Look1")->GetColor(), Color{}) << "its own copy";

    Exit(ghost, other);  // a third collider leaves: both flags go, whatever its tag
    EXPECT_FALSE(button.ActiveSelf());
    EXPECT_EQ(Look(), zone::kPink);
    EXPECT_FALSE(check.ColissionOne || check.ColissionTwo);
    Step({&one, &two});  // the markers are still in: the next step sets all again
    EXPECT_TRUE(button.ActiveSelf());
    EXPECT_EQ(Look(), c.done);
    Exit(ghost, one);
    // All four cases use the same ghost and button, so the old check is removed before the next
    // one is added; otherwise two would answer the same contacts.
    W().DestroyImmediate(check);
    Frames(1);
  }
}

TEST_F(TwoMarkers, TheSecondMarkerAloneNeverShowsTheButton) {
  auto& check = Add<HandColCheck>();
  check.HandColBtn = &button;
  Frames(1);
  // Fifty steps with the second marker and the rock: neither time nor a wrongly tagged collider
  // may stand in for the first marker.
  for (int step = 0; step < 50; ++step) Step({&two, &other});
  EXPECT_FALSE(button.ActiveSelf());
  EXPECT_TRUE(check.ColissionTwo);
  EXPECT_FALSE(check.ColissionOne);
}

// Real contacts: the part's two marker triggers moved into the ghost, then one out again.
TEST_F(TwoMarkers, MarkersMovedIntoTheGhostShowTheButtonUntilOneLeaves) {
  ghost.GetTransform().SetPosition({0, 0, 0});
  // The ghost now spans x from -1 to 1. The markers are 0.2 wide and sit 0.5 to either side of the
  // part, so both fit inside when the part is at the origin.
  ghost.GetComponent<BoxCollider>()->SetSize({2, 1, 1});
  auto& check = Add<ArmColCheck>();
  check.ArmColBtn = &button;
  GameObject& part = Empty("Bucket");
  part.GetTransform().SetPosition({0, 5, 0});
  for (GameObject* m : {&one, &two}) {
    m->GetTransform().SetParent(&part.GetTransform(), false);
    m->GetComponent<BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
  }
  one.GetTransform().SetLocalPosition({-0.5f, 0, 0});
  two.GetTransform().SetLocalPosition({0.5f, 0, 0});
  Frames(2);
  EXPECT_FALSE(button.ActiveSelf());
  part.GetTransform().SetPosition({0, 0, 0});
  Frames(2);
  EXPECT_TRUE(button.ActiveSelf());
  Frames(5);
  EXPECT_TRUE(button.ActiveSelf()) << "held while both stay";
  // At x = 1.2 the first marker is centred on 0.7 and still inside, while the second is on 1.7,
  // beyond the ghost's edge at 1.
  part.GetTransform().SetPosition({1.2f, 0, 0});  // the first marker stays, the second is out
  Frames(3);
  EXPECT_FALSE(button.ActiveSelf());
}

TEST_F(TwoMarkers, TheBucketCheckHandsOverToTheArmStep) {
  auto& controller = AddController<FakeLessonController>();
  GameObject& attach = Empty("AttachHand");
  auto& pieces = attach.AddComponent<FakeAttachHand>();
  // These four start switched off and the three below switched on, so the checks at the end hold
  // only if TrainingDone changed each of them.
  GameObject* shown[4] = {&Empty("Hint", false), &Empty("GhostArm", false),
                          &Empty("ArmCol1", false), &Empty("ArmCol2", false)};
  GameObject* hidden[3] = {&Empty("HandCol1"), &Empty("HandCol2"), &Empty("GhostHand")};
  pieces.AnimObj = shown[0];
  pieces.Dummy_Exc_Arm = shown[1];
  pieces.L1_Arm_Col1 = shown[2];
  pieces.L1_Arm_Col2 = shown[3];
  pieces.L1_Hand_Col1 = hidden[0];
  pieces.L1_Hand_Col2 = hidden[1];
  pieces.Dummy_Exc_Hand = hidden[2];
  auto& check = Add<HandColCheck>();
  check.HandColBtn = &button;
  check.attach_Hand = &attach;
  Frames(1);
  EXPECT_FALSE(button.ActiveSelf());
  Step({&one, &two});
  check.TrainingDone();
  EXPECT_TRUE(controller.BlackOut->ActiveSelf());
  EXPECT_EQ(Heard().LastText(), "Well Done !!!");
  EXPECT_FALSE(button.ActiveSelf());
  for (GameObject* g : shown) EXPECT_TRUE(g->ActiveSelf()) << g->Name();
  for (GameObject* g : hidden) EXPECT_FALSE(g->ActiveSelf()) << g->Name();
  // The bucket still lies on its ghost: the confirmed check offers its button no more.
  Step({&one, &two});
  EXPECT_FALSE(button.ActiveSelf());
  // A second confirmation must do nothing, so the message count stays at one.
  check.TrainingDone();
  EXPECT_EQ(Heard().Count("showObjective: Well Done !!!"), 1);
}

TEST_F(TwoMarkers, TheArmCheckPromptsAtStartAndEndsTheLessonThreeSecondsAfterItsButton) {
  AddController<FakeLessonController>();
  auto& check = Add<ArmColCheck>();
  check.ArmColBtn = &button;
  Frames(1);
  EXPECT_EQ(Heard().LastText(), "Now Put Excavator Arm On The Given Point.");
  Step({&two, &one});
  ASSERT_TRUE(button.ActiveSelf());
  check.TrainingDone();
  EXPECT_EQ(Heard().LastText(), "Congratulations ! You Have Done Initial Training.");
  // 2.9 s and then 0.2 s more bracket the three-second delay: nothing is reported at 2.9 s and
  // exactly one report has come by 3.1 s.
  Play(2.9);
  EXPECT_EQ(Heard().Count("ExcavatorTrainingSceneHandler.LevelDidCompleted"), 0);
  Play(0.2);
  EXPECT_EQ(Heard().Count("ExcavatorTrainingSceneHandler.LevelDidCompleted"), 1);
  EXPECT_EQ(TimeScale(), 1) << "the screen handler slows the game itself";
}

TEST_F(TwoMarkers, TheBedCheckSlowsTheGameAndShowsTheTruckLessonsCompleteScreen) {
  auto& controller = AddController<FakeTruckController>();
  AddController<FakeLessonController>();  // a second controller of another class is not heard
  auto& check = Add<DumperColCheck>();
  check.DumperColBtn = &button;
  Frames(1);
  Step({&one, &two});
  check.TruckBackTrainingDone();
  EXPECT_TRUE(controller.BlackOut->ActiveSelf());
  // The whole list is compared, so this check must not prompt at its start as the arm check does.
  EXPECT_EQ(Heard().Texts(), std::vector<std::string>{"Well Done !!!"});
  Play(3.1);
  // Here the check slows the game itself, where the arm check leaves the time scale at 1.
  EXPECT_FLOAT_EQ(TimeScale(), 0.01f);
  EXPECT_EQ(Heard().Count("DumpTruckTrainingSceneHandler.ShowLevelCompleteScreen"), 1);
}

TEST_F(TwoMarkers, SettingTheBucketDownLeavesItThereAndOpensTheTrenchBox) {
  auto& controller = AddController<FakeLessonController>();
  GameObject& left = Empty("DummyBucket");
  GameObject& boxTrigger = Empty("BoxTrigger");
  // With material index 0 the colour lands in the first slot, so it is read from there below and
  // not through Look.
  auto& check = Add<DetachBucket>(0);
  check.DummyBucket = &left;
  check.BoxTriggerObj = &boxTrigger;
  check.DetachBucketBtn = &button;
  Frames(1);
  // Both objects were created active; the check's first frame hides them until the bucket is set
  // down.
  EXPECT_FALSE(left.ActiveSelf());
  EXPECT_FALSE(boxTrigger.ActiveSelf());
  Step({&one, &two});
  EXPECT_EQ(ghost.GetComponent<MeshRenderer>()->materials[0]->GetColor(), zone::kGreenTranslucent);
  check.DetachBucketNow();
  EXPECT_TRUE(controller.BlackOut->ActiveSelf());
  EXPECT_TRUE(left.ActiveSelf());
  EXPECT_FALSE(controller.ExcavatorHand->ActiveSelf());
  EXPECT_TRUE(controller.Exc_TrenchBoxTrigger->ActiveSelf());
  // The check switches off the object it sits on, yet the same call must also complete the other
  // switches and the message.
  EXPECT_FALSE(ghost.ActiveSelf());
  EXPECT_TRUE(boxTrigger.ActiveSelf());
  EXPECT_FALSE(button.ActiveSelf());
  EXPECT_EQ(Heard().LastText(), "Now Lift The Trench Box and Place To The Right Place.");
}

}  // namespace
}  // namespace gw::test
