// The rock tools: the crusher's drill and the blader's drum break the medium rocks they hold
// long enough while turning, and report every few rocks to the controller.

#include <gtest/gtest.h>

#include "SensorFixture.h"
#include "engine/physics/Collider.h"
#include "game/construction/DrillCrush.h"
#include "game/construction/ObjectShake.h"

namespace gw::test {
namespace {

// Rock and MakeTool place rock and tool 200 units apart in height, so physics makes no contact of
// its own and a rock is held just as long as Grind keeps feeding Stay. Each test calls Enter
// first, since Grind feeds no entry; Broken and DustShown then read the rock's state.
class RockToolTest : public SensorTest {
 protected:
  // A medium rock far from everything: body, two dust effects; kinematic, its box a trigger.
  GameObject& Rock(float x) {
    GameObject& rock = Box("Rock", "MediumRock", {x, 100, 0}, true);
    rock.AddComponent<Rigidbody>().isKinematic = true;
    rock.AddComponent<ObjectShake>().life = 1;
    // Child order matters: DustShown reads children 1 and 2 as the dust, and child 0 is the body.
    // They start hidden, so dust found showing was switched on during the test.
    for (const char* part : {"Body", "Dust1", "Dust2"}) Empty(part, &rock.GetTransform(), false);
    return rock;
  }
  // The tool on an object named "drill" with a trigger capsule, as the crusher carries it.
  template <class Tool>
  Tool& MakeTool() {
    GameObject& go = Empty("drill");
    go.GetTransform().SetPosition({0, -100, 0});
    go.AddComponent<CapsuleCollider>().SetIsTrigger(true);
    return go.AddComponent<Tool>();
  }
  // Holds the rock in the tool for `seconds`, one physics step per frame.
  void Grind(Component& tool, const Ref<GameObject>& rock, double seconds) {
    // Adding 0.5 before the cut to int rounds to the nearest step: 2.9 s gives 145 steps of 0.02 s
    // even if the division lands just below 145.
    for (int i = 0; i < static_cast<int>(seconds / 0.02 + 0.5); ++i) {
      // The rock may be destroyed or leave the physics world partway through, so both are checked
      // before each contact; the frames still run, which keeps the time played the same.
      if (rock && Col(*rock).InWorld()) Stay(tool.GetGameObject(), *rock);
      Frames(1);
    }
  }
  static bool Broken(const Ref<GameObject>& rock) { return !rock || !rock->ActiveSelf(); }
  static bool DustShown(GameObject& rock) {
    return rock.GetTransform().GetChild(1)->GetGameObject().ActiveSelf() &&
           rock.GetTransform().GetChild(2)->GetGameObject().ActiveSelf();
  }
};

TEST_F(RockToolTest, ADrillSwitchedOffNeverBreaksItsRockAndSwitchingOnCountsFromZero) {
  AddController(std::string(kSceneHandlerObject));
  DrillCrush& drill = MakeTool<DrillCrush>();
  Ref<GameObject> rock = Rock(0);
  Enter(drill.GetGameObject(), *rock);
  State().CrusherRotate = true;
  Grind(drill, rock, 1.0);
  EXPECT_TRUE(DustShown(*rock));
  State().CrusherRotate = false;
  Grind(drill, rock, 20.0);
  ASSERT_FALSE(Broken(rock));
  EXPECT_FALSE(DustShown(*rock)) << "no dust while the drill is still";
  EXPECT_FLOAT_EQ(drill.Seconds(), 0.0f);

  State().CrusherRotate = true;
  // The drill needs 3 s. Had the first second been kept, 1.0 + 2.9 would already be past that;
  // counted from zero, 2.9 s falls short and the next 0.2 s carries it to 3.1.
  Grind(drill, rock, 2.9);
  EXPECT_FALSE(Broken(rock)) << "the second earlier on counts for nothing";
  Grind(drill, rock, 0.2);
  EXPECT_TRUE(Broken(rock));
  EXPECT_EQ(DrillCrush::RocksDropCount(), 1);
}

// A working tool's contact flickers: a lapse within the grace keeps the count, a longer one
// (the rock has really left the tool) starts it over.
TEST_F(RockToolTest, AFlickeringContactKeepsItsCountWhileARockThatLeftStartsOver) {
  AddController(std::string(kSceneHandlerObject));
  DrillCrush& drill = MakeTool<DrillCrush>();
  State().CrusherRotate = true;
  struct Case {
    const char* what;
    int awayFrames;  // physics steps of 0.02 s without contact, between two grinds of 1.6 s
    bool breaks;
  };
  for (const Case& c : {Case{"a flicker of a step", 1, true}, Case{"a lapse of 0.2 s", 10, true},
                        Case{"away for 0.6 s", 30, false}}) {
    SCOPED_TRACE(c.what);
    Ref<GameObject> rock = Rock(0);
    Enter(drill.GetGameObject(), *rock);
    Grind(drill, rock, 1.6);
    Exit(drill.GetGameObject(), *rock);
    Frames(c.awayFrames);
    Enter(drill.GetGameObject(), *rock);
    Grind(drill, rock, 1.6);
    EXPECT_EQ(Broken(rock), c.breaks);
    if (rock) W().DestroyImmediate(*rock);
    Frames(30);
  }
}

// Only the rock the tool holds is worked; another touching it meanwhile waits its turn.
TEST_F(RockToolTest, TheToolWorksOneRockAtATime) {
  DrillCrush& drill = MakeTool<DrillCrush>();
  Ref<GameObject> first = Rock(0);
  Ref<GameObject> second = Rock(10);
  State().CrusherRotate = true;
  Enter(drill.GetGameObject(), *first);
  for (int i = 0; i < 160 && !Broken(first); ++i) {
    Stay(drill.GetGameObject(), *second);
    Stay(drill.GetGameObject(), *first);
    Frames(1);
  }
  EXPECT_TRUE(Broken(first));
  EXPECT_FALSE(Broken(second));
  EXPECT_FALSE(DustShown(*second)) << "no dust on a rock the tool is not working";
  Grind(drill, second, 2.9);
  EXPECT_FALSE(Broken(second)) << "its count starts when the first is gone";
  Grind(drill, second, 0.2);
  EXPECT_TRUE(Broken(second));
}

// The two tools differ only by their table; each row is played the same way.
struct ToolRow {
  const char* name;
  bool ConstructionState::*toolSwitch;
  float breaksAt;
  int rocksPerTask;
  std::string_view controllerObject;
  std::string_view otherObject;
};

class RockToolTableTest : public RockToolTest {
 protected:
  template <class Tool>
  void Check(const ToolRow& row) {
    SCOPED_TRACE(row.name);
    StubController& controller = AddController(std::string(row.controllerObject));
    StubController& decoy = AddController(std::string(row.otherObject));
    Tool& tool = MakeTool<Tool>();
    // Member access binds tighter than .*, so this takes the pointer out of the row first and then
    // applies it to the state.
    State().*row.toolSwitch = true;
    for (int i = 0; i < row.rocksPerTask; ++i) {
      Ref<GameObject> rock = Rock(10.0f * i);
      Enter(tool.GetGameObject(), *rock);
      // The two holds bracket the breaking time: for the drill, 2.9 s must leave the rock whole
      // and 3.1 s must have broken it.
      Grind(tool, rock, row.breaksAt - 0.1);
      ASSERT_FALSE(Broken(rock)) << "rock " << i;
      Grind(tool, rock, 0.2);
      ASSERT_TRUE(Broken(rock)) << "rock " << i;
      EXPECT_EQ(Logged().Count("rock drop count: " + std::to_string(i + 1)), 1);
      EXPECT_EQ(controller.taskHandler, i + 1 == row.rocksPerTask ? 1 : 0) << "after rock " << i;
      // 0.6 s passes before the next rock, longer than the half second after which a drilled rock
      // is destroyed.
      Frames(30);
    }
    EXPECT_EQ(Tool::RocksDropCount(), 0) << "set back once the task is reported";
    EXPECT_EQ(decoy.taskHandler, 0);
  }
};

TEST_F(RockToolTableTest, TheDrillReportsEveryFourthRockToTheSceneHandler) {
  Check<DrillCrush>({"drill", &ConstructionState::CrusherRotate, 3.0f, 4, kSceneHandlerObject,
                     kControllerObject});
}

TEST_F(RockToolTableTest, TheBladerReportsEveryThirdRockToTheController) {
  Check<BladeCutter>({"blader", &ConstructionState::BladerRotate, 4.0f, 3, kControllerObject,
                      kSceneHandlerObject});
}

TEST_F(RockToolTest, TheToolsSwitchesAreTheirOwn) {
  BladeCutter& blade = MakeTool<BladeCutter>();
  Ref<GameObject> rock = Rock(0);
  State().CrusherRotate = true;  // the drill's switch does not turn the drum
  Enter(blade.GetGameObject(), *rock);
  Grind(blade, rock, 6.0);
  EXPECT_FALSE(Broken(rock));
}

TEST_F(RockToolTest, ADrilledRockFallsAndGoesWhileACutRockLeavesRubble) {
  AddController(std::string(kSceneHandlerObject));
  DrillCrush& drill = MakeTool<DrillCrush>();
  Ref<GameObject> drilled = Rock(0);
  drilled->GetTransform().GetChild(0)->GetGameObject().SetActive(true);
  State().CrusherRotate = true;
  Enter(drill.GetGameObject(), *drilled);
  // 149 steps, one short of the 3 s mark. The loop then goes one step at a time and feeds Stay
  // last, so it stops straight after the contact that sets life to 0, before a frame can let the
  // shake hide the rock.
  Grind(drill, drilled, 2.98);
  for (int i = 0; i < 3 && drilled->GetComponent<ObjectShake>()->life != 0; ++i) {
    Frames(1);
    Stay(drill.GetGameObject(), *drilled);
  }
  // Straight after the break the rock is still there, given to physics; a further step in
  // the same frame does not break it again.
  ASSERT_EQ(drilled->GetComponent<ObjectShake>()->life, 0);
  Stay(drill.GetGameObject(), *drilled);
  EXPECT_FALSE(drilled->GetComponent<Rigidbody>()->isKinematic);
  EXPECT_FALSE(drilled->GetComponent<BoxCollider>()->IsTrigger());
  EXPECT_FALSE(drill.GetComponent<CapsuleCollider>()->IsTrigger());
  for (int i = 0; i < 3; ++i)
    EXPECT_FALSE(drilled->GetTransform().GetChild(i)->GetGameObject().ActiveSelf());
  Frames(1);
  ASSERT_TRUE(drilled);
  EXPECT_FALSE(drilled->ActiveSelf()) << "its shake hides it";
  Play(0.6);
  EXPECT_FALSE(drilled) << "destroyed half a second after the break";
  EXPECT_EQ(DrillCrush::RocksDropCount(), 1) << "broken once, however many steps it stayed";

  GameObject& drum = Empty("Drum");
  drum.AddComponent<SphereCollider>().SetIsTrigger(true);
  BladeCutter& blade = drum.AddComponent<BladeCutter>();
  GameObject& rubble = Empty("Rubble", nullptr, false);
  blade.SmallrocksParent = rubble;
  Ref<GameObject> cut = Rock(30);
  cut->GetTransform().SetEulerAngles({0, 90, 0});
  State().BladerRotate = true;
  Enter(drum, *cut);
  Grind(blade, cut, 4.1);
  ASSERT_TRUE(cut) << "a cut rock is not destroyed";
  EXPECT_FALSE(cut->ActiveSelf());
  GameObject* copy = W().Find("Rubble(Clone)");
  ASSERT_NE(copy, nullptr);
  EXPECT_NEAR(glm::distance(copy->GetTransform().Position(), cut->GetTransform().Position()), 0,
              1e-4);
  // A quaternion and its negative are the same rotation, so the absolute value of the dot product
  // is compared with 1.
  EXPECT_NEAR(std::abs(glm::dot(copy->GetTransform().Rotation(), cut->GetTransform().Rotation())),
              1, 1e-4);
  // Twice the half second a drilled rock lasts, so a delayed destruction of the cut rock would
  // show here.
  Play(1.0);
  EXPECT_TRUE(cut);
}

// A tool shakes its rock in every step it works it; the rock shakes about where it rests and
// settles back there, however long it is worked.
TEST_F(RockToolTest, AWorkedRockShakesAboutItsRestingPlaceAndSettlesThere) {
  Ref<GameObject> rock = Rock(0);
  rock->GetTransform().SetEulerAngles({0, 30, 0});
  const Vec3 rest = rock->GetTransform().Position();
  const Quat restTurn = rock->GetTransform().Rotation();
  ObjectShake& shake = *rock->GetComponent<ObjectShake>();
  shake.shake_intensity = 0.05f;
  float farthest = 0, steepest = 0;
  for (int i = 0; i < 600; ++i) {  // 12 s of drilling, a shake in every step
    shake.Shake();
    Frames(1);
    farthest = std::max(farthest, glm::distance(rock->GetTransform().Position(), rest));
    steepest = std::max(steepest, glm::degrees(glm::angle(rock->GetTransform().Rotation() *
                                                          glm::inverse(restTurn))));
  }
  EXPECT_GT(farthest, 0.0f) << "it shakes";
  EXPECT_LE(farthest, 0.05f + 1e-4f) << "within the shake of where it rests";
  EXPECT_LT(steepest, 5.0f);
  Frames(60);  // the shake dies down
  EXPECT_FALSE(shake.Shaking());
  EXPECT_NEAR(glm::distance(rock->GetTransform().Position(), rest), 0, 1e-5);
  EXPECT_NEAR(std::abs(glm::dot(rock->GetTransform().Rotation(), restTurn)), 1, 1e-5);
}

}  // namespace
}  // namespace gw::test
