// The runner's script language: what it reads, and how it reports a line it cannot.

#include "frontend/Script.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

TEST(Script, ReadsCommandsQuotesAndComments) {
  std::vector<ScriptLine> lines;
  std::vector<ScriptError> errors;
  ASSERT_TRUE(
      ParseScript("# start\nwait 1.2\n\n  click \"Canvas/Start Button\"\n"
                  "expect text Canvas/Title \"Main \\\"Menu\\\" #1\"\naxis Stick Horizontal -1 for "
                  "0.5  # steer left\n",
                  "s.gw", lines, errors));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].line, 2);
  EXPECT_EQ(lines[1].words, (std::vector<std::string>{"click", "Canvas/Start Button"}));
  EXPECT_EQ(lines[2].words[3], "Main \"Menu\" #1") << "a # inside quotes is text";
  EXPECT_EQ(lines[3].words.size(), 6u) << "a # after a command starts a comment";
  EXPECT_EQ(lines[3].line, 6);
}

TEST(Script, MalformedLinesAreAllReportedWithFileAndLine) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"jump 3", "s.gw:1: unknown command \"jump\""},
      {"wait", "s.gw:1: usage: wait SECONDS"},
      {"wait soon", "s.gw:1: wait takes a number of seconds"},
      {"frames -2", "s.gw:1: usage: frames N"},
      {"axis Stick Horizontal 1 during 2", "s.gw:1: usage: axis OBJECT AXIS VALUE for SECONDS"},
      {"drive Truck to 1 2 within 1 for 9",
       "s.gw:1: usage: drive PATH with JOYSTICK to X Z within R for SECONDS"},
      {"drive Truck with Pedals to 1 north within 1 for 9",
       "s.gw:1: drive: \"north\" is not a number"},
      {"drive Truck with Pedals to 1 2 within 0 for 9",
       "s.gw:1: drive: the distance R must be more than 0"},
      {"place Truck 1 2", "s.gw:1: usage: place PATH x y z [yaw]"},
      {"place Truck 1 2 z", "s.gw:1: place: \"z\" is not a number"},
      {"expect weather sunny", "s.gw:1: unknown expectation \"weather\""},
      {"expect text Title \"open", "s.gw:1: unterminated quote"},
  };
  for (const Case& c : cases) {
    std::vector<ScriptLine> lines;
    std::vector<ScriptError> errors;
    EXPECT_FALSE(ParseScript(c.text, "s.gw", lines, errors)) << c.text;
    ASSERT_EQ(errors.size(), 1u) << c.text;
    EXPECT_EQ(errors[0].ToString().rfind(c.message, 0), 0u) << errors[0].ToString();
  }
  std::vector<ScriptLine> lines;
  std::vector<ScriptError> errors;
  ParseScript("wait 1\nbogus\nframes x\n", "s.gw", lines, errors);
  ASSERT_EQ(errors.size(), 2u) << "every bad line is reported before anything runs";
  EXPECT_EQ(errors[1].line, 3);
}

}  // namespace
}  // namespace gw
