// The menus' logic on small fixture scenes built in code: the rate-us rule, the mode screens
// and their unlocks, the training pages, the lists, and the back key's exit dialogs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Run.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/app/PrefsKeys.h"
#include "game/app/SavedProgress.h"
#include "game/app/ZUNTApplication.h"
#include "game/menus/BackHandler.h"
#include "game/menus/ExitButtonHandlers.h"
#include "game/menus/MainMenuButtons.h"
#include "game/menus/ModesSelection.h"
#include "game/menus/SelectionSceneButtons.h"
#include "game/menus/TrainingSelection.h"

namespace gw {
namespace {

// Runs the menu scripts on small scenes built in code. A test creates the objects and wires the
// script's fields, puts any saved values in the store, and runs a frame so that the scripts start
// and read them. It then calls the button handlers or presses keys, and checks which objects are
// active, which buttons can be clicked and what was stored. The store and the time scale are how a
// choice made in one screen reaches the rest of the game, so many checks read them instead of the
// screen.
class Menus : public ::testing::Test {
 protected:
  GameObject& Make(const std::string& name, GameObject* parent = nullptr) {
    return world.CreateGameObject(name, parent ? &parent->GetTransform() : nullptr);
  }
  Prefs& Store() { return SavedProgress(); }
  float TimeScale() { return run.GetTime().timeScale; }
  void Back() {
    // Two frames follow the press, so both the handler's reaction to the key and anything that
    // takes effect a frame later are done when the test looks.
    input.PressKey(Key::Escape);
    run.Frame();
    run.Frame();
  }
  // `count` level buttons under a new list object.
  std::vector<LevelSelectionButton*> Buttons(GameObject& list, int count) {
    std::vector<LevelSelectionButton*> out;
    for (int i = 0; i < count; ++i) {
      GameObject& b = Make("Level" + std::to_string(i + 1), &list);
      b.AddComponent<Button>();
      auto& lsb = b.AddComponent<LevelSelectionButton>();
      lsb.Lock = &Make("Lock", &b);
      lsb.Tick = &Make("Tick", &b);
      lsb.ComingSoon = &Make("ComingSoon", &b);
      // Starts hidden, so a test that finds it active knows that the list switched it on.
      lsb.ComingSoon->SetActive(false);
      out.push_back(&lsb);
    }
    return out;
  }
  static std::vector<bool> Clickable(const std::vector<LevelSelectionButton*>& buttons) {
    std::vector<bool> out;
    for (auto* b : buttons) out.push_back(b->GetComponent<Button>()->interactable);
    return out;
  }

  // Must be declared before world and input, which are taken from it while the fixture is being
  // constructed.
  gw::Run run;
  World& world = run.GetWorld();
  Input& input = run.Get<Input>();  // polled from the first frame, as in the game
};

TEST_F(Menus, TheRateUsPromptShowsAtTheSecondAndFourthOfFiveOpenings) {
  std::vector<bool> shown;
  for (int opening = 0; opening < 5; ++opening) {
    GameObject& scene = Make("Menu");
    GameObject& prompt = Make("RateUsDialogue", &scene);
    scene.AddComponent<MainMenuButtons>();  // finds the prompt by its name
    run.Frame();
    shown.push_back(prompt.ActiveSelf());
    // The prompt is found by its name, so the old scene has to go before the next opening creates
    // another object called RateUsDialogue. The opening count outlives the scene.
    world.DestroyImmediate(scene);
  }
  EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true, false}));
  EXPECT_EQ(ZUNTApplication::MainMenuDisplayCount(), 5);
}

TEST_F(Menus, TheThirdModeUnlocksOnceMoreThanThreeLevelsAreOpen) {
  // The two values on either side of the limit. 3 comes first because the store is kept between
  // the passes: after a pass with 4, onceApeared would already hold 1.
  for (int unlocked : {3, 4}) {
    Store().SetInt(keys::UnlockedLevelsCount, unlocked);
    GameObject& screen = Make("Modes");
    auto& modes = screen.AddComponent<ModeSelectionScript>();
    for (int i = 0; i < 3; ++i) {
      auto& b = Make("Mode" + std::to_string(i), &screen).AddComponent<Button>();
      // The third mode starts unclickable, so with four levels open the script has to enable it,
      // and with three it must leave it alone.
      b.interactable = i != 2;
      modes.modesButton.emplace_back(&b);
    }
    auto& lock = Make("RoadLock", &screen).AddComponent<Button>();
    // The first entry is empty on purpose: a mode without a lock button must not upset the script.
    // The lock in entry 1 belongs to the mode button at index 2.
    modes.unlockButtonObj = {Ref<Button>(), Ref<Button>(&lock)};
    run.Frame();
    EXPECT_EQ(modes.modesButton[2]->interactable, unlocked == 4) << unlocked;
    EXPECT_EQ(lock.GetGameObject().ActiveSelf(), unlocked == 3) << unlocked;
    EXPECT_EQ(Store().GetInt(keys::onceApeared), unlocked == 4 ? 1 : 0);
    world.DestroyImmediate(screen);
  }
}

