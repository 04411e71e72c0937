// The goal arrow's steering: the goals of the task being played, the first one still open,
// each kind of done, and no goal behind the result screens.

#include "game/construction/TaskGoals.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Run.h"
#include "engine/core/World.h"
#include "engine/render/GoalMarker.h"
#include "engine/render/Renderer.h"
#include "engine/vehicle/VehicleController.h"
#include "game/GameTypes.h"
#include "game/app/PrefsKeys.h"
#include "game/app/SavedProgress.h"
#include "game/construction/GamePlayController.h"

namespace gw {
namespace {

// A live controller (six parked machines, one level root) and the arrow; the test picks the
// level and task the goals are read for.
struct Scene {
  // The members below are initialised in the order declared and build on those before them: the
  // run gives the world, and the world the staged objects. Moving one above what it uses would
  // read it before it exists.
  gw::Run run;
  World& world = run.GetWorld();
  GameObject& root = world.CreateStaged("GamePlayController");
  GamePlayController& controller = root.AddComponent<GamePlayController>();
  GameObject& complete = world.CreateStaged("GameCompleteScreen");
  GameObject& arrow = world.CreateStaged("GoalArrow");
  GoalMarker& marker = arrow.AddComponent<GoalMarker>();
  TaskGoals& goals = arrow.AddComponent<TaskGoals>();
  GameObject& site = world.CreateStaged("Site");
  GameObject& parked = world.CreateStaged("Vehicles");

  Scene() {
    RegisterAllTypes();
    SavedProgress().SetInt(keys::SelectedLevel, 0);
    controller.GCScreen = &complete;
    for (const char* name :
         {"RockBreaker", "Excavator", "RoadRoller", "Truck", "Blading", "Dumper"}) {
      GameObject& v = world.CreateStaged(name, &parked.GetTransform());
      v.AddComponent<VehicleController>();
      controller.Vehicles.emplace_back(&v);
    }
    GameObject& level = world.CreateStaged("Level0");
    level.SetActive(false);
    controller.Levels.emplace_back(&level);
    world.CreateStaged("Look", &arrow.GetTransform());
  }
  GameObject& Object(const std::string& name, GameObject* parent = nullptr) {
    return world.CreateStaged(name, parent ? &parent->GetTransform() : &site.GetTransform());
  }
  // Goals are kept in the order added, and the tests rely on that order: the arrow goes to the
  // first one still open.
  void Add(int level, int task, GameObject& target, TaskGoalDone done = TaskGoalDone::Hidden,
           GameObject* doneWhenShown = nullptr) {
    TaskGoal goal;
    goal.level = level;
    goal.task = task;
    goal.target = &target;
    goal.doneWhen = done;
    goal.doneWhenShown = doneWhenShown;
    goals.goals.push_back(goal);
  }
  // Hands the staged objects to the world and plays a frame before At sets the level and task, so
  // values the controller takes on in its first frame do not overwrite the ones under test.
  void Open(int level, int task) {
    world.AdoptAll({&root, &complete, &arrow, &site, &parked, controller.Levels[0].Get()});
    run.Frame();
    At(level, task);
  }
  // Writes the controller's fields directly, so a level number such as 7 works though there is one
  // level root; the frame lets the goals catch up.
  void At(int level, int task) {
    controller.LevelCheck = level;
    controller.task = task;
    run.Frame();
  }
  std::string Marked() {
    const GameObject* target = marker.Current();
    return target ? target->Name() : "none";
  }
};

TEST(TaskGoals, TheArrowMovesOnAsEachKindOfGoalIsDone) {
  Scene s;
  GameObject& rock = s.Object("Rock");
  GameObject& mine = s.Object("Mine");
  GameObject& hand = s.Object("Hand");
  GameObject& bigRock = s.Object("BigRock");
  GameObject& patch = s.Object("Patch");
  MeshRenderer& gravel = patch.AddComponent<MeshRenderer>();
  // Starts undrawn while its object stays active, since a Drawn goal is done by the renderer and
  // not by the object being hidden.
  gravel.SetEnabled(false);
  GameObject& sleeper = s.Object("Sleeper");
  GameObject& laid = s.Object("Rail", &sleeper);
  laid.SetActive(false);
  GameObject& zone = s.Object("Zone");
  s.Add(7, 1, rock);
  s.Add(7, 1, mine, TaskGoalDone::Picked);
  s.Add(7, 1, bigRock, TaskGoalDone::Loaded);
  s.Add(7, 1, patch, TaskGoalDone::Drawn);
  // With doneWhenShown given, the goal closes when the rail appears, though the sleeper itself is
  // never hidden.
  s.Add(7, 1, sleeper, TaskGoalDone::Hidden, &laid);
  s.Add(7, 1, zone);
  s.Open(7, 1);

  EXPECT_EQ(s.Marked(), "Rock");
  EXPECT_TRUE(s.world.FindPath("GoalArrow/Look")->ActiveSelf());
  rock.SetActive(false);  // crushed
  s.run.Frame();
  EXPECT_EQ(s.Marked(), "Mine");
  mine.GetTransform().SetParent(&hand.GetTransform(), true);  // picked up
  s.run.Frame();
  EXPECT_EQ(s.Marked(), "BigRock");
  mine.GetTransform().SetParent(&bigRock.GetTransform(), true);  // planted on the rock
  s.run.Frame();
  EXPECT_EQ(s.Marked(), "Patch");
  gravel.SetEnabled(true);  // the gravel is spread on it
  s.run.Frame();
  EXPECT_EQ(s.Marked(), "Sleeper");
  laid.SetActive(true);
  s.run.Frame();
  EXPECT_EQ(s.Marked(), "Zone");
  // A destroyed target must count as done too, not leave the arrow on an object that is gone.
  s.world.Destroy(zone);
  s.run.Frames(2);
  EXPECT_EQ(s.Marked(), "none");
  EXPECT_FALSE(s.world.FindPath("GoalArrow/Look")->ActiveSelf()) << "nothing left: hidden";
}

TEST(TaskGoals, OnlyTheTaskBeingPlayedIsMarkedAndNothingBehindTheCompleteScreen) {
  Scene s;
  GameObject& first = s.Object("FirstTaskGoal");
  GameObject& second = s.Object("SecondTaskGoal");
  GameObject& otherLevel = s.Object("OtherLevelGoal");
  s.Add(8, 0, first);
  // Same task number as the second goal and listed before it, so matching by task without the
  // level would mark this one.
  s.Add(9, 1, otherLevel);
  s.Add(8, 1, second);
  s.goals.goals.back().height = 4;
  s.Open(8, 0);
  EXPECT_EQ(s.Marked(), "FirstTaskGoal");
  s.At(8, 1);
  EXPECT_EQ(s.Marked(), "SecondTaskGoal") << "the first task's goal is still shown";
  EXPECT_FLOAT_EQ(s.marker.height, 4);
  s.At(8, 2);
  EXPECT_EQ(s.Marked(), "none");
  // Returns to a task with an open goal, so that the "none" after the complete screen shows cannot
  // come from a lack of goals.
  s.At(8, 1);
  s.complete.SetActive(true);
  s.run.Frame();
  EXPECT_EQ(s.Marked(), "none");
}

}  // namespace
}  // namespace gw
