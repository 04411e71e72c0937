// Guidance texts: the typewriter, the rotating hints, the tutorial steps, the fading panel
// and the app dialog watchers, stepped on the virtual clock.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Run.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/ads/AdInitializerState.h"
#include "game/app/ASyncSceneLoader.h"
#include "game/app/SavedProgress.h"
#include "game/profile/FadeInOutAdvanced.h"
#include "game/profile/RandomHelp.h"
#include "game/profile/TextAppearence.h"
#include "game/profile/TutorialManager.h"
#include "game/profile/TutorialStepCheck.h"
#include "game/profile/UpdateDialogueShowTest.h"

namespace gw {
namespace {

// Steps the guidance scripts frame by frame on a virtual clock, so that delays and fades can be
// checked at exact moments. A test builds its objects in a fresh world, runs frames up to just
// before and just after a due time, and reads the text, alpha or active state. Helpers build the
// hint displays and whole tutorials. Tutorials also go through the saved store, where a flag per
// tutorial name decides whether it runs at all, so the name must be set before the first frame.
class Guidance : public ::testing::Test {
 protected:
  GameObject& Make(const std::string& name) { return world.CreateGameObject(name); }

  gw::Run run;
  World& world = run.GetWorld();
};

TEST_F(Guidance, TheTypewriterTypesTheWholeTextOneCharacterAtATime) {
  GameObject& label = Make("Objective");
  auto& text = label.AddComponent<Text>();
  auto& typist = label.AddComponent<TextAppearence>();
  typist.delay = 0.1f;
  typist.fullText = "Dig é!";  // a two-byte letter is one character
  std::vector<std::string> shown;
  // 90 frames are 1.5 s, ample for six characters at 0.1 s each. Only changes are recorded, so a
  // letter cut in half between its two bytes would appear as an extra entry.
  for (int i = 0; i < 90; ++i) {
    run.Frame();
    if (shown.empty() || shown.back() != text.text) shown.push_back(text.text);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"D", "Di", "Dig", "Dig ", "Dig é", "Dig é!"}));
}

TEST_F(Guidance, AnEmptyObjectiveEndsTheTypewriterAtOnce) {
  auto& text = Make("Objective").AddComponent<Text>();
  text.text = "left alone";
  // fullText is left empty, so the typewriter must end without clearing what the label already
  // shows.
  text.GetGameObject().AddComponent<TextAppearence>();
  for (int i = 0; i < 10; ++i) run.Frame();
  EXPECT_EQ(text.text, "left alone");
}

// A hint display with `texts`, its fade group and its fade.
RandomHelp& Hints(World& world, std::vector<std::string> texts, bool dontAnimateSingle = true) {
  GameObject& go = world.CreateGameObject("Hint");
  go.AddComponent<Text>();
  go.AddComponent<CanvasGroup>();
  go.AddComponent<HDK_UIFade>();
  auto& help = go.AddComponent<RandomHelp>();
  help.texts = std::move(texts);
  // In seconds. The frame counts in the tests below rest on this value at 60 frames a second.
  help.DelayPerText = 2;
  help.DontAnimateIfSingleObject = dontAnimateSingle;
  return help;
}

TEST_F(Guidance, ThreeHintsComeOncePerCycleAndNeverTwiceInARowAcrossCycles) {
  RandomHelp& help = Hints(world, {"a", "b", "c"});
  std::vector<int> order;
  // 60 frames times 2 s times 30 changes, plus 1.5 s for the last fade, which is too short for
  // another change. With the first hint that makes 31 entries.
  for (int i = 0; i < 60 * 2 * 30 + 90; ++i) {  // 30 changes
    run.Frame();
    if (order.empty() || order.back() != help.HelpIndex()) order.push_back(help.HelpIndex());
  }
  ASSERT_GE(order.size(), 30u);
  // Takes the entries in threes from the start, and each group must hold three different hints.
  // The 31st entry begins an unfinished cycle and is left out.
  for (size_t cycle = 0; cycle + 3 <= order.size(); cycle += 3) {
    std::set<int> seen(order.begin() + cycle, order.begin() + cycle + 3);
    EXPECT_EQ(seen.size(), 3u) << "cycle starting at change " << cycle;
  }
  // The loop above only records changes; a repeat would have shortened the list.
  EXPECT_EQ(order.size(), 31u);
}

