// The app template's screen controller: the same screen rules as the construction controller,
// without its log lines, and Home leads to the main menu.

#include <gtest/gtest.h>

#include "game/app/TwinLevel.h"

namespace gw::test {
namespace {

TEST(GameplayScreensHandler, SameScreensWithoutLogLinesAndHomeIsTheMainMenu) {
  TwinLevel t(3, 4);
  EXPECT_EQ(GameplayScreensHandler::Instance(), &t.handler);
  EXPECT_FALSE(t.pause.ActiveSelf());
  EXPECT_FALSE(t.complete.ActiveSelf());
  GameplayScreensHandler::LevelDidCompleted();
  GameplayScreensHandler::LevelDidCompleted();
  EXPECT_TRUE(t.complete.ActiveSelf());
  EXPECT_EQ(SavedProgress().GetInt(keys::UnlockedLevelsCount), 5);
  EXPECT_EQ(t.log->Count("Ad event: GameComplete"), 1);
  EXPECT_FALSE(t.log->Contains("on complete"));

  t.handler.NextLevelButtonPressed();
  EXPECT_EQ(SavedProgress().GetInt(keys::SelectedLevel), 4);
  EXPECT_FALSE(t.log->Contains("SelectedLevel: "));
  EXPECT_EQ(SavedProgress().GetString(keys::ZUNTSceneToLoadName), "Gameplay");

  t.handler.HomeButtonPressed();
  EXPECT_EQ(SavedProgress().GetString(keys::ZUNTSceneToLoadName), "MainMenu");
  EXPECT_EQ(t.log->Count("Ad event: GameplayHome"), 1);
}

}  // namespace
}  // namespace gw::test
