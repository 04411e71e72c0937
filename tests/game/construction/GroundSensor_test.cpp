// Ground patches, sleepers and completion zones: what the truck, the dumper, the road roller and
// the excavator's hook do to them, and when a ground or rail task is done.

#include <gtest/gtest.h>

#include "SensorFixture.h"
#include "engine/render/Renderer.h"
#include "game/construction/CheckLevelCompletion.h"
#include "game/construction/CollectRail.h"
#include "game/construction/GroundActivator.h"
#include "game/machines/GroundCounter.h"

namespace gw::test {
namespace {

// Stands in for the vehicle's DragMouseConfig, which carries the ground counter.
class CountedVehicle : public Behaviour, public GroundCounter {
 public:
  // The check runs from Update, so what it reports needs a frame; the zone tests call Frames after
  // Enter before they read taskHandler.
  void Update() override { CheckGroundCount(); }
};

class GroundSensorTest : public SensorTest {
 protected:
  GroundSensorTest() : controller(AddController()) {}

  // A vehicle whose tagged collider is a child of the root that carries the counter.
  struct Vehicle {
    GameObject* root;
    GameObject* part;
    CountedVehicle* counter;
  };
  // The tag and the box go on the child while the counter sits on the root, so a count that rises
  // on contact with the part proves the lookup reaches the parent. With withCounter false, counter
  // is null and must not be read.
  Vehicle MakeVehicle(const std::string& tag, bool withCounter = true) {
    GameObject& root = Empty(tag + "Vehicle");
    root.GetTransform().SetPosition({0, 50, 0});
    CountedVehicle* counter = withCounter ? &root.AddComponent<CountedVehicle>() : nullptr;
    GameObject& part = Box(tag + "Part", tag, {0, 50, 0}, false, &root.GetTransform());
    return {&root, &part, counter};
  }
  // A ground patch showing no gravel yet (its mesh off).
  GroundActivator& Patch(int index) {
    // The name carries the index because tests fetch patches again with Find, so an index must not
    // be live twice in one test. trackIndex picks the matching entry in the rail and
    // leveled-ground lists: patch 2 goes with entry 2.
    GameObject& go =
        Box("Patch" + std::to_string(index), "Untagged", {10.0f * index, -50, 0}, true);
    go.AddComponent<MeshRenderer>().SetEnabled(false);
    GroundActivator& patch = go.AddComponent<GroundActivator>();
    patch.trackIndex = index;
    return patch;
  }
  static bool MeshShown(Component& patch) { return patch.GetComponent<Renderer>()->Enabled(); }
  CheckLevelCompletion& Zone() {
    return Box("Zone", "Untagged", {0, -80, 0}, true).AddComponent<CheckLevelCompletion>();
  }
  // A run of hidden objects (laid rails, piles, leveled ground), as a level list.
  std::vector<Ref<GameObject>> Hidden(const std::string& name, int count, bool active = false) {
    std::vector<Ref<GameObject>> list;
    for (int i = 0; i < count; ++i)
      list.push_back(Empty(name + std::to_string(i), nullptr, active));
    return list;
  }

