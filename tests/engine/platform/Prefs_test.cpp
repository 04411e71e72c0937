#include "engine/platform/Prefs.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "frontend/PrefsCommand.h"

extern char** environ;

namespace gw {
namespace {

namespace fs = std::filesystem;

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> serial = 0;
    dir_ = fs::temp_directory_path() /
           ("gw_prefs_" + std::to_string(getpid()) + "_" + std::to_string(serial++) + "_" +
            std::to_string(std::random_device{}()));
    fs::create_directories(dir_);
    file_ = dir_ / "prefs.db";
    log_.AddSink(cap_);
    Log::SetCurrent(&log_);
  }
  void TearDown() override {
    Log::SetCurrent(nullptr);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  int ErrorLines() const {
    int n = 0;
    for (const LogEntry& e : cap_->Entries()) n += e.level != LogLevel::Info;
    return n;
  }

  fs::path dir_;
  fs::path file_;
  std::shared_ptr<CaptureSink> cap_ = std::make_shared<CaptureSink>();
  Log log_;
};

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

int KeepFirstValue(void* out, int, char** values, char**) {
  if (values[0]) *static_cast<std::string*>(out) = values[0];
  return 0;
}

void RunSql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// --- values ---------------------------------------------------------------------------------

TEST_F(PrefsTest, AbsentKeysReadAsZeroOrTheReadersDefaultAndStayAbsent) {
  Prefs prefs;
  EXPECT_EQ(prefs.GetInt("SelectedLevel"), 0);
  EXPECT_EQ(prefs.GetFloat("EffectsVolume"), 0.0f);
  EXPECT_EQ(prefs.GetString("CompanyName"), "");
  EXPECT_EQ(prefs.GetInt("IsFirstTime", 1), 1);
  EXPECT_EQ(prefs.GetFloat("BackgroundMusicVolume", 0.75f), 0.75f);
  EXPECT_EQ(prefs.GetString("LastSavedTime", "never"), "never");
  EXPECT_FALSE(prefs.HasKey("SelectedLevel"));
  EXPECT_FALSE(prefs.HasKey("IsFirstTime"));
  EXPECT_TRUE(prefs.Entries().empty());
  EXPECT_EQ(ErrorLines(), 0);
}

// Every kind at its edges, checked in memory and again after a reopen of the file.
TEST_F(PrefsTest, ValuesSurviveAReopenExactly) {
  const std::vector<std::pair<std::string, int>> ints = {{"Zero", 0},
                                                         {"Min", std::numeric_limits<int>::min()},
                                                         {"Max", std::numeric_limits<int>::max()},
                                                         {"Minus", -1}};
  const std::vector<std::pair<std::string, float>> floats = {
      {"Tenth", 0.1f},
      {"NegZero", -0.0f},
      {"Inf", std::numeric_limits<float>::infinity()},
      {"Tiny", std::numeric_limits<float>::denorm_min()},
      {"Big", std::numeric_limits<float>::max()},
      {"NaN", std::numeric_limits<float>::quiet_NaN()}};
  const std::vector<std::pair<std::string, std::string>> texts = {
      {"Empty", ""},
      {"Date", "3/14/2024 9:26:53 PM"},
      {"Unicode", "Gr\xc3\xbc\xc3\x9f Gott \xe2\x9c\x93"},
      {"Quotes", "it's \"quoted\"; DROP TABLE prefs; --"},
      {std::string("Nul\0Key", 7), std::string("a\0b\tc\n", 6)},
      {"Long", std::string(100000, 'z')}};
  auto check = [&](Prefs& prefs) {
    for (const auto& [key, value] : ints) EXPECT_EQ(prefs.GetInt(key, 7), value) << key;
    for (const auto& [key, value] : floats) {
      float got = prefs.GetFloat(key, 7.0f);
      if (std::isnan(value)) {
        EXPECT_TRUE(std::isnan(got)) << key;
      } else {
        EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(value)) << key;
      }
    }
    for (const auto& [key, value] : texts) EXPECT_EQ(prefs.GetString(key, "7"), value) << key;
    EXPECT_EQ(prefs.Entries().size(), ints.size() + floats.size() + texts.size());
  };
  {
    auto prefs = Prefs::Open(file_);
    for (const auto& [key, value] : ints) prefs->SetInt(key, value);
    for (const auto& [key, value] : floats) prefs->SetFloat(key, value);
    for (const auto& [key, value] : texts) prefs->SetString(key, value);
    check(*prefs);
    ASSERT_TRUE(prefs->Flush());
  }
  auto reopened = Prefs::Open(file_);
  check(*reopened);
  EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(PrefsTest, ReadingWithAnotherKindGivesTheDefaultAndWarnsOncePerKind) {
  Prefs prefs;
  prefs.SetFloat("MainColorR", 0.5f);
  EXPECT_EQ(prefs.GetInt("MainColorR", 7), 7);
  EXPECT_EQ(prefs.GetInt("MainColorR"), 0);
  EXPECT_EQ(prefs.GetString("MainColorR", "d"), "d");
  EXPECT_EQ(prefs.GetFloat("MainColorR"), 0.5f);
  ASSERT_EQ(cap_->Entries().size(), 2u);
  EXPECT_EQ(cap_->Entries()[0].level, LogLevel::Warning);
  EXPECT_TRUE(cap_->Contains("\"MainColorR\" holds a float value but was read as int"));
  EXPECT_TRUE(cap_->Contains("\"MainColorR\" holds a float value but was read as text"));

  // A set with another kind replaces the value and its kind.
  prefs.SetString("MainColorR", "red");
  EXPECT_EQ(prefs.GetString("MainColorR"), "red");
  EXPECT_EQ(prefs.GetFloat("MainColorR", -1.0f), -1.0f);
  prefs.SetInt("MainColorR", 0);
  EXPECT_EQ(prefs.GetInt("MainColorR", 7), 0);
}

TEST_F(PrefsTest, KeysAreExactCaseSensitiveTexts) {
  Prefs prefs;
  for (int i = 0; i < 12; ++i) prefs.SetInt("Tools" + std::to_string(i), i + 100);
  prefs.SetInt("InformationVersion1.5", 1);
  prefs.SetInt("InformationVersion2", 2);
  EXPECT_EQ(prefs.GetInt("Tools1"), 101);
  EXPECT_EQ(prefs.GetInt("Tools11"), 111);
  EXPECT_EQ(prefs.GetInt("tools1"), 0);
  EXPECT_EQ(prefs.GetInt("TOOLS1"), 0);
  EXPECT_EQ(prefs.GetInt("Tools"), 0);
  EXPECT_EQ(prefs.GetInt("InformationVersion15"), 0);
  EXPECT_EQ(prefs.GetInt("InformationVersion1.5"), 1);
  EXPECT_EQ(prefs.GetInt("InformationVersion2"), 2);
  // A key that is a slice of a longer text, not terminated where it ends.
  std::string_view line = "Tools3Extra";
  EXPECT_EQ(prefs.GetInt(line.substr(0, 6)), 103);
  EXPECT_TRUE(prefs.HasKey(line.substr(0, 6)));
  EXPECT_FALSE(prefs.HasKey(line.substr(0, 7)));
}

TEST_F(PrefsTest, DeleteAllEmptiesTheFileAndKeepsLaterSets) {
  {
    auto prefs = Prefs::Open(file_);
    prefs->SetInt("SelectedLevel", 4);
    prefs->SetString("CompanyName", "Dig & Co");
    ASSERT_TRUE(prefs->Flush());
    prefs->DeleteAll();
    EXPECT_FALSE(prefs->HasKey("SelectedLevel"));
    prefs->SetInt("UnlockedLevelsCount", 1);
    // no explicit flush: closing the store writes it
  }
  auto prefs = Prefs::Open(file_);
  ASSERT_EQ(prefs->Entries().size(), 1u);
  EXPECT_EQ(prefs->GetInt("UnlockedLevelsCount"), 1);
  EXPECT_EQ(prefs->GetString("CompanyName", "none"), "none");
}

// --- when values reach the file -------------------------------------------------------------

TEST_F(PrefsTest, TickWritesOnceTheOldestChangeIsASecondOld) {
  auto prefs = Prefs::Open(file_);
  auto onDisk = [&] { return Prefs::Open(file_)->GetInt("TotalCoins", -1); };

  prefs->Tick(10.0);
  int coins = 0;
  prefs->SetInt("TotalCoins", ++coins);
  for (double t : {10.016, 10.5, 10.99}) {
    prefs->Tick(t);
    prefs->SetInt("TotalCoins", ++coins);
  }
  EXPECT_EQ(prefs->WriteTransactions(), 0u);
  EXPECT_EQ(onDisk(), -1);
  prefs->SetInt("TotalDiamonds", 2);
  prefs->Tick(11.0);
  EXPECT_EQ(prefs->WriteTransactions(), 1u);
  EXPECT_EQ(onDisk(), coins);

  // Quiet frames and sets of an unchanged value write nothing.
  for (int frame = 1; frame <= 180; ++frame) {
    prefs->SetInt("TotalCoins", coins);
    prefs->Tick(11.0 + frame / 60.0);
  }
  EXPECT_EQ(prefs->WriteTransactions(), 1u);
  EXPECT_TRUE(prefs->Flush());
  EXPECT_EQ(prefs->WriteTransactions(), 1u);

  // A change made before any tick counts from the first tick that follows it.
  auto late = Prefs::Open(dir_ / "late.db");
  late->SetInt("ImageName", 1);
  late->Tick(50.0);
  late->Tick(50.9);
  EXPECT_EQ(late->WriteTransactions(), 0u);
  late->Tick(51.0);
  EXPECT_EQ(late->WriteTransactions(), 1u);
}

// Two stores on one file: each writes only its own changes, so neither undoes the other's.
TEST_F(PrefsTest, FlushWritesOnlyChangedKeys) {
  {
    auto seed = Prefs::Open(file_);
    seed->SetInt("SelectedAvatar", 1);
    seed->SetInt("SelectedLogo", 1);
  }
  auto first = Prefs::Open(file_);
  auto second = Prefs::Open(file_);
  second->SetInt("SelectedAvatar", 2);
  ASSERT_TRUE(second->Flush());
  first->SetInt("SelectedLogo", 3);
  ASSERT_TRUE(first->Flush());
  first.reset();
  second.reset();
  auto prefs = Prefs::Open(file_);
  EXPECT_EQ(prefs->GetInt("SelectedAvatar"), 2);
  EXPECT_EQ(prefs->GetInt("SelectedLogo"), 3);
}

// --- failures -------------------------------------------------------------------------------

// A file size limit of zero makes every write to a regular file fail, for root as well.
class NoFileWrites {
 public:
  NoFileWrites() {
    getrlimit(RLIMIT_FSIZE, &saved_);
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit none = saved_;
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
  }
  ~NoFileWrites() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit saved_{};
  sighandler_t oldHandler_{};
};

TEST_F(PrefsTest, AFailedWriteKeepsTheValuesAndIsRetried) {
  auto prefs = Prefs::Open(file_);
  prefs->SetInt("TotalCoins", 10);
  ASSERT_TRUE(prefs->Flush());
  {
    NoFileWrites full;
    prefs->SetInt("TotalCoins", 20);
    prefs->SetString("DriverName", "Sam");
    EXPECT_FALSE(prefs->Flush());
    EXPECT_FALSE(prefs->Flush());
    prefs->Tick(0.0);
    prefs->Tick(5.0);
  }
  EXPECT_EQ(prefs->GetInt("TotalCoins"), 20);
  EXPECT_EQ(prefs->WriteTransactions(), 1u);
  EXPECT_EQ(ErrorLines(), 1);  // a run of failures is reported once
  EXPECT_TRUE(cap_->Contains("could not save to " + file_.string()));

  prefs->Tick(5.5);
  EXPECT_EQ(prefs->WriteTransactions(), 1u);  // the retry waits a full second after a failure
  prefs->Tick(6.0);
  EXPECT_EQ(prefs->WriteTransactions(), 2u);
  EXPECT_TRUE(cap_->Contains("works again"));
  prefs.reset();
  auto reopened = Prefs::Open(file_);
  EXPECT_EQ(reopened->GetInt("TotalCoins"), 20);
  EXPECT_EQ(reopened->GetString("DriverName"), "Sam");
}

TEST_F(PrefsTest, AnUnreachableFileIsRetriedUntilItCanBeCreated) {
  fs::path blocked = dir_ / "saves";
  WriteAll(blocked, "a file where the directory should be");
  fs::path file = blocked / "prefs.db";
  auto prefs = Prefs::Open(file);
  EXPECT_EQ(ErrorLines(), 1);
  EXPECT_TRUE(cap_->Contains("cannot open the store file " + file.string()));
  prefs->SetInt("PrivacyPolicy", 1);
  EXPECT_EQ(prefs->GetInt("PrivacyPolicy"), 1);
  EXPECT_FALSE(prefs->Flush());
  EXPECT_EQ(ErrorLines(), 1);

  fs::remove(blocked);
  fs::create_directory(blocked);
  EXPECT_TRUE(prefs->Flush());
  prefs.reset();
  EXPECT_EQ(Prefs::Open(file)->GetInt("PrivacyPolicy"), 1);
  EXPECT_FALSE(fs::exists(file.string() + ".damaged-1"));
}

// Another program holding the file's lock for as long as it lives.
class FileLock {
 public:
  explicit FileLock(const fs::path& file) {
    sqlite3_open(file.c_str(), &db_);
    int rc = sqlite3_exec(db_, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr,
                          nullptr);
    EXPECT_EQ(rc, SQLITE_OK) << sqlite3_errmsg(db_);
  }
  ~FileLock() {
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
  }