TEST_F(Menus, AModeButtonStoresItsModeAndOpensItsScreenAfterAMoment) {
  GameObject& modesObj = Make("Modes");
  GameObject& list = Make("LevelList");
  GameObject& training = Make("TrainingPages");
  GameObject& trainingTitle = Make("TrainingTitle");
  GameObject& popUp = Make("UnlockPopUp");
  list.SetActive(false);
  training.SetActive(false);
  popUp.SetActive(false);
  auto& text = Make("Text", &popUp).AddComponent<Text>();
  auto& modes = Make("Menu").AddComponent<ModeSelectionScript>();
  modes.modesObj = &modesObj;
  modes.selectionLevelScript = &list;
  modes.levelsObj = {Ref<GameObject>(&training)};
  modes.trainingTitleObj = &trainingTitle;
  modes.unlockLevelPopUpObj = &popUp;
  modes.textObj = &text;
  run.Frame();

  // Index 0 opens no pop-up, while index 1 fills in the text and shows it.
  modes.UnlockPanelButton(0);
  EXPECT_FALSE(popUp.ActiveSelf());
  modes.UnlockPanelButton(1);
  EXPECT_EQ(text.text, "You Need To Complete Your Training Levels First To Unlock Next Mode.");
  EXPECT_TRUE(popUp.ActiveSelf());
  modes.CloseUnlockPanel();

  modes.SelectedModeLevels(3);
  // The mode is stored at once; only the change of screen waits.
  EXPECT_EQ(Store().GetInt(keys::ModeSelection), 3);
  run.Frame();
  EXPECT_TRUE(modesObj.ActiveSelf()) << "the screen changes 0.15 s later";
  run.PlayFor(0.2f);
  EXPECT_FALSE(modesObj.ActiveSelf());
  EXPECT_TRUE(list.ActiveSelf());
  // Mode 3 leads to the level list, so the training pages must stay hidden.
  EXPECT_FALSE(training.ActiveSelf());
}

TEST_F(Menus, TheTwoScreenModeChoiceShowsOneScreenAndIgnoresOtherModes) {
  GameObject& choice = Make("Choice");
  GameObject& training = Make("Training");
  GameObject& tasks = Make("Tasks");
  auto& modes = Make("Modes").AddComponent<ModesSelection>();
  modes.ModeSelectionScreen = &choice;
  modes.TrainingModeScreen = &training;
  modes.TaskModeScreen = &tasks;
  // Gives the three screens in the order choice, training, tasks. No frame is run in this test, so
  // each switch has to happen inside the call itself.
  auto shown = [&] {
    return std::vector<bool>{choice.ActiveSelf(), training.ActiveSelf(), tasks.ActiveSelf()};
  };
  // All three screens start active, so choosing one must also hide the other two.
  modes.SelectMode(0);
  EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
  modes.SelectMode(7);
  EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(Store().GetInt(keys::ModeSelection), 7) << "stored whatever it is";
  modes.SelectMode(1);
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
  modes.BackFromTaskSelection();
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
}

