// Guidance texts: the typewriter, the rotating hints, the tutorial steps, the fading panel
// and the app dialog watchers, stepped on the virtual clock.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Run.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "game/ads/AdInitializerState.h"
#include "game/app/ASyncSceneLoader.h"
#include "game/profile/FadeInOutAdvanced.h"
#include "game/profile/RandomHelp.h"
#include "game/profile/TextAppearence.h"
#include "game/profile/TutorialManager.h"
#include "game/profile/UpdateDialogueShowTest.h"

namespace gw {
namespace {

// Steps the guidance components on a virtual clock and checks which text or object is showing at
// chosen moments. Components are configured before the first frame, since that is when their
// timers and first texts begin. Time advances either by single frames, 60 to a second, or by
// PlayFor, with waits chosen to fall clearly before or after an expected change. Where an object
// should remove itself, the test holds a Ref, which turns false when the object is gone.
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
  // At 0.1 s a character, six characters need well under a second; 90 frames are 1.5 s, so the
  // text is finished and has had time to stay unchanged.
  for (int i = 0; i < 90; ++i) {
    run.Frame();
    // Keeps each new text once. A typewriter that split the two-byte letter would add a broken
    // seventh entry.
    if (shown.empty() || shown.back() != text.text) shown.push_back(text.text);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"D", "Di", "Dig", "Dig ", "Dig é", "Dig é!"}));
}

TEST_F(Guidance, AnEmptyObjectiveEndsTheTypewriterAtOnce) {
  auto& text = Make("Objective").AddComponent<Text>();
  // Starts with some text, so that a typewriter which cleared or rewrote the label would be
  // noticed.
  text.text = "left alone";
  text.GetGameObject().AddComponent<TextAppearence>();
  for (int i = 0; i < 10; ++i) run.Frame();
  EXPECT_EQ(text.text, "left alone");
}

// A hint display with `texts`, its fade group and its fade.
RandomHelp& Hints(World& world, std::vector<std::string> texts, bool dontAnimateSingle = true) {
  // The text, the fade group and the fade share one object with the hint component. Its fields are
  // set before any frame runs, so the caller must step the run afterwards.
  GameObject& go = world.CreateGameObject("Hint");
  go.AddComponent<Text>();
  go.AddComponent<CanvasGroup>();
  go.AddComponent<HDK_UIFade>();
  auto& help = go.AddComponent<RandomHelp>();
  help.texts = std::move(texts);
  help.DelayPerText = 2;
  help.DontAnimateIfSingleObject = dontAnimateSingle;
  return help;
}

TEST_F(Guidance, ThreeHintsComeOncePerCycleAndNeverTwiceInARowAcrossCycles) {
  RandomHelp& help = Hints(world, {"a", "b", "c"});
  std::vector<int> order;
  // 30 changes of 2 s take 3600 frames. The extra 90 are 1.5 s, enough to finish the last change
  // but too short for another, so the first hint plus 30 changes gives 31 entries.
  for (int i = 0; i < 60 * 2 * 30 + 90; ++i) {  // 30 changes
    run.Frame();
    if (order.empty() || order.back() != help.HelpIndex()) order.push_back(help.HelpIndex());
  }
  ASSERT_GE(order.size(), 30u);
  // Only full groups of three are checked: 31 entries make ten cycles, and the last entry is left
  // out.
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
  // Seven seconds span three delays of 2 s. A search for a text different from the last one would
  // never end with a single text, and the loop would not return.
  for (int i = 0; i < 60 * 7; ++i) run.Frame();
  auto shown = [](RandomHelp& h) { return h.GetComponent<Text>()->text; };
  EXPECT_EQ(shown(still), "only");
  EXPECT_FALSE(still.IsInvoking("ChangeText")) << "a single text is never faded";
  EXPECT_EQ(shown(fading), "only");
  EXPECT_TRUE(fading.IsInvoking("ChangeText")) << "it fades out and back in with the same text";
  EXPECT_EQ(shown(empty), "");
  // -1 means that no hint was ever picked.
  EXPECT_EQ(empty.HelpIndex(), -1);
}

