// The runner's driver against the real game: failures name the script line and why.

#include <gtest/gtest.h>

#include "frontend/Script.h"
#include "support/GameFixture.h"

namespace gw {
namespace {

// Plays script lines against a started game and checks the words a failing line gives back. One
// test parses a whole script and hands it to a Driver; the other sends single lines through the
// fixture's Do and Try and compares the reason. Both need Start first, and 1.3 s of play before
// they look at objects under Canvas.
class DriverTest : public GameFixture {};

TEST_F(DriverTest, AFailedExpectationStopsTheScriptAtItsLine) {
  Start();
  std::vector<ScriptLine> lines;
  std::vector<ScriptError> errors;
  ASSERT_TRUE(
      ParseScript("wait 1.3\nexpect scene MainMenu\nexpect text Canvas/Title \"Nope\"\nwait 100\n",
                  "menu.gw", lines, errors));
  std::ostringstream out;
  Driver driver(GetGame(), out);
  std::string error;
  EXPECT_FALSE(driver.RunScript(lines, error));
  EXPECT_EQ(error, "menu.gw:3: expect text Canvas/Title \"Nope\": the text is \"Main Menu\"");
  EXPECT_LT(GetRun().GetTime().unscaledTime, 2.0) << "the lines after the failure do not run";
}

TEST_F(DriverTest, LinesThatCannotBeCarriedOutSayWhy) {
  Start();
  Do("wait 1.3");
  std::string why;
  EXPECT_FALSE(Try("click Canvas/Nothing", &why));
  EXPECT_EQ(why, "no object \"Canvas/Nothing\"");
  EXPECT_FALSE(Try("click Canvas/Title", &why));
  EXPECT_NE(why.find("Title"), std::string::npos) << why;
  EXPECT_FALSE(Try("expect stored SelectedLevel 4", &why));
  EXPECT_EQ(why, "the key is not stored");
  // The same key passes with "absent", so the failure above comes from the missing key and not
  // from a misread line.
  EXPECT_TRUE(Try("expect stored SelectedLevel absent"));
  // A real key name passes first, which pins the next failure on the name "warp".
  EXPECT_TRUE(Try("key escape"));
  EXPECT_FALSE(Try("key warp", &why));
  EXPECT_FALSE(Try("press warp", &why));
  EXPECT_EQ(why, "no key is named \"warp\"");
  EXPECT_FALSE(Try("hold Canvas/StartButton Horizontal 1", &why));
  EXPECT_EQ(why, "\"StartButton\" has no joystick");
  EXPECT_FALSE(Try("hold Canvas/Nothing Horizontal 1", &why));
  EXPECT_EQ(why, "no object \"Canvas/Nothing\"");
  Do("dump Canvas/StartButton");
  EXPECT_NE(Output().find("onClick: [Menu -> MainMenuButtons.StartButtonPressed]"),
            std::string::npos)
      << Output();
}

}  // namespace
}  // namespace gw
