// The app frame end to end: the splash, scene changes through the loading scene, and what
// the game remembers across scenes and launches.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "game/app/ASyncSceneLoader.h"
#include "game/app/ZUNTApplication.h"
#include "support/GameFixture.h"

namespace gw {
namespace {

class SceneFlow : public GameFixture {};

TEST_F(SceneFlow, SplashLeavesAfterOnePointTwoSecondsWithoutTheLoadingScene) {
  Start();
  Do("expect scene Splash");
  Do("wait 1.15");
  Do("expect scene Splash");
  Do("wait 0.1");
  Do("expect scene MainMenu");
  EXPECT_FALSE(Logged().Contains("\"ZUNTInGameLoadingAnimated\" opened"));
}

// The load starts as the loading panel fades in, so its bar (progress + 0.1) moves from the
// first frames on; the scene opens only after the fade's second. One root object per frame,
// so the level list's roots show steps of the progress.
TEST_F(SceneFlow, LoadingSceneShowsProgressPlusATenthAtOnceAndOpensAfterItsFade) {
  Start();
  Do("wait 1.3");
  CloseDailyReward();
  NameCompany();
  Do("click Canvas/StartButton");
  Do("expect scene ZUNTInGameLoadingAnimated");
  GetGame().Scenes().SetObjectsPerFrame(1);
  World& w = GetRun().GetWorld();
  auto* black = w.FindPath("Canvas/BlackGui")->GetComponent<CanvasGroup>();
  auto* screen = w.FindPath("Canvas/LoadingScreen")->GetComponent<CanvasGroup>();
  Ref<Image> fill(w.FindPath("Canvas/LoadingScreen/Bar/Fill")->GetComponent<Image>());
  Ref<GameObject> mask(w.FindPath("Canvas/LoadingScreen/Mask"));
  const ASyncSceneLoader* loader = w.FindObjectOfType<ASyncSceneLoader>();
  ASSERT_NE(loader, nullptr);
  std::vector<float> fills;
  int frames = 0, movedAt = -1;
  float reported = -1;
  for (; fill && frames < 200; ++frames) {
    if (fills.empty() || fills.back() != fill->fillAmount) fills.push_back(fill->fillAmount);
    // The bar is the load's own progress and a tenth, whatever the scene holds: the progress it
    // had reported when the bar was drawn, at the end of the frame before (it moves as the frame
    // ends).
    if (const AsyncLoad* load = loader->Operation()) {
      if (reported >= 0) {
        EXPECT_FLOAT_EQ(fill->fillAmount, reported + 0.1f) << "frame " << frames;
      }
      reported = load->Progress();
    }
    if (movedAt < 0 && fill->fillAmount > 0.1f) movedAt = frames;
    EXPECT_FLOAT_EQ(mask->GetTransform().LocalScale().x, fill->fillAmount);
    EXPECT_FLOAT_EQ(mask->GetTransform().LocalScale().y, 1.0f);
    if (frames == 30) {
      EXPECT_TRUE(w.FindPath("Canvas/LoadingScreen")->ActiveSelf());
      EXPECT_NEAR(black->alpha, 1.0f - 0.5f * 1.5f, 0.05f) << "BlackGui fades out at 1.5 a second";
      EXPECT_NEAR(screen->alpha, 0.5f * 1.5f, 0.05f) << "the loading screen fades in";
      EXPECT_TRUE(screen->blocksRaycasts);
    }
    Do("frames 1");
  }
  // Progress 0, then forward in steps as the file is read and its roots are built, then 0.9
  // held (the bar full) until the second is up.
  ASSERT_GE(fills.size(), 4u) << ::testing::PrintToString(fills);
  EXPECT_FLOAT_EQ(fills.front(), 0.1f);
  EXPECT_TRUE(std::adjacent_find(fills.begin(), fills.end(), std::greater_equal<float>()) ==
              fills.end())
      << "the bar only moves forward: " << ::testing::PrintToString(fills);
  EXPECT_FLOAT_EQ(fills.back(), 1.0f);
  EXPECT_GE(movedAt, 0);
  EXPECT_LT(movedAt, 10) << "the bar moves within the first frames";
  EXPECT_GE(frames, 59) << "the scene opens after the fade's second";
  EXPECT_LE(frames, 62);
  Do("expect scene LevelSelection");
}

TEST_F(SceneFlow, TheStoredTargetStaysAndAPlainLoadingSceneReopensIt) {
  Start();
  Do("wait 1.3");
  ZUNTApplication::LoadLevel("LevelSelection");
  Do("wait 2.5");
  Do("expect scene LevelSelection");
  Do("expect stored ZUNTSceneToLoadName LevelSelection");
  GetGame().Scenes().LoadScene("ZUNTInGameLoadingAnimated");
  Do("wait 2.5");
  Do("expect scene LevelSelection");
}

TEST_F(SceneFlow, AValueWrittenBeforeASceneChangeIsReadAfterIt) {
  Start();
  Do("wait 1.3");
  CloseDailyReward();
  NameCompany();
  Do("click Canvas/StartButton");
  Do("wait 2.5");
  Do("click Canvas/Modes/TrainConstructionButton");
  Do("wait 0.2");
  Do("click Canvas/LevelList/SimpleButtons/Level1");
  Do("expect stored SelectedLevel 0");
  Do("wait 2.2");
  Do("expect scene GamePlay");
  Do("expect text Canvas/LevelTitle \"Level 0\"");
  Do("wait 3.5");
  Do("expect scene Gameplay");
}

TEST_F(SceneFlow, AnUnknownTargetLeavesTheLoadingSceneOpenAndIsLoggedOnce) {
  Start();
  Do("wait 1.3");
  ZUNTApplication::LoadLevel("Nowhere");
  Do("wait 5");
  Do("expect scene ZUNTInGameLoadingAnimated");
  EXPECT_EQ(Logged().Count("Scene \"Nowhere\" couldn't be loaded: it is not in the scene catalog"),
            1);
}

TEST_F(SceneFlow, TheWelcomeNoteShowsUntilItIsSeenToItsEndAcrossLaunches) {
  // The menu opens at 1.2 s on the daily reward, which holds the game; the note comes a second
  // after that is closed.
  Start();
  Do("wait 1.3");
  CloseDailyReward();
  Do("wait 1");
  Do("expect active Canvas/WelcomeDialogue");
  Stop();  // left before the note's 20 s: it comes again
  Start();
  Do("wait 1.3");
  CloseDailyReward();
  Do("wait 1");
  Do("expect active Canvas/WelcomeDialogue");
  Do("expect stored IsGameStarted absent");
  Do("wait 20");
  Do("expect inactive Canvas/WelcomeDialogue");
  Do("expect stored IsGameStarted 1");
  Stop();
  Start();
  Do("wait 2.5");
  Do("expect scene MainMenu");
  Do("expect inactive Canvas/WelcomeDialogue");
}

}  // namespace
}  // namespace gw