TEST_F(Guidance, OneHintOrNoneNeverHangs) {
  RandomHelp& still = Hints(world, {"only"});
  RandomHelp& fading = Hints(world, {"only"}, false);
  RandomHelp& empty = Hints(world, {}, false);
  // Seven seconds cover three delays of 2 s, so a script that searched forever for a different
  // hint would hang here.
  for (int i = 0; i < 60 * 7; ++i) run.Frame();
  auto shown = [](RandomHelp& h) { return h.GetComponent<Text>()->text; };
  EXPECT_EQ(shown(still), "only");
  EXPECT_FALSE(still.IsInvoking("ChangeText")) << "a single text is never faded";
  EXPECT_EQ(shown(fading), "only");
  EXPECT_TRUE(fading.IsInvoking("ChangeText")) << "it fades out and back in with the same text";
  EXPECT_EQ(shown(empty), "");
  // -1 means that no hint was ever chosen.
  EXPECT_EQ(empty.HelpIndex(), -1);
}

// Builds a tutorial whose steps each have a hint and an object to switch on when completed. It
// holds plain pointers and destroys nothing, so the objects stay in the world after the struct
// goes out of scope.
struct Tutorial {
  explicit Tutorial(World& world, int steps = 3) {
    GameObject& root = world.CreateGameObject("Tutorial");
    ui = &world.CreateGameObject("TutorialUI");
    manager = &root.AddComponent<TutorialManager>();
    manager->TutorialUIParent = ui;
    manager->TutorialName = "Test";
    for (int i = 0; i < steps; ++i) {
      TutorialHelp step;
      // Hints hang under the user interface and go with it. The completion objects stand on their
      // own, so Done can still be read after the interface is destroyed.
      step.HelpGO = &world.CreateGameObject("Help" + std::to_string(i), &ui->GetTransform());
      step.GoOnCompletion = &world.CreateGameObject("Done" + std::to_string(i));
      // Completion objects start hidden, while hints start active and are hidden by the manager
      // until their delay is over.
      step.GoOnCompletion->SetActive(false);
      step.Delay = 1;
      manager->Tutorial.push_back(step);
    }
  }
  bool Hint(int i) const { return manager->Tutorial[i].HelpGO->ActiveSelf(); }
  bool Done(int i) const { return manager->Tutorial[i].GoOnCompletion->ActiveSelf(); }
  int Current() const { return manager->CurrentHelpToShowShownIndex; }

  GameObject* ui;
  TutorialManager* manager;
};

TEST_F(Guidance, AStepDoneAheadOfItsTurnCompletesWhenItComesAndTheLastOneEndsTheTutorial) {
  Tutorial t(world, 4);
  run.Frame();
  EXPECT_FALSE(t.Hint(0));
  run.PlayFor(1.1f);
  EXPECT_TRUE(t.Hint(0));
  t.manager->TutorialHelpDidCompleted(1);  // ahead of its turn: the current step stays
  EXPECT_TRUE(t.Hint(0));
  EXPECT_FALSE(t.Done(1));
  EXPECT_EQ(t.Current(), 0);
  // Finishing step 0 also finishes step 1, which was reported earlier, so the current step jumps
  // from 0 to 2.
  t.manager->TutorialHelpDidCompleted(0);
  EXPECT_FALSE(t.Hint(0));
  EXPECT_TRUE(t.Done(0));
  EXPECT_TRUE(t.Done(1)) << "already done: it completes as its turn comes";
  EXPECT_EQ(t.Current(), 2);
  // The delay of step 2 counts from the moment it became current, so it takes a further second
  // before its hint shows.
  run.PlayFor(1.1f);
  EXPECT_FALSE(t.Hint(1));
  EXPECT_TRUE(t.Hint(2));
  t.manager->TutorialHelpDidCompleted(0);  // a step behind: nothing
  EXPECT_TRUE(t.Hint(2));

  Ref<GameObject> ui(t.ui);
  t.manager->TutorialHelpDidCompleted(3);  // the last step, out of order: the tutorial goes
  run.Frame();
  EXPECT_FALSE(ui);
  // Ending the tutorial through its last step does not switch on that step's completion object.
  EXPECT_FALSE(t.Done(3));
}

