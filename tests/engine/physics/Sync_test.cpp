// What the physics sync may skip: colliders that did not move and did not change. Triggers
// and static colliders that rest are left to sleep in the backend, yet what they meet must
// be reported exactly as when everything is tested every step.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"

namespace gw::test {
namespace {

struct Case {
  const char* name;
  // Runs after the zone (a static trigger at the origin) has rested for a while.
  std::function<void(gw::Run&, GameObject& zone)> act;
  // Lines the zone must then hear exactly once each.
  std::vector<std::string> expected;
};

TEST(PhysicsSync, RestingTriggersAndStaticsStillMeetWhatChanges) {
  const std::vector<Case> cases = {
      {"a static collider made inside it",
       [](gw::Run& run, GameObject&) {
         MakeBox(run, "Rock", {0.2f, 0, 0});
       },
       {"enter Rock"}},
      {"a static collider made and a ray cast before the step",
       [](gw::Run& run, GameObject&) {
         MakeBox(run, "Rock", {0.2f, 0, 0});
         Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20.0f);
         Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20.0f);
       },
       {"enter Rock"}},
      {"the trigger moved by game code onto a resting collider",
       [](gw::Run&, GameObject& zone) {
         zone.GetTransform().SetPosition({6, 0, 0});
       },
       {"enter Post", "exit Touching"}},
      {"the trigger's parent moved",
       [](gw::Run&, GameObject& zone) {
         zone.GetTransform().Parent()->SetLocalPosition({6, 0, 0});
       },
       {"enter Post", "exit Touching"}},
      {"a resting collider grown into it without moving",
       [](gw::Run& run, GameObject&) {
         run.GetWorld().Find("Post")->GetComponent<BoxCollider>()->SetSize({13, 1, 1});
       },
       {"enter Post"}},
      {"a resting collider's centre moved into it",
       [](gw::Run& run, GameObject&) {
         run.GetWorld().Find("Post")->GetComponent<BoxCollider>()->SetCenter({-6, 0, 0});
       },
       {"enter Post"}},
      {"a resting collider's layer made to ignore the trigger's",
       [](gw::Run& run, GameObject&) {
         Physics::IgnoreLayerCollision(0, 3, true);
         run.GetWorld().Find("Touching")->SetLayer(3);
       },
       {"exit Touching"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gw::Run run(OneStepPerFrame());
    GameObject& site = run.GetWorld().CreateGameObject("Site");
    GameObject& zone = MakeBox(run, "Zone", {0, 0, 0}, {2, 2, 2}, true, &site.GetTransform());
    ContactLog& log = zone.AddComponent<ContactLog>();
    MakeBox(run, "Post", {6, 0, 0});
    MakeBox(run, "Touching", {0, -1.2f, 0});
    run.Frames(10);
    ASSERT_EQ(log.Count("enter Touching"), 1);
    const int stays = log.Count("stay Touching");
    EXPECT_GE(stays, 8) << "a resting pair keeps reporting stays";
    log.lines.clear();
    c.act(run, zone);
    run.Frames(3);
    for (const std::string& line : c.expected) EXPECT_EQ(log.Count(line), 1) << line;
    EXPECT_EQ(log.Count("enter Touching"), 0) << "nothing it rests against enters again";
  }
}

// A query between steps skips the sync while nothing changed; it must still see every
// change made since the last one.
TEST(PhysicsSync, QueriesBetweenStepsSeeWhatChangedSinceTheLastSync) {
  gw::Run run(OneStepPerFrame());
  GameObject& post = MakeBox(run, "Post", {6, 0, 0});
  BoxCollider& box = *post.GetComponent<BoxCollider>();
  run.Frames(3);
  auto hitsPost = [] {
    RaycastHit hit;
    return Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 20.0f) && hit.collider->Name() == "Post";
  };
  EXPECT_FALSE(hitsPost());
  box.SetSize({13, 1, 1});
  EXPECT_TRUE(hitsPost()) << "grown by a setter";
  box.SetSize({1, 1, 1});
  EXPECT_FALSE(hitsPost()) << "shrunk again";
  box.SetCenter({-6, 0, 0});
  EXPECT_TRUE(hitsPost()) << "centre moved by a setter";
  box.SetCenter({0, 0, 0});
  EXPECT_FALSE(hitsPost());
  post.GetTransform().SetPosition({0, 0, 0});
  EXPECT_TRUE(hitsPost()) << "moved by its transform";
  box.SetIsTrigger(true);
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 20.0f, ~0, QueryTriggers::Ignore))
      << "turned into a trigger";
}

}  // namespace
}  // namespace gw::test
