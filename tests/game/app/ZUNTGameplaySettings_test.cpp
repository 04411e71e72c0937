// The gameplay settings record: read once per run from its resource, defaults otherwise.

#include "game/app/ZUNTGameplaySettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Run.h"
#include "engine/platform/Files.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

// Checks the gameplay settings through their static getters, each test with its own run and a
// temporary asset directory. SetUp points the run's Files at that directory. A test writes the
// resource, if it needs one, before its first getter call, because that call loads the record and
// the run keeps it from then on.
class GameplaySettingsTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's directory.
    dir_ = fs::temp_directory_path() / ("gw-settings-" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "settings");
    run_.Get<Files>().SetApplicationDataPath(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  void Write(const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // getter reads it. Opening it truncates the file, so a second Write replaces the first.
    std::ofstream(dir_ / "settings" / "GameplaySettings.yaml") << text;
  }

  gw::Run run_;
  fs::path dir_;
};

TEST_F(GameplaySettingsTest, AMissingResourceGivesTheDefaults) {
  EXPECT_EQ(ZUNTGameplaySettings::getTotalNoOfLevels(), 10);
  EXPECT_EQ(ZUNTGameplaySettings::getTargetFrameRate(), 60);
  EXPECT_EQ(ZUNTGameplaySettings::getvSyncType(), vSyncCountType::DontvSync);
  EXPECT_FLOAT_EQ(ZUNTGameplaySettings::getHoursToCheckBeforeNextReward(), 24.0f);
  EXPECT_TRUE(ZUNTGameplaySettings::getDailyRewardsAllowed());
  EXPECT_EQ(ZUNTGameplaySettings::getMAIN_MENU_NAME(), "MainMenu");
}

TEST_F(GameplaySettingsTest, TheResourceIsReadOnceAndSettersChangeTheOneRecord) {
  Write(
      "TargetFrameRate: 30\nvSync: HalfOfRefreshRate\nProducts:\n  - {Id: 3, Name: Drill, Amount: "
      "1}\n");
  EXPECT_EQ(ZUNTGameplaySettings::getTargetFrameRate(), 30);
  EXPECT_EQ(ZUNTGameplaySettings::getvSyncType(), vSyncCountType::HalfOfRefreshRate);
  ASSERT_EQ(ZUNTGameplaySettings::getProducts().size(), 1u);
  Write("TargetFrameRate: 90\n");
  EXPECT_EQ(ZUNTGameplaySettings::getTargetFrameRate(), 30) << "never reloaded during a run";
  ZUNTGameplaySettings::SetMAIN_MENU_NAME("Menu2");
  EXPECT_EQ(ZUNTGameplaySettings::getMAIN_MENU_NAME(), "Menu2");
}

TEST_F(GameplaySettingsTest, AMalformedResourceLogsOneErrorAndGivesTheDefaults) {
  auto cap = std::make_shared<CaptureSink>();
  run_.GetLog().AddSink(cap);
  Write("TargetFrameRate: 30\nTotalLevels: many\n");
  // The 30 in the file is valid, but the bad second line discards the whole record.
  EXPECT_EQ(ZUNTGameplaySettings::getTargetFrameRate(), 60);
  EXPECT_EQ(ZUNTGameplaySettings::getTotalNoOfLevels(), 10);
  // Two getters have run by now, so a single entry shows that the failed read is not repeated.
  ASSERT_EQ(cap->Entries().size(), 1u);
  EXPECT_NE(cap->Entries()[0].text.find("GameplaySettings.yaml:2:14: expected an integer"),
            std::string::npos)
      << cap->Entries()[0].text;
}

}  // namespace
}  // namespace gw