 private:
  sqlite3* db_ = nullptr;
};

TEST_F(PrefsTest, AStoreLockedAtStartLoadsTheFileWhenFreedAndKeepsOnlyWhatTheGameSet) {
  {
    auto prefs = Prefs::Open(file_);
    prefs->SetInt("UnlockedLevelsCount", 5);
    prefs->SetInt("LaunchedCount", 40);
    prefs->SetInt("SelectedLevel", 2);
    prefs->SetInt("IsFirstTime", 2);
    prefs->SetString("CompanyName", "Dig & Co");
  }
  auto lock = std::make_unique<FileLock>(file_);
  auto prefs = Prefs::Open(file_);
  EXPECT_TRUE(cap_->Contains("cannot open the store file"));
  // The game runs on defaults: repairs and counters from what it read as absent...
  if (prefs->GetInt("UnlockedLevelsCount") == 0) prefs->SetInt("UnlockedLevelsCount", 1);
  prefs->SetInt("LaunchedCount", prefs->GetInt("LaunchedCount") + 1);
  prefs->SetInt("IsFirstTime", prefs->GetInt("IsFirstTime", 1) + 1);
  prefs->SetInt("IsFirstTime", prefs->GetInt("IsFirstTime") + 1);  // a guess built on a guess
  // ...and values it really set: blind, or over a guess it never looked at again.
  prefs->GetInt("SelectedLevel");
  prefs->SetInt("SelectedLevel", 0);
  prefs->SetInt("SelectedLevel", 3);
  prefs->SetString("DriverName", "Sam");
  prefs->SetString("CompanyName", "Mud Ltd");

  // Retries while the lock is held give up at once: only the first attempt waited.
  const uint64_t waits = prefs->LockWaits();
  EXPECT_EQ(waits, 1u);
  for (int second = 0; second < 10; ++second) prefs->Tick(second);
  EXPECT_FALSE(prefs->Flush());
  EXPECT_EQ(prefs->LockWaits(), waits);
  EXPECT_EQ(prefs->WriteTransactions(), 0u);

  lock.reset();
  EXPECT_TRUE(prefs->Flush());
  auto expectProgress = [](Prefs& p) {
    EXPECT_EQ(p.GetInt("UnlockedLevelsCount"), 5);
    EXPECT_EQ(p.GetInt("LaunchedCount"), 40);
    EXPECT_EQ(p.GetInt("IsFirstTime"), 2);
    EXPECT_EQ(p.GetInt("SelectedLevel"), 3);
    EXPECT_EQ(p.GetString("DriverName"), "Sam");
    EXPECT_EQ(p.GetString("CompanyName"), "Mud Ltd");
  };
  expectProgress(*prefs);
  prefs.reset();
  expectProgress(*Prefs::Open(file_));

  // A clear made while the file was out of reach is the game's own: nothing comes back.
  lock = std::make_unique<FileLock>(file_);
  prefs = Prefs::Open(file_);
  prefs->DeleteAll();
  prefs->SetInt("LaunchedCount", prefs->GetInt("LaunchedCount") + 1);
  lock.reset();
  EXPECT_TRUE(prefs->Flush());
  prefs.reset();
  prefs = Prefs::Open(file_);
  EXPECT_EQ(prefs->Entries().size(), 1u);
  EXPECT_EQ(prefs->GetInt("LaunchedCount"), 1);
}

// A store locked by another program for the whole run: at exit the game waits a while for the
// lock; freed meanwhile, nothing is lost; held on, the changes are given up, and the log says so.
TEST_F(PrefsTest, ExitWaitsABoundedTimeForALockHeldTheWholeRun) {
  ASSERT_TRUE(Prefs::Open(file_)->Flush());
  for (bool freed : {true, false}) {
    SCOPED_TRACE(freed ? "freed during the wait" : "held on");
    cap_->Clear();
    auto lock = std::make_unique<FileLock>(file_);
    auto prefs = Prefs::Open(file_);
    prefs->SetInt("UnlockedLevelsCount", freed ? 4 : 9);
    EXPECT_FALSE(prefs->Flush());
    std::thread release;
    if (freed) {
      release = std::thread([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        lock.reset();
      });
    }
    prefs.reset();
    if (release.joinable()) release.join();
    lock.reset();
    EXPECT_TRUE(cap_->Contains("is locked by another program; waiting up to 3 s to save"));
    EXPECT_EQ(cap_->Contains("the last changes to " + file_.string() + " could not be written"),
              !freed);
    EXPECT_EQ(Prefs::Open(file_)->GetInt("UnlockedLevelsCount"), 4);
  }
}

// The page size of a store file and the root page of its key index.
struct Layout {
  int pageSize = 0;
  int indexRoot = 0;
};

Layout LayoutOf(const fs::path& file) {
  Layout layout;
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) return layout;
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db,
                     "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM "
                     "sqlite_master WHERE type = 'index' AND tbl_name = 'prefs'",
                     -1, &stmt, nullptr);
  if (sqlite3_step(stmt) == SQLITE_ROW) {
    layout.indexRoot = sqlite3_column_int(stmt, 0);
    layout.pageSize = sqlite3_column_int(stmt, 1);
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return layout;
}