  StubController& controller;
};

TEST_F(GroundSensorTest, TheTruckCountsAPatchThatShowsItsGravelOneAndAHalfSecondsLater) {
  Vehicle truck = MakeVehicle("Truck");
  GroundActivator& patch = Patch(0);
  Enter(patch.GetGameObject(), *truck.part);
  EXPECT_TRUE(patch.activated);
  EXPECT_EQ(truck.counter->groundCount, 1);
  // 1.4 s and then 0.2 s more, 1.6 s in all, straddle the delay of 1.5 s; the flag and the count
  // above change at once.
  Play(1.4);
  EXPECT_FALSE(MeshShown(patch));
  Play(0.2);
  EXPECT_TRUE(MeshShown(patch));
}

TEST_F(GroundSensorTest, OnlyExactlySixPatchesFinishAGroundTaskAtTheZone) {
  struct Row {
    const char* tag;
    int patches;
    bool finishes;
  };
  // Seven patches failing beside six passing shows that the count is compared for equality, not as
  // a minimum; five covers the short side.
  for (Row row : {Row{"Dumper", 5, false}, Row{"Dumper", 6, true}, Row{"Truck", 7, false},
                  Row{"RoadRoller", 6, true}, Row{"Truck", 6, true}}) {
    SCOPED_TRACE(std::string(row.tag) + " " + std::to_string(row.patches));
    Vehicle v = MakeVehicle(row.tag);
    for (int i = 0; i < row.patches; ++i) Enter(Patch(i).GetGameObject(), *v.part);
    CheckLevelCompletion& zone = Zone();
    // The controller outlives the rows and its total keeps growing, so each row compares a
    // difference: after the second row the total is 1, and the seven-patch row must leave it
    // there.
    int before = controller.taskHandler;
    Enter(zone.GetGameObject(), *v.part);
    Frames(3);
    EXPECT_EQ(controller.taskHandler - before, row.finishes ? 1 : 0);
    EXPECT_TRUE(Logged().Count(std::string("check task completion on vehicle tag") + row.tag) > 0);
    // The next row makes objects with the same names, and Find must not return a leftover from
    // this row.
    W().DestroyImmediate(*v.root);
    W().DestroyImmediate(zone.GetGameObject());
    for (int i = 0; i < row.patches; ++i)
      W().DestroyImmediate(*W().Find("Patch" + std::to_string(i)));
  }
}

TEST_F(GroundSensorTest, ADumperThatCameTooEarlyFinishesWhenItReturnsAfterTheSixthPatch) {
  Vehicle dumper = MakeVehicle("Dumper");
  for (int i = 0; i < 5; ++i) Enter(Patch(i).GetGameObject(), *dumper.part);
  CheckLevelCompletion& zone = Zone();
  Enter(zone.GetGameObject(), *dumper.part);
  Frames(3);
  EXPECT_EQ(Logged().Count("check task completion 5"), 1);
  EXPECT_EQ(controller.taskHandler, 0);
  Exit(zone.GetGameObject(), *dumper.part);
  Enter(Patch(5).GetGameObject(), *dumper.part);
  EXPECT_EQ(Logged().Count("dumper"), 6);
  Enter(zone.GetGameObject(), *dumper.part);
  Frames(3);
  EXPECT_EQ(Logged().Count("ground count: 6"), 1);
  EXPECT_EQ(controller.taskHandler, 1) << "reported once";
}

TEST_F(GroundSensorTest, TheZoneIgnoresVehiclesAndHooksWithoutTheirCounters) {
  Vehicle bare = MakeVehicle("Dumper", false);
  GameObject& hook = Box("Hook", "Hook", {0, 60, 0});
  for (int i = 0; i < 6; ++i) {
    Enter(Patch(i).GetGameObject(), *bare.part);
    Enter(*W().Find("Patch" + std::to_string(i)), hook);
  }
  CheckLevelCompletion& zone = Zone();
  Enter(zone.GetGameObject(), *bare.part);
  Enter(zone.GetGameObject(), hook);
  Frames(3);
  EXPECT_EQ(controller.taskHandler, 0);
  // The zone did see the hook, so the zero above comes from the absent counter and not from a
  // contact that never arrived.
  EXPECT_EQ(Logged().Count("check task completion on vehicle tagHook"), 1);
}

TEST_F(GroundSensorTest, TheDumperBedTipsOnceSpreadsAPilePerPatchAndLowersWhenEmpty) {
  GameObject& bed = Box("Bed", "DumperBack", {0, 70, 0});
  GameObject& tipped = Empty("Tipped");
  // Euler angles read back in the range 0 to 360, so -45 is compared as 315 below and -10 as 350.
  tipped.GetTransform().SetEulerAngles({-45, 0, 0});
  GameObject& lowered = Empty("Lowered");
  GameObject& dust = Empty("Dust", nullptr, false);
  std::vector<Ref<GameObject>> piles = Hidden("Pile", 6, true);
  std::vector<GroundActivator*> patches;
  for (int i = 0; i < 6; ++i) {
    GroundActivator& p = Patch(i);
    p.dumperBackRotation = tipped;
    p.dumperBackLowerRotation = lowered;
    // The six patches refer to the same piles. Patch 0 takes pile 0 and patch 5 takes pile 5, and
    // the bed may lower only when none of the shared six is left.
    p.dumperGravelPatches = piles;
    p.particleForGravel = dust;
    patches.push_back(&p);
  }
  Enter(patches[0]->GetGameObject(), bed);
  EXPECT_EQ(Logged().Count("dumper back"), 1);
  EXPECT_NEAR(bed.GetTransform().EulerAngles().x, 315, 1e-3);
  EXPECT_TRUE(dust.ActiveSelf());
  Play(1.1);
  EXPECT_FALSE(piles[0]->ActiveSelf());
  EXPECT_TRUE(MeshShown(*patches[0]));

  // A probe angle that differs from both targets: had the second Enter tipped the bed again, x
  // would read 315 instead of 350.
  bed.GetTransform().SetEulerAngles({-10, 0, 0});
  Exit(patches[0]->GetGameObject(), bed);
  Enter(patches[0]->GetGameObject(), bed);
  EXPECT_NEAR(bed.GetTransform().EulerAngles().x, 350, 1e-3) << "each patch tips the bed once";

  // The once-only rule is kept per patch, so these fresh patches tip the bed from 350 back to 315.
  // After patch 4 five piles are gone and one remains.
  for (int i = 1; i < 5; ++i) Enter(patches[i]->GetGameObject(), bed);
  Play(1.1);
  EXPECT_NEAR(bed.GetTransform().EulerAngles().x, 315, 1e-3) << "still tipped: one pile left";
  EXPECT_TRUE(dust.ActiveSelf());
  Enter(patches[5]->GetGameObject(), bed);
  Play(1.1);
  EXPECT_FALSE(piles[5]->ActiveSelf());
  // A quaternion and its negation describe the same rotation, so the absolute dot product is
  // compared with 1.
  EXPECT_NEAR(std::abs(glm::dot(bed.GetTransform().Rotation(), lowered.GetTransform().Rotation())),
              1, 1e-5)
      << "lowered once empty";
  EXPECT_FALSE(dust.ActiveSelf());
}

TEST_F(GroundSensorTest, TheRollerLevelsThePatchItCrosses) {
  Vehicle roller = MakeVehicle("RoadRoller");
  GroundActivator& patch = Patch(2);
  // Patch switches the mesh off, so it is turned on here; otherwise the later check that the
  // roller hides it would pass with no work done.
  patch.GetComponent<Renderer>()->SetEnabled(true);
  patch.LeveledGroundPatches = Hidden("Leveled", 4);
  Enter(patch.GetGameObject(), *roller.part);
  EXPECT_TRUE(patch.LeveledGroundPatches[2]->ActiveSelf());
  EXPECT_FALSE(patch.LeveledGroundPatches[1]->ActiveSelf());
  EXPECT_FALSE(MeshShown(patch));
  EXPECT_EQ(roller.counter->groundCount, 1);
}

class HookTest : public GroundSensorTest {
 protected:
  HookTest() {
    hook = &Box("Hook", "Hook", {0, 60, 0}, true);
    collector = &hook->AddComponent<CollectRail>();
    // Each list holds six inactive objects and a sleeper's index selects the one to show, so
    // Sleeper takes 0 to 5.
    collector->tracks = Hidden("Track", 6);
    collector->patches = Hidden("LaidPatch", 6);
  }
  // A sleeper waiting for rail i (and its patch when asked).
  GroundActivator& Sleeper(int i, bool withPatch = false) {
    GroundActivator& s = Patch(i);
    // A sleeper with railTrack unset does not take a rail on contact, which the ActiveTrack test
    // relies on by using a bare Patch.
    s.railTrack = collector->tracks[i];
    if (withPatch) {
      s.railPatch = collector->patches[i];
      s.woodPatch = Empty("Wood" + std::to_string(i), nullptr, false);
    }
    return s;
  }
  // x also goes into the name, cut to a whole number, so a Rail at 5 becomes Rail5. The returned
  // Ref turns false once the piece is destroyed, which is how the tests see it go.
  Ref<GameObject> PickUp(const std::string& tag, float x) {
    GameObject& piece = Box(tag + std::to_string(static_cast<int>(x)), tag, {x, 90, 0});
    piece.AddComponent<Rigidbody>().useGravity = false;
    Enter(*hook, piece);
    return piece;
  }

