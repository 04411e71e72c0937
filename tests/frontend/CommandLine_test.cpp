// The groundwork program from a shell: what it says and the status it ends with for inputs
// that are not what they should be.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace gw {
namespace {

namespace fs = std::filesystem;

// Runs the real program through a shell and checks its exit status and everything it printed. Each
// test gets a temporary directory of its own, which holds the script, the data directory and the
// log and is deleted afterwards. Script writes a file and returns the arguments that play it; Run
// executes them and reads the log back. In these tests status 2 goes with a refused script, 1 with
// a missing data directory and 0 with success.
class CommandLine : public testing::Test {
 protected:
  void SetUp() override {
    const char* binary = std::getenv("GW_BINARY");
    // Without a program to run, the tests are skipped and do not fail.
    if (!binary) GTEST_SKIP() << "GW_BINARY is not set";
    binary_ = binary;
    // The random number keeps tests that run at the same time out of each other's files.
    dir_ = fs::temp_directory_path() / ("gw_cli_" + std::to_string(std::random_device{}()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    // The overload taking an error code does not throw if something cannot be deleted.
    fs::remove_all(dir_, ec);
  }

  // Runs the program with `args` (shell words); its exit status, with stdout and stderr in
  // `output`.
  int Run(const std::string& args, std::string& output) {
    const fs::path log = dir_ / "out.log";
    const std::string command =
        "timeout 60 '" + binary_ + "' " + args + " > '" + log.string() + "' 2>&1";
    // A program that hangs is ended by timeout, which then exits with 124, so the status check
    // fails and the test does not wait forever.
    const int status = std::system(command.c_str());
    std::ifstream in(log);
    output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // -1 stands for a shell that did not exit normally, a value no exit status can have.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Script(const std::string& name, std::string_view text) {
    const fs::path file = dir_ / name;
    // The stream is a temporary that closes at the end of this statement, so the script is
    // complete on disk before the program starts. Binary mode keeps bytes such as the byte-order
    // mark unchanged.
    std::ofstream(file, std::ios::binary).write(text.data(), std::streamsize(text.size()));
    return "--headless --data-dir '" + (dir_ / "data").string() + "' --script '" + file.string() +
           "'";
  }

  std::string binary_;
  fs::path dir_;
};

TEST_F(CommandLine, ScriptsThatCannotBeReadEndBeforeTheGameStarts) {
  struct Case {
    std::string args;
    std::string says;
  } cases[] = {
      {"--headless --script '" + dir_.string() + "'", dir_.string() + ": is a directory"},
      {"--headless --script /dev/zero", "/dev/zero: longer than 1048576 bytes, not a script"},
      {Script("bom.gw", "\xef\xbb\xbfwait 1\n"),
       "bom.gw:1: the file starts with a byte-order mark (U+FEFF)"},
      {Script("long.gw", "wait 1\nframes 2147483647\nwait -3\n"),
       "long.gw:2: frames: N must be a whole number of frames from 0 to 216000"},
  };
  for (const Case& c : cases) {
    std::string output;
    EXPECT_EQ(Run(c.args, output), 2) << c.args << "\n" << output;
    EXPECT_NE(output.find(c.says), std::string::npos) << output;
    EXPECT_EQ(output.find("Scene \"Splash\""), std::string::npos) << "nothing ran";
  }
  std::string output;
  Run(Script("long.gw", "wait 1\nframes 2147483647\nwait -3\n"), output);
  EXPECT_NE(output.find("long.gw:3: wait: SECONDS"), std::string::npos) << output;
}

TEST_F(CommandLine, SecondsTakeZeroToAnHourAndARecordingMustBeWritableAtTheStart) {
  const std::string data = "--data-dir '" + (dir_ / "data").string() + "'";
  std::string output;
  for (const char* seconds : {"-1", "3601", "1e9", "nan", "inf", "x", ""}) {
    EXPECT_EQ(Run("--headless --seconds '" + std::string(seconds) + "' " + data, output), 2)
        << seconds;
    EXPECT_NE(output.find("--seconds takes a number of seconds from 0 to 3600"), std::string::npos)
        << output;
  }
  EXPECT_EQ(Run("--headless --seconds 0 " + data, output), 0) << output;
  EXPECT_EQ(Run("--headless --seconds 3600e-3 " + data, output), 0) << output;

  // Refused before the game starts, whether or not a window could open.
  fs::create_directories(dir_ / "locked");
  fs::permissions(dir_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  const bool root = ::geteuid() == 0;  // root writes anywhere
  for (const fs::path& file :
       {dir_ / "missing" / "session.gw", dir_, dir_ / "locked" / "session.gw"}) {
    if (root && file.parent_path().filename() == "locked") continue;
    EXPECT_EQ(Run("--record '" + file.string() + "' " + data, output), 2) << file;
    EXPECT_NE(output.find(file.string() + ": cannot write the recording there"), std::string::npos)
        << output;
    EXPECT_EQ(output.find("Scene \"Splash\""), std::string::npos) << "nothing ran";
  }
  fs::permissions(dir_ / "locked", fs::perms::owner_all);
}

TEST_F(CommandLine, ExpectLogSeesWhatTheStartLogged) {
  std::string output;
  // Without the C++ escapes the line reads: expect log "Scene \"Splash\" opened".
  EXPECT_EQ(Run(Script("start.gw", "expect log \"Scene \\\"Splash\\\" opened\"\n"), output), 0)
      << output;
}

// --now starts the game's clock at a given time: a claim a second after the start is stored
// with that time, whatever the machine's clock says; a time that is not one is refused.
TEST_F(CommandLine, NowStartsTheGamesClockAtTheGivenTime) {
  std::string output;
  const std::string fields = "Canvas/CompanyProfile/EditScreen/MainEditingInfo/";
  const std::string claim = Script("claim.gw",
                                   "wait 1.5\n"
                                   "click DailyRewardDialogue(Clone)/Box/Claim\n"
                                   "expect stored LastSavedTime \"2031-07-09 23:59:31\"\n"
                                   "click " +
                                       fields +
                                       "CompanyNameField\n"
                                       "type Acme\n"
                                       "click " +
                                       fields +
                                       "DriverNameField\n"
                                       "type Jo\n"
                                       "click " +
                                       fields +
                                       "CloseButton\n"
                                       "clock forward 1d2h\n"
                                       "click Canvas/Rewards/DailyRewardButton\n"
                                       "expect active DailyRewardDialogue(Clone)/Box/Claim\n");
  EXPECT_EQ(Run(claim + " --now '2031-07-09 23:59:30'", output), 0) << output;
  for (const char* bad : {"2031-07-09", "tomorrow", "2031-13-01 10:00:00"}) {
    EXPECT_EQ(Run(claim + " --now '" + std::string(bad) + "'", output), 2) << bad;
    EXPECT_NE(output.find("--now takes a local date and time"), std::string::npos) << output;
  }
}

TEST_F(CommandLine, PrefsTakesItsOwnWordsAndSaysWhenThereIsNoDataDirectory) {
  const std::string data = "--data-dir '" + (dir_ / "data").string() + "'";
  std::string output;
  // The data directory does not exist yet, so set has to create it. The value -1 must not be taken
  // for an option, and neither must --seed below.
  EXPECT_EQ(Run("prefs set TotalCoins int -1 " + data, output), 0) << output;
  // Here the option comes before the command, which has to work as well.
  EXPECT_EQ(Run(data + " prefs get TotalCoins", output), 0) << output;
  EXPECT_EQ(output, "-1\n");
  EXPECT_EQ(Run("prefs set DriverName text --seed " + data, output), 0) << output;
  EXPECT_EQ(Run("prefs get DriverName " + data, output), 0) << output;
  EXPECT_EQ(output, "--seed\n");

  const std::string missing = (dir_ / "nowhere").string();
  for (const char* command : {"list", "get TotalCoins", "clear"}) {
    EXPECT_EQ(Run(std::string("prefs ") + command + " --data-dir '" + missing + "'", output), 1)
        << command;
    EXPECT_EQ(output, "prefs: there is no data directory " + missing + "\n") << command;
  }
  // Commands that only read or clear must not create the directory they failed to find.
  EXPECT_FALSE(fs::exists(missing)) << "looking made nothing";
}

}  // namespace
}  // namespace gw