TEST_F(Menus, TrainingPagesStopAtTheirFirstAndLastPage) {
  GameObject& pages = Make("Pages");
  auto& training = pages.AddComponent<TrainingSelection>();
  GameObject& next = Make("Next");
  GameObject& previous = Make("Previous");
  auto& nextButton = next.AddComponent<Button>();
  auto& previousButton = previous.AddComponent<Button>();
  // The handlers are reached through the buttons, so a press on a button that is not clickable
  // never gets to them.
  nextButton.onClick.AddListener([&] { training.NextBtnPressed(); });
  previousButton.onClick.AddListener([&] { training.PreBtnPressed(); });
  training.NextBtn = &next;
  training.PreBtn = &previous;
  for (int i = 0; i < 5; ++i)
    training.VehicleTrainingLevels.emplace_back(&Make("Page" + std::to_string(i), &pages));
  run.Frame();
  EXPECT_FALSE(previousButton.interactable);
  EXPECT_TRUE(nextButton.interactable);
  // The comma puts both calls in the loop: each pass presses and then runs a frame. Four presses
  // go from page 0 to page 4, the last of five.
  for (int i = 0; i < 4; ++i) nextButton.Press(), run.Frame();
  EXPECT_EQ(training.VehicleIndex(), 4);
  EXPECT_FALSE(nextButton.interactable);
  EXPECT_TRUE(previousButton.interactable);
  nextButton.Press();  // not clickable: nothing happens
  EXPECT_EQ(training.VehicleIndex(), 4);
  previousButton.Press();
  run.Frame();
  EXPECT_EQ(training.VehicleIndex(), 3);
  // No frame follows this press: the page objects are switched by the handler itself. Exactly one
  // page may be active afterwards.
  nextButton.Press();
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(training.VehicleTrainingLevels[i]->ActiveSelf(), i == 4) << "page " << i;
}

// Both lesson lists tick only completed lessons, as the level list does: the newest open one
// is still to be done. Lessons not offered are "coming soon" and cannot be opened.
TEST_F(Menus, LessonListsTickTheCompletedLessonsAndNotTheNewestOpenOne) {
  // Three open lessons means that indices 0 to 2 can be clicked, and of these 0 and 1 are
  // completed and ticked.
  Store().SetInt(keys::UnlockedLevelsCountExcTraining, 3);
  GameObject& exc = Make("Excavator");
  auto excButtons = Buttons(exc, 10);
  auto& excList = exc.AddComponent<LevelSelectionForExcTraining>();
  // Lessons 3 and 4 are not offered and show "coming soon". Lesson 5 is offered but lies beyond
  // the three open ones, so it is locked without that sign.
  excList.OfferedLessons = {0, 1, 2, 5};
  // With all five open the last is still the newest, so only four are ticked.
  Store().SetInt(keys::UnlockedLevelsCountTruckTraining, 5);
  GameObject& truck = Make("Truck");
  auto truckButtons = Buttons(truck, 5);
  truck.AddComponent<LevelSelectionForTruckTraining>();
  run.Frame();

  std::vector<bool> ticked;
  for (auto* b : excButtons) ticked.push_back(b->Tick->ActiveSelf());
  EXPECT_EQ(ticked, (std::vector<bool>{true, true, false, false, false, false, false, false, false,
                                       false}));
  EXPECT_EQ(Clickable(excButtons),
            (std::vector<bool>{true, true, true, false, false, false, false, false, false, false}));
  EXPECT_TRUE(excButtons[3]->ComingSoon->ActiveSelf());
  EXPECT_FALSE(excButtons[5]->ComingSoon->ActiveSelf());
  ticked.clear();
  for (auto* b : truckButtons) ticked.push_back(b->Tick->ActiveSelf());
  EXPECT_EQ(ticked, (std::vector<bool>{true, true, true, true, false}));

  excList.LevelDidSelected(3);  // coming soon
  // A refused choice must store nothing at all, not even a default value.
  EXPECT_FALSE(Store().HasKey(keys::SelectedExcTrainingLevel));
}