TEST_F(Guidance, AStepDoneBeforeItsHintShowsNeverShowsIt) {
  Tutorial t(world);
  run.PlayFor(0.5f);
  // Step 1 becomes current at 0.5 s, so its hint is due at 1.5 s. The checks fall at 1.2 s, after
  // the first hint's original time of 1 s, and at 1.6 s.
  t.manager->TutorialHelpDidCompleted(0);
  run.PlayFor(0.7f);  // past the first hint's delay, not yet the second's
  EXPECT_FALSE(t.Hint(0));
  EXPECT_FALSE(t.Hint(1));
  run.PlayFor(0.4f);
  EXPECT_TRUE(t.Hint(1));
}

TEST_F(Guidance, TheTutorialIsSavedAsSeenWhenDoneOrSkippedAndIsGoneOnTheNextPlay) {
  Prefs& store = SavedProgress(run);
  {
    Tutorial t(world);
    run.Frame();
    EXPECT_FALSE(store.HasKey("TutorialShownTest")) << "not before it is done";
    // Index 2 is the last of the three default steps, so this one call ends the tutorial and saves
    // the flag.
    t.manager->TutorialHelpDidCompleted(2);  // done
    EXPECT_EQ(store.GetInt("TutorialShownTest"), 1);
  }
  // Clears the flag, or the second tutorial would count as seen and the Skip check would prove
  // nothing.
  store.DeleteAll();
  {
    Tutorial t(world);
    run.Frame();
    t.manager->AllHelpDone();  // the Skip button
    EXPECT_EQ(store.GetInt("TutorialShownTest"), 1);
  }
  // The next play: its user interface goes as the scene starts and nothing reaches it.
  Tutorial t(world);
  Ref<GameObject> ui(t.ui);
  run.Frame();
  EXPECT_FALSE(ui);
  EXPECT_FALSE(t.manager->Running());
  t.manager->TutorialHelpDidCompleted(0);
  EXPECT_FALSE(t.Done(0));
  Tutorial other(world);  // another tutorial keeps its own flag
  // Renamed before any frame runs, so the saved flag is looked up under the new name and the
  // tutorial starts.
  other.manager->TutorialName = "Other";
  run.PlayFor(1.1f);
  EXPECT_TRUE(other.Hint(0));
}

// What ends a step in the scene: each kind of check, first before it happens, then after.
TEST_F(Guidance, EachTutorialStepCheckCompletesItsStepOnceWhatItWatchesHappens) {
  struct Case {
    TutorialCheckWhen when;
    const char* what;
  };
  for (const Case& c : {Case{TutorialCheckWhen::Clicked, "a button clicked"},
                        Case{TutorialCheckWhen::Shown, "a button shown"},
                        Case{TutorialCheckWhen::Hidden, "a rock broken"},
                        Case{TutorialCheckWhen::Reached, "a rock reached"}}) {
    SCOPED_TRACE(c.what);
    // A run of its own for each case, so no tutorial flag or object is left over from the one
    // before.
    gw::Run fresh;
    World& w = fresh.GetWorld();
    Tutorial t(w);
    GameObject& watched = w.CreateGameObject("Watched");
    auto& button = watched.AddComponent<Button>();
    watched.GetTransform().SetPosition({3, 0, 0});
    GameObject& hiddenRock = w.CreateGameObject("HiddenRock");  // broken already: not reachable
    hiddenRock.SetActive(false);
    GameObject& subject = w.CreateGameObject("Drill");
    auto& check =
        w.CreateGameObject("Check", &t.manager->GetTransform()).AddComponent<TutorialStepCheck>();
    check.Step = 1;  // ahead of its turn: the tutorial remembers it
    check.When = c.when;
    check.Objects = {&watched};
    if (c.when == TutorialCheckWhen::Shown) watched.SetActive(false);
    if (c.when == TutorialCheckWhen::Reached) {
      // The hidden rock lies at the origin, exactly where the drill starts. If inactive objects
      // counted, the step would be done at once.
      check.Objects.push_back(&hiddenRock);
      check.Subject = &subject;
      check.Reach = 2;
    }
    fresh.PlayFor(0.5f);
    EXPECT_FALSE(check.Done());
    switch (c.when) {
      case TutorialCheckWhen::Clicked:
        button.Press();
        break;
      case TutorialCheckWhen::Shown:
        watched.SetActive(true);
        break;
      case TutorialCheckWhen::Hidden:
        watched.SetActive(false);
        break;
      case TutorialCheckWhen::Reached:
        // The drill starts 3 away from the watched object, outside the reach of 2. Here it is 1.5
        // away sideways but 4 higher, about 4.3 in a straight line, so the height must be left out
        // of the distance.
        subject.GetTransform().SetPosition({1.5f, 4, 0});
        break;
    }
    fresh.Frame();
    EXPECT_TRUE(check.Done());
    // The check reported step 1 while step 0 was current. Completing step 0 brings its turn and
    // shows that the report arrived.
    t.manager->TutorialHelpDidCompleted(0);
    EXPECT_TRUE(t.Done(1)) << "the check's step completed";
  }
}

