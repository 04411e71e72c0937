// The runner's script language: what it reads, and how it reports a line it cannot.

#include "frontend/Script.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace gw {
namespace {

// Checks how script text becomes checked lines, without playing a game. ParseScript turns a text
// into lines and errors, SplitWords and CheckLine do the work for a single line, and
// ReadScriptFile fetches the text from disk. The table behind ScriptCommands ties them together,
// so one test walks it and compares parsing, usage text and documentation with it.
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
  // The quotes are dropped and the space inside them kept; the indentation before the command
  // makes no word.
  EXPECT_EQ(lines[1].words, (std::vector<std::string>{"click", "Canvas/Start Button"}));
  EXPECT_EQ(lines[2].words[3], "Main \"Menu\" #1") << "a # inside quotes is text";
  EXPECT_EQ(lines[3].words.size(), 6u) << "a # after a command starts a comment";
  EXPECT_EQ(lines[3].line, 6);
}

TEST(Script, MalformedLinesAreAllReportedWithFileAndLine) {
  struct Case {
    // A string_view carries its own length. The last case needs this: its text ends in a zero
    // byte, and a plain C string would stop before it and read as the valid line "wait 1".
    std::string_view text;
    // The start of the expected error. Some cases leave off the tail, so a message may go on after
    // this text.
    const char* message;
  } cases[] = {
      {"jump 3", "s.gw:1: unknown command \"jump\""},
      {"wait", "s.gw:1: usage: wait SECONDS"},
      {"wait soon",
       "s.gw:1: wait: SECONDS must be a number of seconds from 0 to 3600, not \"soon\""},
      {"wait -1", "s.gw:1: wait: SECONDS must be a number of seconds from 0 to 3600, not \"-1\""},
      {"wait 1e30", "s.gw:1: wait: SECONDS must be a number of seconds from 0 to 3600"},
      {"frames -2",
       "s.gw:1: frames: N must be a whole number of frames from 0 to 216000, not \"-2\""},
      {"frames 2147483647", "s.gw:1: frames: N must be a whole number of frames from 0 to 216000"},
      {"frames 1.5", "s.gw:1: frames: N must be a whole number of frames"},
      {"axis Stick Horizontal 1 during 2", "s.gw:1: usage: axis OBJECT AXIS VALUE for SECONDS"},
      {"axis Stick Horizontal 1 for 5000", "s.gw:1: axis: SECONDS must be a number of seconds"},
      {"drive Truck to 1 2 within 1 for 9",
       "s.gw:1: usage: drive PATH with JOYSTICK to X Z within R for SECONDS"},
      {"drive Truck with Pedals to 1 north within 1 for 9",
       "s.gw:1: drive: \"north\" is not a number"},
      {"drive Truck with Pedals to 1 2 within 0 for 9",
       "s.gw:1: drive: R must be a distance above 0, not \"0\""},
      {"place Truck 1 2", "s.gw:1: usage: place PATH x y z [yaw]"},
      {"place Truck 1 2 z", "s.gw:1: place: \"z\" is not a number"},
      {"hold Stick Horizontal", "s.gw:1: usage: hold OBJECT AXIS VALUE"},
      {"hold Stick Horizontal full", "s.gw:1: hold: \"full\" is not a number"},
      {"press", "s.gw:1: usage: press NAME"},
      {"release w now", "s.gw:1: usage: release NAME"},
      {"pointer", "s.gw:1: usage: pointer move|down|up ..."},
      {"pointer drag 1 2", "s.gw:1: unknown pointer \"drag\" (move, down, up)"},
      {"pointer move 10", "s.gw:1: usage: pointer move X Y"},
      {"pointer down 10 20 3",
       "s.gw:1: pointer down: BUTTON must be 0 (primary), 1 (secondary) or 2 (middle), not \"3\""},
      {"pointer up left", "s.gw:1: pointer up: BUTTON must be 0 (primary), 1 (secondary)"},
      {"scroll up", "s.gw:1: scroll: \"up\" is not a number"},
      {"touch down -1 10 20",
       "s.gw:1: touch down: FINGER must be a whole number from 0, not \"-1\""},
      {"touch up", "s.gw:1: usage: touch up FINGER"},
      {"screen 0 720",
       "s.gw:1: screen: WIDTH must be a whole number of pixels from 1 to 16384, not \"0\""},
      {"screen 1280 720.5", "s.gw:1: screen: HEIGHT must be a whole number of pixels"},
      {"expect", "s.gw:1: usage: expect scene|active|inactive|text|stored|log ..."},
      {"expect weather sunny", "s.gw:1: unknown expectation \"weather\" (scene, active"},
      {"expect text Title \"open", "s.gw:1: unterminated quote"},
      {"\xef\xbb\xbfwait 1", "s.gw:1: the file starts with a byte-order mark (U+FEFF)"},
      {"wait\x01 1", "s.gw:1: an invisible character (byte 0x01) at column 5"},
      {std::string_view("wait 1\0", 7), "s.gw:1: an invisible character (byte 0x00) at column 7"},
  };
  for (const Case& c : cases) {
    std::vector<ScriptLine> lines;
    std::vector<ScriptError> errors;
    EXPECT_FALSE(ParseScript(c.text, "s.gw", lines, errors)) << c.text;
    // Stops here if the count is wrong, as the next line reads errors[0]. One bad line gives
    // exactly one error.
    ASSERT_EQ(errors.size(), 1u) << c.text;
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(errors[0].ToString().rfind(c.message, 0), 0u) << errors[0].ToString();
  }
  std::vector<ScriptLine> lines;
  std::vector<ScriptError> errors;
  ParseScript("wait 1\nbogus\nframes x\n", "s.gw", lines, errors);
  ASSERT_EQ(errors.size(), 2u) << "every bad line is reported before anything runs";
  EXPECT_EQ(errors[1].line, 3);
}

