// The hook and the placing zone of the task levels beside the lessons' rows: which kinds each
// hook takes and what it says, each zone's target, pick-again text and black-out per kind, and
// how each level ends; the trench box of the task levels, and one hook carrying both checks.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/jobs/CarryAndPlace.h"
#include "game/jobs/JobFixture.h"

namespace gw::test {
namespace {

class TaskCarrying : public JobTest {
 public:
  FakeTaskController& tasks = AddController<FakeTaskController>();
  GameObject& hook = Volume("Hook", 0, {0, 40, 0});
  GameObject& zoneObject = Volume("PlacingZone");

  // The lessons' controller on a second "GamePlayController", live only while a lesson row
  // is tried: each row's texts and black-out reach its own controller or nothing.
  FakeLessonController& lessons = [this]() -> FakeLessonController& {
    GameObject& object = W().CreateGameObject(std::string(kControllerObject));
    auto& c = object.AddComponent<FakeLessonController>();
    c.BlackOut = &Empty("LessonBlackOut", false);
    object.SetActive(false);
    return c;
  }();

  void Serve(bool lessonRow) {
    tasks.GetGameObject().SetActive(!lessonRow);
    lessons.GetGameObject().SetActive(lessonRow);
  }
  GameObject& BlackOut(bool lessonRow) { return lessonRow ? *lessons.BlackOut : *tasks.BlackOut; }

  GameObject& Load(std::string tag) { return Box(tag + std::to_string(++loads_), tag); }
  int Heard(const std::string& call) { return test::Heard().Count(call); }
  Color ZoneLook() { return zoneObject.GetComponent<MeshRenderer>()->materials[0]->GetColor(); }