std::string QuickCheck(const fs::path& file) {
  std::string quick;
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db, "PRAGMA quick_check", KeepFirstValue, &quick, nullptr);
  sqlite3_close(db);
  return quick;
}

std::string PrefsGet(const fs::path& file, const std::string& key) {
  std::ostringstream out, err;
  if (PrefsCommand({"get", key}, file, out, err) != 0) return "(" + err.str() + ")";
  std::string value = out.str();
  if (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

// Damage a store as a cut copy, a stray write or a failing disk leaves it: what still reads is
// kept, in place when rebuilding the indexes mends it, else copied into a fresh file beside the
// damaged one; the log says how many values were kept and how many lost.
TEST_F(PrefsTest, ADamagedStoreKeepsEveryValueThatStillReads) {
  const std::vector<std::pair<std::string, std::string>> progress = {
      {"UnlockedLevelsCount", "5"},
      {"TotalCoins", "777"},
      {"LaunchedCount", "7"},
      {"LastLaunchTime", "2026-05-04 10:20:30"},
      {"DayBasedRatingTimeStart", "2026-05-01 08:00:00"}};
  auto make = [&](int filler) {
    auto prefs = Prefs::Open(file_);
    for (const auto& [key, value] : progress) {
      if (key.find("Time") != std::string::npos)
        prefs->SetString(key, value);
      else
        prefs->SetInt(key, std::stoi(value));
    }
    for (int i = 0; i < filler; ++i)
      prefs->SetString("Filler" + std::to_string(i), std::string(80, 'v'));
  };

  struct Case {
    const char* name;
    // Damages the file; returns how many rows it takes (-1: the whole file).
    std::function<int(std::string& bytes, const Layout&)> damage;
    bool setAside;
    // Filler rows: enough for several table pages, the ones a broken page takes.
    int filler = 300;
  };
  const std::vector<Case> cases = {
      {"one index entry broken",
       [](std::string& bytes, const Layout& l) {
         // Rewrite one key in the index only: still in order, but no longer the table's key.
         const size_t page = static_cast<size_t>(l.indexRoot - 1) * l.pageSize;
         const size_t at = bytes.find("LaunchedCount", page);
         if (at >= page + l.pageSize) return -2;
         bytes[at + 12] = 'u';
         return 0;
       },
       false, 0},
      {"one byte cut",
       [](std::string& bytes, const Layout&) {
         bytes.pop_back();  // of the small store of a player: its last page is the index's
         return 0;
       },
       false, 0},
      {"a page of rows broken",
       [](std::string& bytes, const Layout& l) {
         // A leaf page of the table (type 13) holding filler only.
         for (size_t page = 1; page * l.pageSize < bytes.size(); ++page) {
           const size_t at = page * l.pageSize;
           const std::string_view text(bytes.data() + at, l.pageSize);
           if (bytes[at] != 13 || text.find("Filler1") == std::string_view::npos ||
               text.find("Unlocked") != std::string_view::npos ||
               text.find("Time") != std::string_view::npos ||
               text.find("Coins") != std::string_view::npos ||
               text.find("Launched") != std::string_view::npos)
             continue;
           const int cells = (static_cast<unsigned char>(bytes[at + 3]) << 8) |
                             static_cast<unsigned char>(bytes[at + 4]);
           std::fill(bytes.begin() + static_cast<long>(at),
                     bytes.begin() + static_cast<long>(at + l.pageSize), '\xab');
           return cells;
         }
         return -2;
       },
       true},
      {"header broken",
       [](std::string& bytes, const Layout&) {
         std::fill(bytes.begin(), bytes.begin() + 100, '\x5a');
         return -1;
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* extra : {"", "-wal", "-shm", ".damaged-1", ".damaged-1-wal"})
      fs::remove(file_.string() + extra);
    cap_->Clear();
    make(c.filler);
    const Layout layout = LayoutOf(file_);
    ASSERT_GT(layout.pageSize, 0);
    std::string bytes = ReadAll(file_);
    const int taken = c.damage(bytes, layout);
    ASSERT_NE(taken, -2) << "the damage found nothing to break";
    WriteAll(file_, bytes);
    if (std::string_view(c.name) == "one index entry broken") {
      ASSERT_EQ(QuickCheck(file_), "ok") << "a damage the quick check does not see";
    }

    const int total = static_cast<int>(progress.size()) + c.filler;
    {
      auto prefs = Prefs::Open(file_);
      EXPECT_EQ(static_cast<int>(prefs->Entries().size()), taken < 0 ? 0 : total - taken);
      prefs->SetInt("SelectedLevel", 3);
    }
    const fs::path aside = file_.string() + ".damaged-1";
    EXPECT_EQ(fs::exists(aside), c.setAside);
    if (taken > 0) {
      EXPECT_TRUE(
          cap_->Contains(fmt::format("moved it to {} and kept the {} values that still "
                                     "read in a fresh file, {} lost",
                                     aside.string(), total - taken, taken)));
    } else if (taken < 0) {
      EXPECT_TRUE(cap_->Contains("moved it to " + aside.string() + " and started with default"));
    } else {
      EXPECT_TRUE(cap_->Contains("rebuilt its indexes, every value kept"));
    }
    EXPECT_EQ(ErrorLines(), 1);
    // What was kept reads back through the tool, and what is saved now stays.
    for (const auto& [key, value] : progress) {
      if (taken < 0)
        EXPECT_EQ(PrefsGet(file_, key).front(), '(') << key << " is gone with the header";
      else
        EXPECT_EQ(PrefsGet(file_, key), value) << key;
    }
    EXPECT_EQ(PrefsGet(file_, "SelectedLevel"), "3");
    EXPECT_EQ(QuickCheck(file_), "ok");
  }
}

TEST_F(PrefsTest, WritingPastTheFileSizeLimitIsALoggedFailureNotTheEnd) {
  auto prefs = Prefs::Open(file_);
  ASSERT_TRUE(prefs->Flush());
  EXPECT_EXIT(
      {
        signal(SIGXFSZ, SIG_DFL);  // as a fresh program has it
        auto child = Prefs::Open(file_);
        rlimit none{};
        getrlimit(RLIMIT_FSIZE, &none);
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
        child->SetString("CompanyName", std::string(70000, 'x'));
        std::exit(child->Flush() ? 0 : 3);
      },
      testing::ExitedWithCode(3), "");
}

TEST(SaturatingAdd, StopsAtTheEndsOfTheRange) {
  constexpr int Max = std::numeric_limits<int>::max();
  constexpr int Min = std::numeric_limits<int>::min();
  EXPECT_EQ(SaturatingAdd(40, 1), 41);
  EXPECT_EQ(SaturatingAdd(Max, 1), Max);
  EXPECT_EQ(SaturatingAdd(Max - 10, 1000), Max);
  EXPECT_EQ(SaturatingAdd(Min, -1), Min);
  EXPECT_EQ(SaturatingAdd(Min, Max), -1);
}

TEST_F(PrefsTest, ADamagedFileIsSetAsideAndTheStoreStartsEmpty) {
  // A store large enough to span many pages, then one of its table pages overwritten.
  fs::path sample = dir_ / "sample.db";
  {
    auto prefs = Prefs::Open(sample);
    for (int i = 0; i < 300; ++i) prefs->SetString("Key" + std::to_string(i), std::string(80, 'v'));
  }
  std::string corrupt = ReadAll(sample);
  ASSERT_GT(corrupt.size(), 3 * 4096u);
  std::fill(corrupt.begin() + 4096, corrupt.begin() + 2 * 4096, '\xab');

  struct Case {
    const char* name;
    std::function<void()> make;
    bool damaged;
  };
  const std::vector<Case> cases = {
      {"garbage", [&] { WriteAll(file_, "this is not a database, just some bytes"); }, true},
      {"broken page", [&] { WriteAll(file_, corrupt); }, true},
      {"other database", [&] { RunSql(file_, "CREATE TABLE scores (name TEXT, points INT)"); },
       true},
      {"wrong columns", [&] { RunSql(file_, "CREATE TABLE prefs (key TEXT, value)"); }, true},
      {"empty file", [&] { WriteAll(file_, ""); }, false},
  };
  int asideCount = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cap_->Clear();
    c.make();
    std::string original = ReadAll(file_);
    {
      auto prefs = Prefs::Open(file_);
      EXPECT_TRUE(prefs->Entries().empty());
      prefs->SetInt("SelectedLevel", 3);
    }
    if (c.damaged) {
      ++asideCount;
      fs::path aside = file_.string() + ".damaged-" + std::to_string(asideCount);
      ASSERT_EQ(cap_->Entries().size(), 1u);
      EXPECT_EQ(cap_->Entries()[0].level, LogLevel::Error);
      EXPECT_TRUE(cap_->Contains("store file " + file_.string() + " is damaged"));
      EXPECT_TRUE(cap_->Contains(aside.string()));
      EXPECT_EQ(ReadAll(aside), original);
    } else {
      EXPECT_EQ(ErrorLines(), 0);
    }
    EXPECT_EQ(Prefs::Open(file_)->GetInt("SelectedLevel"), 3);
    for (const char* extra : {"", "-wal", "-shm"}) fs::remove(file_.string() + extra);
  }
  EXPECT_FALSE(fs::exists(file_.string() + ".damaged-5"));
}

// --- crash safety ---------------------------------------------------------------------------

struct Child {
  pid_t pid = -1;
  int out = -1;
};

Child SpawnWriter(const fs::path& store) {
  std::string program = GW_BINARY_DIR "/tests/prefs_writer_child";
  std::string storeArg = store.string();
  int fds[2];
  if (pipe(fds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  char* argv[] = {program.data(), storeArg.data(), nullptr};
  Child child;
  if (posix_spawn(&child.pid, program.c_str(), &actions, nullptr, argv, environ) != 0) {
    child.pid = -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  child.out = fds[0];
  return child;
}

// The complete lines in what the child printed (an unterminated last line may be cut short).
int CompleteLines(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Reads what the child prints until `deadline`, or everything up to its end when it is gone
// (`toEnd`); in both cases no further than its first `lines` complete lines.
void ReadUntil(int fd, std::string& text, std::chrono::steady_clock::time_point deadline,
               bool toEnd, int lines = std::numeric_limits<int>::max()) {
  char buffer[4096];
  while (CompleteLines(text) < lines) {
    int waitMs = -1;
    if (!toEnd) {
      auto left = deadline - std::chrono::steady_clock::now();
      waitMs = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
      if (waitMs <= 0) return;
    }
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, waitMs) <= 0) return;
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return;
    text.append(buffer, static_cast<size_t>(n));
  }
}

int LastFlushed(const std::string& text) {
  int last = 0;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (lines.eof()) break;  // an unterminated line may be cut short
    if (line.rfind("flushed ", 0) == 0) last = std::max(last, std::stoi(line.substr(8)));
  }
  return last;
}

TEST_F(PrefsTest, KillingAWriterAtAnyMomentKeepsEveryFlushedValue) {
  ASSERT_TRUE(fs::exists(GW_BINARY_DIR "/tests/prefs_writer_child"));
  unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  // The kill is timed from what the writer itself has done, not from its spawn, so that it
  // lands in the middle of the writing however slowly the machine starts a process: after a
  // random number of its flushes (none: while it writes its first round), then a random
  // fraction of a round later.
  std::uniform_int_distribution<int> flushesBeforeKill(0, 6);
  std::uniform_int_distribution<int> delayUs(0, 3000);

  int reported = 0;
  int roundsWithFlushes = 0;
  auto stop = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  for (int round = 0; round < 250 && std::chrono::steady_clock::now() < stop; ++round) {
    Child child = SpawnWriter(file_);
    ASSERT_GT(child.pid, 0);
    std::string printed;
    const int flushes = round == 0 ? 1 : flushesBeforeKill(rng);
    ReadUntil(child.out, printed, std::chrono::steady_clock::now() + std::chrono::seconds(60),
              false, 1 + flushes);
    ASSERT_GE(CompleteLines(printed), 1 + flushes)
        << "round " << round << ": the writer did not get that far, output:\n"
        << printed;
    ReadUntil(child.out, printed,
              std::chrono::steady_clock::now() + std::chrono::microseconds(delayUs(rng)), false);
    kill(child.pid, SIGKILL);
    int status = 0;
    waitpid(child.pid, &status, 0);
    ReadUntil(child.out, printed, {}, true);
    close(child.out);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer ended by itself, status " << status << ", output:\n"
        << printed;

    int flushed = LastFlushed(printed);
    roundsWithFlushes += flushed > 0;
    reported = std::max(reported, flushed);
    auto prefs = Prefs::Open(file_);
    ASSERT_EQ(ErrorLines(), 0) << "round " << round << ": " << cap_->Entries()[0].text;
    int counter = prefs->GetInt("Counter");
    ASSERT_GE(counter, reported) << "round " << round;
    // The keys of one round were written in one transaction.
    ASSERT_EQ(prefs->GetString("Note", "n=0"), "n=" + std::to_string(counter));
    ASSERT_EQ(prefs->GetFloat("Half"), static_cast<float>(counter % 1000) * 0.5f);
  }
  EXPECT_GT(roundsWithFlushes, 0) << "the writer was never killed after a flush";
  EXPECT_FALSE(fs::exists(file_.string() + ".damaged-1"));
}

// --- the command-line tool ------------------------------------------------------------------

TEST_F(PrefsTest, CommandListsGetsSetsAndClears) {
  auto run = [&](std::vector<std::string> args, std::string* output = nullptr) {
    std::ostringstream out, err;
    int code = PrefsCommand(args, file_, out, err);
    if (output) *output = out.str();
    if (code == 2) {
      EXPECT_NE(err.str().find("usage:"), std::string::npos);
    }
    return code;
  };
  EXPECT_EQ(run({"set", "TotalCoins", "int", "-250"}), 0);
  EXPECT_EQ(run({"set", "EffectsVolume", "float", "0.3"}), 0);
  EXPECT_EQ(run({"set", "CompanyName", "text", "Dig\tCo"}), 0);

  std::string output;
  EXPECT_EQ(run({"list"}, &output), 0);
  EXPECT_EQ(output,
            "CompanyName\ttext\tDig\\tCo\n"
            "EffectsVolume\tfloat\t0.3\n"
            "TotalCoins\tint\t-250\n");
  EXPECT_EQ(run({"get", "TotalCoins"}, &output), 0);
  EXPECT_EQ(output, "-250\n");
  EXPECT_EQ(run({"get", "totalcoins"}), 1);

  const std::vector<std::vector<std::string>> misuse = {
      {},
      {"remove", "TotalCoins"},
      {"get"},
      {"list", "extra"},
      {"set", "TotalCoins", "int"},
      {"set", "TotalCoins", "int", "12x"},
      {"set", "TotalCoins", "int", "4294967296"},
      {"set", "TotalCoins", "float", ""},
      {"set", "TotalCoins", "long", "1"},
  };
  for (const auto& args : misuse) EXPECT_EQ(run(args), 2) << ::testing::PrintToString(args);
  EXPECT_EQ(Prefs::Open(file_)->GetInt("TotalCoins"), -250);

  EXPECT_EQ(run({"clear"}), 0);
  EXPECT_EQ(run({"list"}, &output), 0);
  EXPECT_EQ(output, "");
}

TEST_F(PrefsTest, CommandSetMakesTheDataDirectoryTheGameHasNotMadeYet) {
  const fs::path fresh = dir_ / "new" / "data" / "prefs.db";
  std::ostringstream out, err;
  EXPECT_EQ(PrefsCommand({"set", "UnlockedLevelsCount", "int", "4"}, fresh, out, err), 0)
      << err.str();
  EXPECT_EQ(Prefs::Open(fresh)->GetInt("UnlockedLevelsCount"), 4);
}

}  // namespace
}  // namespace gw
