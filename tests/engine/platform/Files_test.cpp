// The player's data directory, the assets directory and safe file names.

#include "engine/platform/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Run.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

TEST(Files, SafeNamesAndTheDataDirectory) {
  EXPECT_EQ(SafeFileName("com.example.game.xml"), "com.example.game.xml");
  EXPECT_EQ(SafeFileName(" .hidden "), "hidden");
  EXPECT_EQ(SafeFileName("a/b/"), "file");
  EXPECT_EQ(SafeFileName(std::string(300, 'x')).size(), 128u);
  EXPECT_EQ(SafeFileName(std::string(127, 'x') + "é").size(), 127u) << "letters are not split";

  // The environment picks the directories unless the front-end sets them.
  struct Env {
    const char* name;
    std::string saved;
    bool had;
    Env(const char* n, const char* value) : name(n), had(std::getenv(n) != nullptr) {
      if (had) saved = std::getenv(n);
      ::setenv(n, value, 1);
    }
    ~Env() { had ? ::setenv(name, saved.c_str(), 1) : ::unsetenv(name); }
  };
  {
    Env data("XDG_DATA_HOME", "/tmp/xdg");
    Env assets("GW_ASSETS", "/opt/groundwork/assets");
    EXPECT_EQ(Files::DefaultPersistentDataPath(), fs::path("/tmp/xdg/groundwork"));
    EXPECT_EQ(Files::FindApplicationDataPath(), fs::path("/opt/groundwork/assets"));
  }

  gw::Run run;
  Files& files = run.Get<Files>();
  files.SetPersistentDataPath("/data");
  EXPECT_EQ(files.PersistentFile("../prefs.sqlite3"), fs::path("/data/prefs.sqlite3"));
}

}  // namespace
}  // namespace gw