TEST(Script, TheParserTheRunnerAndTheDocsReadOneTable) {
  // Every command parses from its own usage line (numbers and keywords filled in) and has a
  // runner operation.
  for (const ScriptCommand& c : ScriptCommands()) {
    std::string line(c.name);
    for (const ScriptArg& a : c.args) {
      const char* sample = a.kind == ScriptArgKind::Duration ? "1h"
                           : a.kind == ScriptArgKind::Time   ? "\"2027-01-02 09:30:00\""
                                                             : "1";
      line += " " + std::string(a.kind == ScriptArgKind::Keyword ? a.name : sample);
    }
    ScriptLine l;
    std::string error;
    ASSERT_TRUE(SplitWords(line, l.words, error));
    EXPECT_EQ(CheckLine(l), "") << line;
    EXPECT_EQ(l.command, &c) << line;
    EXPECT_NE(c.run, nullptr) << c.name;
    EXPECT_NE(ScriptUsage().find(c.Usage()), std::string::npos) << c.name;
  }
  // docs/script-language.md has one row per command, in the table's words.
  std::ifstream in(std::string(GW_SOURCE_DIR) + "/docs/script-language.md");
  std::vector<std::string> documented;
  for (std::string row; std::getline(in, row);) {
    if (row.rfind("| `", 0) != 0) continue;
    const size_t end = row.find("` |");
    if (end != std::string::npos && row.compare(3, 1, "#") != 0)
      documented.push_back(row.substr(3, end - 3));
  }
  std::vector<std::string> usages;
  for (const ScriptCommand& c : ScriptCommands()) usages.push_back(c.Usage());
  EXPECT_EQ(documented, usages);
}

TEST(Script, AScriptFileThatIsNoScriptIsRefusedByName) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running at the same time out of each other's directory.
  const fs::path dir = fs::temp_directory_path() / ("gw_script_" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::string text, error;
  EXPECT_FALSE(ReadScriptFile(dir, text, error));
  EXPECT_EQ(error, dir.string() + ": is a directory, not a script");
  EXPECT_FALSE(ReadScriptFile(dir / "none.gw", text, error));
  EXPECT_EQ(error, (dir / "none.gw").string() + ": cannot read the script (no such file)");
  // This device never reaches an end, so the reader has to give up once it passes its limit of
  // 1048576 bytes (1024 x 1024).
  EXPECT_FALSE(ReadScriptFile("/dev/zero", text, error)) << "read without end";
  EXPECT_EQ(error, "/dev/zero: longer than 1048576 bytes, not a script");
  { std::ofstream(dir / "ok.gw") << "wait 1\n"; }
  // The stream above is a temporary, closed at the end of its statement, so the whole text is on
  // disk by now.
  EXPECT_TRUE(ReadScriptFile(dir / "ok.gw", text, error)) << error;
  EXPECT_EQ(text, "wait 1\n");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace gw