TEST_F(Menus, AFreshInstallOpensTheFirstOfEachListAndCountsTheFirstChoiceOnce) {
  GameObject& construction = Make("LevelList");
  auto& list = construction.AddComponent<SelectionSceneButtons>();
  GameObject& group = Make("SimpleButtons", &construction);
  auto levels = Buttons(group, 10);
  list.LevelButtonStyleParents = {Ref<GameObject>(&group)};
  // Indexed by the stored mode. Mode 1 offers six levels, so indices 0 to 5 are available and 6 to
  // 9 are "coming soon".
  list.AvailableLevelsPerMode = {0, 6};
  Store().SetInt(keys::ModeSelection, 1);
  GameObject& exc = Make("Excavator");
  auto excButtons = Buttons(exc, 10);
  exc.AddComponent<LevelSelectionForExcTraining>();
  GameObject& truck = Make("Truck");
  auto truckButtons = Buttons(truck, 5);
  // With no lesson available even the first one, which is open by default, cannot be clicked.
  truck.AddComponent<LevelSelectionForTruckTraining>().AvailableLessons = 0;
  run.Frame();

  const std::vector<bool> firstOnly{true,  false, false, false, false,
                                    false, false, false, false, false};
  EXPECT_EQ(Clickable(levels), firstOnly);
  EXPECT_TRUE(levels[7]->ComingSoon->ActiveSelf());
  EXPECT_EQ(Clickable(excButtons), firstOnly);
  EXPECT_EQ(Clickable(truckButtons), (std::vector<bool>(5, false))) << "no lesson built yet";
  EXPECT_EQ(Store().GetInt(keys::UnlockedLevelsCount), 1);
  // The totals count the buttons in the list, not the levels on offer: 10 although six are
  // available, and 5 for the truck although none is.
  EXPECT_EQ(Store().GetInt(keys::TotalLevels), 10);
  EXPECT_EQ(Store().GetInt(keys::UnlockedLevelsCountExcTraining), 1);
  EXPECT_EQ(Store().GetInt(keys::TotalTruckTrainingLevels), 5);

  EXPECT_FALSE(Store().HasKey(keys::IsFirstTime));
  list.LevelDidSelected(0);
  EXPECT_EQ(Store().GetInt(keys::IsFirstTime), 2);
  // The first choice writes 2; repeating it must leave the value unchanged.
  list.LevelDidSelected(0);
  EXPECT_EQ(Store().GetInt(keys::IsFirstTime), 2);
  EXPECT_EQ(Store().GetInt(keys::ModeSelection), 1) << "the list leaves the mode as chosen";
  list.LevelDidSelected(6);  // coming soon
  // Still 0 from the accepted choice above, so level 6 was refused before anything was stored.
  EXPECT_EQ(Store().GetInt(keys::SelectedLevel), 0);
}

// A gameplay scene's back key with its exit dialog template.
struct ExitDialogs : Menus {
  GameObject& Template(bool mainMenu) {
    // A staged object stays out of searches of the scene, so once a dialog is closed a search
    // finds no handler even though the template still exists.
    GameObject& dialog = world.CreateStaged(mainMenu ? "MainMenuExit" : "GameplayExit");
    if (mainMenu)
      dialog.AddComponent<ExitButtonMainMenuHandler>();
    else
      dialog.AddComponent<ExitButtonGameplayHandler>();
    return dialog;
  }
};

TEST_F(ExitDialogs, BackTwiceInALevelOpensThenClosesTheDialogAtFullSpeed) {
  auto& back = Make("BackKey").AddComponent<GamePlaySceneBackHandler>();
  back.ExitDialogue = &Template(false);
  run.Frame();
  Back();
  ASSERT_NE(back.Dialogue(), nullptr);
  EXPECT_FLOAT_EQ(TimeScale(), 0.01f);
  EXPECT_EQ(back.Dialogue()->GetComponent<ExitButtonGameplayHandler>()->GameplayExitSceneName,
            "MainMenu");
  Back();
  EXPECT_EQ(back.Dialogue(), nullptr);
  EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
  EXPECT_EQ(world.FindObjectOfType<ExitButtonGameplayHandler>(), nullptr);

  Back();  // again, and Yes leaves for the main menu
  back.Dialogue()->GetComponent<ExitButtonGameplayHandler>()->ExitGameplayYesPressed();
  // The time scale has to be restored on the way out, or the next scene would start nearly frozen
  // at 0.01.
  EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
  EXPECT_EQ(Store().GetString(keys::ZUNTSceneToLoadName), "MainMenu");
}

TEST_F(ExitDialogs, TheExitButtonOpensASecondDialogAndTheBackKeyClosesOnlyTheRememberedOne) {
  auto& back = Make("Menu").AddComponent<MainMenuBackHandler>();
  back.ExitDialogue = &Template(true);
  run.Frame();
  back.GameExitButtonPressed();
  GameObject* first = back.Dialogue();
  // Nothing stops a second dialog while the first is open. The handler keeps only the latest, so
  // Dialogue now returns the new one.
  back.GameExitButtonPressed();
  GameObject* second = back.Dialogue();
  ASSERT_NE(first, second);
  run.Frame();
  EXPECT_FLOAT_EQ(TimeScale(), 0.01f);
  // A Ref turns empty when its object is destroyed, whereas the plain pointers cannot tell.
  Ref<GameObject> firstRef(first), secondRef(second);
  Back();
  EXPECT_TRUE(firstRef) << "the first dialog is not remembered";
  EXPECT_FALSE(secondRef);
  // Full speed returns with the remembered dialog, even though the first one is still open.
  EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
  // The first dialog can now be closed only by its own buttons.
  firstRef->GetComponent<ExitButtonMainMenuHandler>()->ExitGameplayNoPressed();
  run.Frame();
  EXPECT_FALSE(firstRef);
}

}  // namespace
}  // namespace gw