 private:
  int loads_ = 0;
};

// The lessons' hook reports to the lesson controller and the task levels' to theirs; only the
// task levels' hook takes roofs and logs, each into its kind's field.
TEST_F(TaskCarrying, EachHookTakesItsKindsWithTheirTexts) {
  const struct {
    const char* tag;
    bool lessonTakes;
    const char* text;
  } cases[] = {
      {"Tyres", true, "Drop This Tyre To The Position Shown By Arrow."},
      {"Pipes", true, "Drop This Pipe To The Position Shown By Arrow."},
      {"Pillars", true, "Drop This Pillar To The Position Shown By Arrow."},
      {"Roof", false, "Drop This Roof To The Position Shown By Arrow."},
      {"Logs", false, "Drop This Log To The Position Shown By Arrow."},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    for (bool lessonRow : {true, false}) {
      const auto& c = cases[i];
      SCOPED_TRACE(std::string(c.tag) + (lessonRow ? " on the lessons' hook" : " task levels"));
      GameObject& h = Volume(std::string("Hook") + c.tag, 0, {0, 40, 0});
      HookCarry& carry = lessonRow ? static_cast<HookCarry&>(h.AddComponent<CollectObjects>())
                                   : h.AddComponent<CollectObjectsGP>();
      Frames(1);
      for (bool servedByOwn : {false, true}) {
        // First the other row's controller alone: the load is taken, nobody is told.
        Serve(servedByOwn ? lessonRow : !lessonRow);
        test::Heard().calls.clear();
        GameObject& load = Load(c.tag);
        Enter(h, load);
        const bool takes = !lessonRow || c.lessonTakes;
        EXPECT_EQ(carry.Load(), takes ? &load : nullptr);
        EXPECT_EQ(load.GetTransform().Parent(), takes ? &h.GetTransform() : nullptr);
        EXPECT_EQ(test::Heard().LastText(), takes && servedByOwn ? c.text : "");
        const Ref<GameObject>* field[] = {&carry.Tyre, &carry.Pipe, &carry.Pillar, &carry.Roof,
                                          &carry.Log};
        EXPECT_EQ(field[i]->Get(), takes ? &load : nullptr);
        load.GetTransform().SetParent(nullptr, true);  // laid: the hook is free again
      }
    }
  }
}

struct ZoneRow {
  const char* name;
  std::function<PlacingZone&(GameObject&)> add;
  const char* completion;  // the static entry that ends the level
};

struct KindCase {
  const char* tag;
  void (PlacingZone::*drop)();
  Ref<GameObject> PlacingZone::*button;
  std::vector<Ref<GameObject>> PlacingZone::*copies;
  int target;
  const char* again;
  bool blackOut;
};

// Per kind and zone: each drop below the target shows the pick-again text and one more placed
// copy; the drop that reaches the target ends the level once with "Well Done !!!"; the black-out
// shows at the drops of the kinds that have it.
TEST_F(TaskCarrying, EachZoneEndsTheLevelAtItsKindsTarget) {
  using Z = PlacingZone;
  const ZoneRow lesson{"TyrePlacing",
                       [](GameObject& g) -> Z& { return g.AddComponent<TyrePlacing>(); },
                       "ExcavatorTrainingSceneHandler.LevelDidCompleted"};
  const ZoneRow task{"TyrePlacingGP",
                     [](GameObject& g) -> Z& { return g.AddComponent<TyrePlacingGP>(); },
                     "GameplayScreensHandler.LevelDidCompleted"};
  const struct {
    const ZoneRow* zone;
    KindCase kind;
  } cases[] = {
      {&lesson,
       {"Tyres", &Z::DropTyreNow, &Z::DropTyreBtn, &Z::Tyres, 5, "Pick The Tyre Again.", true}},
      {&lesson,
       {"Pipes", &Z::DropPipeNow, &Z::DropPipeBtn, &Z::Pipes, 3, "Pick The Pipe Again.", true}},
      {&lesson,
       {"Pillars", &Z::DropPillarNow, &Z::DropPillarBtn, &Z::Pillars, 2, "Pick The Pillar Again.",
        true}},
      {&task,
       {"Tyres", &Z::DropTyreNow, &Z::DropTyreBtn, &Z::Tyres, 3, "Pick The Roof Top Again.", true}},
      {&task,
       {"Pipes", &Z::DropPipeNow, &Z::DropPipeBtn, &Z::Pipes, 3, "Pick The Pipe Again.", true}},
      {&task,
       {"Pillars", &Z::DropPillarNow, &Z::DropPillarBtn, &Z::Pillars, 5, "Pick The Pillar Again.",
        false}},
      {&task,
       {"Roof", &Z::DropRoofNow, &Z::DropRoofBtn, &Z::Roofs, 1, "Pick The Roof Again.", false}},
      {&task,
       {"Logs", &Z::DropLogsNow, &Z::DropLogsBtn, &Z::Logs, 5, "Pick The Log Again.", false}},
  };
  for (const auto& c : cases) {
    const KindCase& k = c.kind;
    SCOPED_TRACE(std::string(c.zone->name) + " " + k.tag);
    const bool lessonRow = c.zone == &lesson;
    Serve(lessonRow);
    GameObject& object = Volume(std::string(c.zone->name) + k.tag);
    Z& zone = c.zone->add(object);
    GameObject& button = Empty("Button");
    zone.*k.button = &button;
    for (int i = 0; i < k.target; ++i) {
      GameObject& copy = Empty("Placed" + std::to_string(i + 1), false);
      (zone.*k.copies).push_back(&copy);
    }
    Frames(1);
    EXPECT_FALSE(button.ActiveSelf());
    test::Heard().calls.clear();
    for (int n = 1; n <= k.target; ++n) {
      SCOPED_TRACE(n);
      BlackOut(lessonRow).SetActive(false);
      GameObject& load = Load(k.tag);
      Enter(object, load);
      ASSERT_TRUE(button.ActiveSelf());
      (zone.*k.drop)();
      EXPECT_FALSE(load.ActiveSelf());
      EXPECT_FALSE(button.ActiveSelf());
      EXPECT_EQ(zone.tyreCount, n);
      EXPECT_EQ(BlackOut(lessonRow).ActiveSelf(), k.blackOut);
      Frames(1);
      EXPECT_TRUE((zone.*k.copies)[n - 1]->ActiveSelf());
      EXPECT_EQ(test::Heard().LastText(), n < k.target ? k.again : "Well Done !!!");
      EXPECT_EQ(Heard(c.zone->completion), n < k.target ? 0 : 1);
    }
    EXPECT_EQ(Heard(std::string("showObjective: ") + k.again), k.target - 1);
    EXPECT_EQ(Heard("GameComplete"), 0) << "the zone ends the level on the screens, unpaid";
  }
}

// A load of any kind leaving the task levels' zone before its button: the button hides, the
// zone turns red and faint, nothing is counted, and the others' buttons stay.
TEST_F(TaskCarrying, ALoadLeavingTheZoneHidesItsButtonAndIsNotCounted) {
  auto& zone = zoneObject.AddComponent<TyrePlacingGP>();
  const char* tags[] = {"Tyres", "Pipes", "Pillars", "Roof", "Logs"};
  Ref<GameObject>* buttons[] = {&zone.DropTyreBtn, &zone.DropPipeBtn, &zone.DropPillarBtn,
                                &zone.DropRoofBtn, &zone.DropLogsBtn};
  for (int i = 0; i < 5; ++i) *buttons[i] = &Empty(std::string("Drop") + tags[i]);
  Frames(1);
  GameObject& tyre = Load("Tyres");
  Enter(zoneObject, tyre);
  for (int i = 1; i < 5; ++i) {
    SCOPED_TRACE(tags[i]);
    GameObject& load = Load(tags[i]);
    Enter(zoneObject, load);
    EXPECT_TRUE((*buttons[i])->ActiveSelf());
    EXPECT_EQ(ZoneLook(), zone::kGreenTranslucent);
    Exit(zoneObject, load);
    EXPECT_FALSE((*buttons[i])->ActiveSelf());
    EXPECT_EQ(ZoneLook(), zone::kRedFaint);
    EXPECT_TRUE(zone.DropTyreBtn->ActiveSelf()) << "the tyre is still in the zone";
    zone.DropPillarNow();
    zone.DropRoofNow();
    zone.DropLogsNow();
    zone.DropPipeNow();
    EXPECT_EQ(zone.tyreCount, 0);
    EXPECT_TRUE(load.ActiveSelf());
  }
}

TEST_F(TaskCarrying, TheTrenchBoxGoesOntoItsGhostAndItsLaidLookEndsTheLevelOnce) {
  auto& lift = hook.AddComponent<LiftBoxGP>();
  GameObject& box = Load("Box");
  GameObject& ghost = Load("DummyBox");  // the ghost is its own target volume
  GameObject& laid = Empty("OriginalBox", false);
  GameObject& button = Empty("DropTrenchBoxBtn");
  GameObject& cylinder = Load("Cylinder");
  lift.TrenchBox = &box;
  lift.DummyTrenchBox = &ghost;
  lift.OriginalBox = &laid;
  lift.DropTrenchBoxBtn = &button;
  lift.CylinderObj = &cylinder;  // not a field of this row: never taken
  Frames(1);
  EXPECT_FALSE(button.ActiveSelf());
  EXPECT_FALSE(ghost.ActiveSelf());
  Enter(hook, cylinder);
  EXPECT_EQ(cylinder.GetTransform().Parent(), nullptr);
  Enter(hook, box);
  EXPECT_EQ(box.GetTransform().Parent(), &hook.GetTransform());
  EXPECT_TRUE(ghost.ActiveSelf());
  EXPECT_EQ(test::Heard().LastText(), "Move This Object To The Point.");
  Enter(hook, ghost);
  EXPECT_TRUE(button.ActiveSelf());
  Exit(hook, ghost);
  EXPECT_FALSE(button.ActiveSelf());
  Enter(hook, ghost);
  lift.DropTrenchBox();
  EXPECT_TRUE(tasks.BlackOut->ActiveSelf());
  EXPECT_FALSE(box.ActiveSelf());
  EXPECT_FALSE(ghost.ActiveSelf());
  EXPECT_FALSE(button.ActiveSelf());
  EXPECT_TRUE(laid.ActiveSelf());
  EXPECT_EQ(Heard("GameComplete"), 1);
  lift.DropTrenchBox();
  EXPECT_EQ(Heard("GameComplete"), 1);
  EXPECT_EQ(Heard("ExcavatorTrainingSceneHandler.LevelDidCompleted"), 0);
}

// The task levels' excavator carries both checks on one hook: whichever took its load, the
// hook takes nothing more until it is laid.
TEST_F(TaskCarrying, AHookWithBothChecksHoldsOneLoad) {
  auto& carry = hook.AddComponent<CollectObjectsGP>();
  auto& lift = hook.AddComponent<LiftBoxGP>();
  GameObject& box = Load("Box");
  lift.TrenchBox = &box;
  Frames(1);
  GameObject& pipe = Load("Pipes");
  Enter(hook, pipe);
  ASSERT_EQ(carry.Load(), &pipe);
  Enter(hook, box);
  EXPECT_EQ(box.GetTransform().Parent(), nullptr) << "the hook holds the pipe";

  pipe.GetTransform().SetParent(nullptr, true);  // laid elsewhere: the hook is free again
  Enter(hook, box);
  EXPECT_EQ(box.GetTransform().Parent(), &hook.GetTransform());
  GameObject& pillar = Load("Pillars");
  Enter(hook, pillar);
  EXPECT_EQ(pillar.GetTransform().Parent(), nullptr) << "the hook holds the box";
  EXPECT_EQ(carry.Load(), nullptr);
}

}  // namespace
}  // namespace gw::test