// Builds a three-step tutorial with a delay of 1 s per step. The hints are children of ui and
// vanish with it, so Hint() must not be called after that; the completion objects stand outside
// and can still be read.
struct Tutorial {
  explicit Tutorial(World& world) {
    GameObject& root = world.CreateGameObject("Tutorial");
    ui = &world.CreateGameObject("TutorialUI");
    manager = &root.AddComponent<TutorialManager>();
    manager->TutorialUIParent = ui;
    for (int i = 0; i < 3; ++i) {
      TutorialHelp step;
      step.HelpGO = &world.CreateGameObject("Help" + std::to_string(i), &ui->GetTransform());
      step.GoOnCompletion = &world.CreateGameObject("Done" + std::to_string(i));
      step.Delay = 1;
      manager->Tutorial.push_back(step);
    }
  }
  bool Hint(int i) const { return manager->Tutorial[i].HelpGO->ActiveSelf(); }
  bool Done(int i) const { return manager->Tutorial[i].GoOnCompletion->ActiveSelf(); }

  GameObject* ui;
  TutorialManager* manager;
};

TEST_F(Guidance, TutorialStepsShowAfterTheirDelayAndIgnoreOneCompletedOutOfOrder) {
  Tutorial t(world);
  run.Frame();
  // Objects are created active, so a hidden hint shows that the manager switched it off at the
  // start.
  EXPECT_FALSE(t.Hint(0));
  run.PlayFor(1.1f);
  EXPECT_TRUE(t.Hint(0));
  t.manager->TutorialHelpDidCompleted(1);  // not the current step
  EXPECT_TRUE(t.Hint(0));
  EXPECT_FALSE(t.Done(1));
  t.manager->TutorialHelpDidCompleted(0);
  EXPECT_FALSE(t.Hint(0));
  EXPECT_TRUE(t.Done(0));
  // The next step's delay counts from the completion of the one before, so its hint needs another
  // second.
  run.PlayFor(1.1f);
  EXPECT_TRUE(t.Hint(1));
  EXPECT_EQ(t.manager->CurrentHelpToShowShownIndex, 1);

  Ref<GameObject> ui(t.ui);
  // Step 1 is current. Completing 1 early was ignored above, but completing the last index ends
  // the tutorial from any step, without showing that step's completion object.
  t.manager->TutorialHelpDidCompleted(2);  // the last step, out of order: the tutorial goes
  run.Frame();
  EXPECT_FALSE(ui);
  EXPECT_FALSE(t.Done(2));
}

TEST_F(Guidance, APanelWithCountOneFadesInAndOutOnceThenGoes) {
  GameObject& panel = Make("Panel");
  auto& group = panel.AddComponent<CanvasGroup>();
  group.alpha = 0;
  panel.AddComponent<HDK_UIFade>().FadeSpeed = 4;
  auto& fade = panel.AddComponent<FadeInOutAdvanced>();
  fade.SelfDestructAfter = true;
  Ref<GameObject> alive(&panel);
  run.PlayFor(2.5f);  // in after 1 s
  EXPECT_FLOAT_EQ(group.alpha, 1.0f);
  // Shown() counts finished rounds of in and out, so it is still 0 while the panel is fully
  // visible.
  EXPECT_EQ(fade.Shown(), 0);
  // The clock is now at 3.5 s: the fade out began at about 3 s and has finished, but the panel is
  // not removed yet.
  run.PlayFor(1.0f);  // out after 2 s of it
  EXPECT_FLOAT_EQ(group.alpha, 0.0f);
  EXPECT_EQ(fade.Shown(), 1);
  EXPECT_TRUE(alive);
  run.PlayFor(1.0f);
  EXPECT_FALSE(alive) << "removed a fade duration after the last fade out";
}

TEST_F(Guidance, EachWatcherMakesOneDialogPerSettingOfItsFlag) {
  GameObject& dialog = world.CreateStaged("UpdateDialogue");
  auto& watcher = Make("Watchers").AddComponent<UpdateDialogueShowTest>();
  watcher.UpdateDialogue = &dialog;
  run.Frame();
  EXPECT_EQ(watcher.UpdateDialogueInstance.Get(), nullptr);
  AdInitializerState::Get().WillShowUpdateDialogueOnMainMenu = true;
  run.Frame();
  // The second frame would make a second dialog if the watcher had not cleared the flag in the
  // first.
  run.Frame();
  EXPECT_FALSE(AdInitializerState::Get().WillShowUpdateDialogueOnMainMenu);
  ASSERT_NE(watcher.UpdateDialogueInstance.Get(), nullptr);
  EXPECT_TRUE(watcher.UpdateDialogueInstance->ActiveInHierarchy());
  // Every object has one Transform, so this counts objects; the staged template is not among them.
  EXPECT_EQ(world.FindObjectsOfType<Transform>().size(), 2u)
      << "the watcher's object and one dialog";
}

}  // namespace
}  // namespace gw