TEST_F(Guidance, APanelWithCountOneFadesInAndOutOnceThenGoes) {
  GameObject& panel = Make("Panel");
  auto& group = panel.AddComponent<CanvasGroup>();
  group.alpha = 0;
  panel.AddComponent<HDK_UIFade>().FadeSpeed = 4;
  auto& fade = panel.AddComponent<FadeInOutAdvanced>();
  fade.SelfDestructAfter = true;
  Ref<GameObject> alive(&panel);
  // The fade in starts at 1 s and the fade out at 3 s. The checks fall at 2.5 s, 3.5 s and 4.5 s:
  // fully shown, faded out but still there, and removed.
  run.PlayFor(2.5f);  // in after 1 s
  EXPECT_FLOAT_EQ(group.alpha, 1.0f);
  // A showing is counted when it has faded out, not when it appears.
  EXPECT_EQ(fade.Shown(), 0);
  run.PlayFor(1.0f);  // out after 2 s of it
  EXPECT_FLOAT_EQ(group.alpha, 0.0f);
  EXPECT_EQ(fade.Shown(), 1);
  EXPECT_TRUE(alive);
  run.PlayFor(1.0f);
  EXPECT_FALSE(alive) << "removed a fade duration after the last fade out";
}

TEST_F(Guidance, EachWatcherMakesOneDialogPerSettingOfItsFlag) {
  // Each watcher with its flag, the dialog it copies and the copy it keeps.
  struct Case {
    const char* name;
    bool AdInitializerState::*flag;
    // Returns pointers to the watcher's own fields, so the loop can set the template and read the
    // copy without knowing the watcher's class.
    std::function<std::pair<Ref<GameObject>*, Ref<GameObject>*>(GameObject&)> add;
  };
  const Case cases[] = {
      {"update", &AdInitializerState::WillShowUpdateDialogueOnMainMenu,
       [](GameObject& o) {
         auto& w = o.AddComponent<UpdateDialogueShowTest>();
         return std::pair{&w.UpdateDialogue, &w.UpdateDialogueInstance};
       }},
      {"privacy", &AdInitializerState::WillShowPrivacyDialogue,
       [](GameObject& o) {
         auto& w = o.AddComponent<PrivacyPolicyCheck>();
         return std::pair{&w.PrivacyDialogue, &w.PrivacyDialogueInstance};
       }},
      {"information", &AdInitializerState::WillShowInformationDialogue,
       [](GameObject& o) {
         auto& w = o.AddComponent<InformationDialogueCheck>();
         return std::pair{&w.InformationDialogue, &w.InformationDialogueInstance};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Empties the world between the cases, because the checks below count every object in it.
    world.UnloadScene();
    GameObject& dialog = world.CreateStaged(std::string(c.name) + "Dialogue");
    GameObject& watchers = Make("Watchers");
    auto [source, instance] = c.add(watchers);
    *source = &dialog;
    run.Frame();
    EXPECT_EQ(instance->Get(), nullptr) << "nothing before the flag is set";
    AdInitializerState::Get().*c.flag = true;
    run.Frame();
    run.Frame();
    EXPECT_FALSE(AdInitializerState::Get().*c.flag) << "the flag is taken";
    ASSERT_NE(instance->Get(), nullptr);
    EXPECT_TRUE((*instance)->ActiveInHierarchy());
    // Each object has one Transform, so this counts objects. The staged template is not among
    // them.
    EXPECT_EQ(world.FindObjectsOfType<Transform>().size(), 2u)
        << "the watcher's object and one dialog";
    // Set again: one more dialog, then none while the flag stays down.
    AdInitializerState::Get().*c.flag = true;
    run.Frame();
    run.Frame();
    // The earlier dialog is not replaced: the watcher's object and two dialogs now exist.
    EXPECT_EQ(world.FindObjectsOfType<Transform>().size(), 3u);
    run.Frame();
    EXPECT_EQ(world.FindObjectsOfType<Transform>().size(), 3u);
  }
}

}  // namespace
}  // namespace gw