  GameObject* hook = nullptr;
  CollectRail* collector = nullptr;
};

TEST_F(HookTest, TheHookCarriesOneRailAtATimeAndLaysItOnAnEmptySleeper) {
  Ref<GameObject> rail = PickUp("Rail", 0);
  Ref<GameObject> second = PickUp("Rail", 5);
  EXPECT_EQ(collector->rail, rail.Get()) << "a second rail on a loaded hook is ignored";
  EXPECT_EQ(second->GetTransform().Parent(), nullptr);
  EXPECT_EQ(rail->GetTransform().Parent(), &hook->GetTransform());

  GroundActivator& sleeper = Sleeper(3);
  Enter(sleeper.GetGameObject(), *hook);
  EXPECT_TRUE(sleeper.railTrackActvated);
  EXPECT_EQ(sleeper.excavatorHook.Get(), collector);
  EXPECT_EQ(collector->railCount, 1);
  EXPECT_TRUE(collector->tracks[3]->ActiveSelf());
  EXPECT_FALSE(rail->ActiveSelf());
  // No time has passed, so the laid rail is hidden but not yet destroyed; this touch falls in that
  // gap.
  Enter(Sleeper(4).GetGameObject(), *hook);
  EXPECT_EQ(collector->railCount, 1) << "the laid rail is not laid twice";
  Play(0.15);
  EXPECT_FALSE(rail);

  Enter(Sleeper(0).GetGameObject(), *hook);
  Exit(sleeper.GetGameObject(), *hook);
  Enter(sleeper.GetGameObject(), *hook);
  EXPECT_EQ(collector->railCount, 1) << "an empty hook lays nothing";
  Ref<GameObject> third = PickUp("Rail", 9);
  EXPECT_EQ(collector->rail, third.Get());
}

TEST_F(HookTest, APatchIsHeldStillAndLaidWithItsWood) {
  Ref<GameObject> patch = PickUp("RailPatch", 0);
  EXPECT_TRUE(patch->GetComponent<Rigidbody>()->isKinematic);
  EXPECT_EQ(collector->patch, patch.Get());
  GroundActivator& sleeper = Sleeper(1, true);
  Enter(sleeper.GetGameObject(), *hook);
  EXPECT_EQ(collector->railPatchCount, 1);
  EXPECT_TRUE(collector->patches[1]->ActiveSelf());
  EXPECT_TRUE(sleeper.woodPatch->ActiveSelf());
  EXPECT_EQ(collector->railCount, 0);
  Play(0.15);
  EXPECT_FALSE(patch);
}

TEST_F(HookTest, SixLaidRailsFinishAtTheZoneAndSixPatchesToo) {
  for (int i = 0; i < 6; ++i) {
    PickUp("Rail", 10.0f * i);
    Enter(Sleeper(i, true).GetGameObject(), *hook);
    Play(0.15);
    PickUp("RailPatch", 10.0f * i + 3);
    GameObject& sleeper = *W().Find("Patch" + std::to_string(i));
    Exit(sleeper, *hook);
    Enter(sleeper, *hook);
    Play(0.15);
    if (i == 4) {
      // At i = 4 five rails and five patches are laid, so neither count has reached six.
      Enter(Zone().GetGameObject(), *hook);
      Frames(2);
      EXPECT_EQ(controller.taskHandler, 0) << "five rails are not the task";
    }
  }
  EXPECT_EQ(collector->railCount, 6);
  EXPECT_EQ(collector->railPatchCount, 6);
  // A second zone is made, so the hook arrives fresh without having to leave the first.
  Enter(Zone().GetGameObject(), *hook);
  Frames(3);
  EXPECT_EQ(controller.taskHandler, 2) << "rails and patches, each reported once";
}

TEST_F(HookTest, ActiveTrackLaysTheCarriedRailOnTheLastSleeperTouched) {
  Ref<GameObject> rail = PickUp("Rail", 0);
  GroundActivator& sleeper = Patch(2);  // no rail of its own to wait for
  Enter(sleeper.GetGameObject(), *hook);
  EXPECT_EQ(collector->railCount, 0);
  // The method is called by name, and ASSERT stops the test if that fails, since the checks below
  // depend on it. The Enter above made this the last sleeper touched, and its index 2 selects
  // tracks[2].
  ASSERT_TRUE(CallMethod(sleeper, "ActiveTrack"));
  EXPECT_TRUE(collector->tracks[2]->ActiveSelf());
  EXPECT_FALSE(rail->ActiveSelf());
  Play(0.15);
  EXPECT_FALSE(rail);
}

}  // namespace
}  // namespace gw::test
