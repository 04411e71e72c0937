// The level pieces every mode shares: the level screens on each mode's row of keys, the level
// start from records, the objective panel, the run's single instance and the black-out.

#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/core/Run.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Graphic.h"
#include "engine/vehicle/VehicleController.h"
#include "game/GameTypes.h"
#include "game/app/BlackOut.h"
#include "game/app/GameplayScreensHandler.h"
#include "game/app/LevelStart.h"
#include "game/app/ObjectivePanel.h"
#include "game/app/SavedProgress.h"
#include "game/app/SingleInstance.h"

namespace gw::test {
namespace {

// Each mode's row unlocks and reopens its own levels, and leaves the others' keys alone.
TEST(LevelScreens, EachModesRowKeepsItsOwnProgressAndScene) {
  // selected is an index from 0, while unlocked and total are counts, so the newest open level is
  // unlocked - 1. With 2 and 3 the newest level was completed and the count becomes 4; with 1 and
  // 4 an older one was replayed and the count stays.
  struct Case {
    const LevelRow& row;
    int selected, unlocked, total;
    int unlockedAfter;  // once the complete screen is shown
  };
  for (const Case& c : {
           Case{rows::Construction, 2, 3, 10, 4}, Case{rows::ExcavatorLessons, 4, 5, 10, 6},
           Case{rows::TruckLessons, 4, 5, 5, 5},  // the last lesson unlocks nothing
           Case{rows::TruckLessons, 1, 4, 5, 4},  // nor does an older one
       }) {
    SCOPED_TRACE(c.row.selectedKey);
    gw::Run run;
    RegisterAllTypes();
    Prefs& store = SavedProgress(run);
    store.SetInt(c.row.selectedKey, c.selected);
    store.SetInt(c.row.unlockedKey, c.unlocked);
    store.SetInt(c.row.totalKey, c.total);
    GameObject& complete = run.GetWorld().CreateGameObject("GameCompleteScreen");
    complete.SetActive(false);
    LevelScreens::ShowComplete(run, c.row, &complete, false);
    EXPECT_TRUE(complete.ActiveSelf());
    EXPECT_EQ(store.GetInt(c.row.unlockedKey), c.unlockedAfter);
    LevelScreens::Next(run, c.row, false);
    // Next stops at the last level: with 4 selected of 5 it gives min(5, 4) = 4, so the same
    // lesson opens again.
    EXPECT_EQ(store.GetInt(c.row.selectedKey), std::min(c.selected + 1, c.total - 1));
    EXPECT_EQ(store.GetString(keys::ZUNTSceneToLoadName), c.row.scene);
    // The construction row keeps its own progress under these two keys, so only the other rows can
    // be checked for leaving them unset.
    if (&c.row != &rows::Construction) {
      EXPECT_FALSE(store.HasKey(keys::UnlockedLevelsCount)) << "the list's progress is its own";
      EXPECT_FALSE(store.HasKey(keys::SelectedLevel));
    }
  }
}

// KeepRecord takes a pointer to the member that holds the piece, so it works with a record type it
// does not know, such as this one.
struct Record {
  Ref<GameObject> levelObject;
  Ref<GameObject> playerPos;
};

TEST(LevelStart, KeepsTheStoredRecordsPieceAndDropsTheOthersAsAsked) {
  // index may lie outside the three records. 7 matches none, so all three pieces are treated as
  // the others and the result is null.
  struct Case {
    LevelStart::Others others;
    int index;
    bool othersAlive, othersShown;
  };
  for (const Case& c : {
           Case{LevelStart::Others::Destroy, 1, false, false},
           Case{LevelStart::Others::Hide, 1, true, false},
           Case{LevelStart::Others::Leave, 1, true, true},
           Case{LevelStart::Others::Hide, 7, true, false},  // no such record: none is kept
       }) {
    SCOPED_TRACE(static_cast<int>(c.others));
    gw::Run run;
    World& world = run.GetWorld();
    std::vector<Record> records(3);
    for (int i = 0; i < 3; ++i)
      records[static_cast<size_t>(i)].levelObject =
          &world.CreateGameObject("Level" + std::to_string(i));
    // The result points into records, so it is valid only while the vector is neither resized nor
    // destroyed.
    const Record* kept = LevelStart::KeepRecord(records, &Record::levelObject, c.index, c.others);
    run.Frame();  // destroys land at the end of the frame
    EXPECT_EQ(kept, c.index < 3 ? &records[static_cast<size_t>(c.index)] : nullptr);
    for (int i = 0; i < 3; ++i) {
      GameObject* piece = records[static_cast<size_t>(i)].levelObject.Get();
      if (i == c.index) {
        ASSERT_TRUE(piece);
        EXPECT_TRUE(piece->ActiveSelf());
        continue;
      }
      EXPECT_EQ(piece != nullptr, c.othersAlive) << i;
      if (piece) {
        EXPECT_EQ(piece->ActiveSelf(), c.othersShown) << i;
      }
    }
  }
}

TEST(LevelStart, PutsTheVehicleAtRestOnItsStartPoseAndStartsItsEngine) {
  gw::Run run;
  SavedProgress(run).SetInt(keys::SelectedExcTrainingLevel, 2);
  EXPECT_EQ(LevelStart::SelectedIndex(run, rows::ExcavatorLessons), 2);
  EXPECT_EQ(LevelStart::SelectedIndex(run, rows::TruckLessons), 0) << "absent reads 0";

  World& world = run.GetWorld();
  GameObject& start = world.CreateGameObject("PlayerPos");
  start.GetTransform().SetPositionAndRotation({4, 1, -6}, AngleAxis(90, {0, 1, 0}));
  GameObject& vehicle = world.CreateGameObject("Excavator");
  // Inactive, moving and with its engine off: the vehicle starts in the opposite of each state
  // checked below, so a step that did nothing would show.
  vehicle.SetActive(false);
  auto& body = vehicle.AddComponent<Rigidbody>();
  auto& controller = vehicle.AddComponent<VehicleController>();
  controller.engineRunning = false;
  body.velocity = {3, 0, 0};
  LevelStart::PlaceAtStart(vehicle, &start.GetTransform());
  EXPECT_TRUE(vehicle.ActiveSelf());
  EXPECT_EQ(vehicle.GetTransform().Position(), Vec3(4, 1, -6));
  // Compares the angle between the rotations and not their components, since a quaternion and its
  // negation describe the same rotation.
  EXPECT_LT(Angle(vehicle.GetTransform().Rotation(), start.GetTransform().Rotation()), 0.01f);
  EXPECT_EQ(body.velocity, Vec3(0, 0, 0));
  LevelStart::ToggleEngine(vehicle);
  EXPECT_TRUE(controller.engineRunning);
}

// A lesson controller's panel, as the lesson and task-level controllers forward to it.
class PanelOwner : public Behaviour {
 public:
  Ref<GameObject> ObjectiveScreen;
  Ref<Text> ObjectiveText;
  void showObjective(std::string text) {
    // The owner is handed over so that the later hide can be called on it through its registered
    // hideObjective.
    ObjectivePanel::Show(*this, ObjectiveScreen.Get(), ObjectiveText.Get(), text);
  }
  void hideObjective() { ObjectivePanel::Hide(GetRun(), ObjectiveScreen.Get()); }
  void showInfo() { ObjectivePanel::Info(*this, ObjectiveScreen.Get()); }
};

void RegisterPanelOwner() {
  // A static local is initialised once per process, so each test can call this without registering
  // the class again.
  static const bool registered = [] {
    Registry::Global()
        .Class<PanelOwner>("LevelPiecesPanelOwner")
        .Method("hideObjective", &PanelOwner::hideObjective);
    return true;
  }();
  (void)registered;
}

struct Panel {
  gw::Run run;
  // Members are initialised in the order they are declared, so the comma expression registers the
  // class after the run exists and before the owner component is added below. Moving this line
  // down would break that order.
  bool registered = (RegisterPanelOwner(), true);
  GameObject& screen = run.GetWorld().CreateGameObject("ObjectiveScreen");
  Text& text = screen.AddComponent<Text>();
  PanelOwner& owner = run.GetWorld().CreateGameObject("Controller").AddComponent<PanelOwner>();
  Panel() {
    owner.ObjectiveScreen = &screen;
    owner.ObjectiveText = &text;
    // Starts hidden, so Shown() turns true only through a call under test.
    screen.SetActive(false);
  }
  bool Shown() const { return screen.ActiveSelf(); }
};

TEST(ObjectivePanel, ShowsForTenSecondsAndEarlierHidesStillCount) {
  Panel p;
  p.owner.showObjective("Dig the gravel");
  EXPECT_TRUE(p.Shown());
  EXPECT_EQ(p.text.text, "Dig the gravel");
  p.run.PlayFor(5);
  p.owner.showObjective("Drop it at the arrow");
  EXPECT_EQ(p.text.text, "Drop it at the arrow");
  // This is 10.1 s after the first call, whose hide falls at 10 s. The second call's own hide
  // would come only at 15 s.
  p.run.PlayFor(5.1);
  EXPECT_FALSE(p.Shown()) << "the first call's hide closes the second text after 5 s";
  // Every hide restores the time scale a screen may have lowered.
  p.run.GetTime().timeScale = 0.01f;
  // The panel is already hidden here, and the time scale is restored all the same.
  p.owner.hideObjective();
  EXPECT_EQ(p.run.GetTime().timeScale, 1.0f);
}

TEST(ObjectivePanel, TheInfoButtonBringsTheLastTextBackForThreeSeconds) {
  Panel p;
  p.owner.showObjective("Park between the markers");
  p.owner.showInfo();  // shown already: nothing changes, no earlier hide
  // 9.9 s is far beyond the three seconds of an info showing, so a panel still open proves that
  // showInfo scheduled no hide of its own.
  p.run.PlayFor(9.9);
  EXPECT_TRUE(p.Shown());
  p.run.PlayFor(0.2);
  EXPECT_FALSE(p.Shown());
  p.owner.showInfo();
  EXPECT_TRUE(p.Shown());
  EXPECT_EQ(p.text.text, "Park between the markers");
  p.run.PlayFor(2.9);
  EXPECT_TRUE(p.Shown());
  // 2.9 + 0.2 = 3.1 s, just past the three seconds counted from the second showInfo.
  p.run.PlayFor(0.2);
  EXPECT_FALSE(p.Shown());
}

TEST(SingleInstance, IsTheRunsLiveOneAndEmptiesWithIt) {
  RegisterPanelOwner();
  gw::Run first;
  GameObject& go = first.GetWorld().CreateGameObject("Controller");
  PanelOwner& live = go.AddComponent<PanelOwner>();
  SingleInstance<PanelOwner>::Set(first, live);
  EXPECT_EQ(SingleInstance<PanelOwner>::Current(), &live);
  {
    gw::Run second;
    // Current follows the run created last, so the instance set in the first run is not seen while
    // this one exists.
    EXPECT_EQ(SingleInstance<PanelOwner>::Current(), nullptr) << "a new run starts without";
  }
  // Removes the object at once, without waiting for the end of a frame. Of then asks the first run
  // by name, so the answer does not depend on which run is current.
  first.GetWorld().DestroyImmediate(go);
  EXPECT_EQ(SingleInstance<PanelOwner>::Of(first), nullptr);
}

TEST(BlackOut, TheOverlayHidesItselfWhenItsAnimationHasPlayed) {
  gw::Run run;
  // The clip's event gives its method as the text HideBO, so the types must be registered for the
  // animation to find it.
  RegisterAllTypes();
  GameObject& overlay = run.GetWorld().CreateGameObject("BlackOut");
  overlay.AddComponent<BlackOut>();
  Animation& anim = overlay.AddComponent<Animation>();
  AnimationClip fade;
  fade.name = "Fade";
  fade.length = 1.0f;
  // The event sits at the clip's very end, 1.0 of 1.0 s, so the overlay covers the whole fade
  // before it hides.
  fade.events.push_back({1.0f, "HideBO", 0, 0, ""});
  anim.AddClip(fade);
  anim.clip = "Fade";
  overlay.SetActive(false);
  // The second pass checks that showing the overlay again plays the clip from its start: it must
  // still be visible after another 0.9 s.
  for (int shown = 0; shown < 2; ++shown) {
    overlay.SetActive(true);
    run.PlayFor(0.9);
    EXPECT_TRUE(overlay.ActiveSelf());
    run.PlayFor(0.2);
    EXPECT_FALSE(overlay.ActiveSelf()) << "showing " << shown;
  }
}

// Shown as a level ends, behind its complete screen at 0.01: the blink still ends after its
// length of real time, not a hundred times that.
TEST(BlackOut, ABlinkBehindASlowedGameEndsInItsLengthOfRealTime) {
  gw::Run run;
  RegisterAllTypes();
  GameObject& overlay = run.GetWorld().CreateGameObject("BlackOut");
  // Switched off before its components are added, so the blink cannot begin until the overlay is
  // shown at the lowered time scale.
  overlay.SetActive(false);
  overlay.AddComponent<BlackOut>();
  Animation& anim = overlay.AddComponent<Animation>();
  AnimationClip blink;
  blink.name = "Blink";
  blink.length = 0.4f;
  blink.events.push_back({0.4f, "HideBO", 0, 0, ""});
  anim.AddClip(blink);
  anim.clip = "Blink";
  run.GetTime().timeScale = 0.01f;
  overlay.SetActive(true);
  // At a scale of 0.01 the 0.5 s played in total are only 0.005 s of game time. The event at 0.4 s
  // is therefore reached only if the clip runs on real time.
  run.PlayFor(0.3);
  EXPECT_TRUE(overlay.ActiveSelf());
  run.PlayFor(0.2);
  EXPECT_FALSE(overlay.ActiveSelf());
}

}  // namespace
}  // namespace gw::test
