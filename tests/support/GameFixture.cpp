/*
 * Gives each test its own temp data directory and runs script lines against a game built on it.
 * Start may be called again: the directory stays until TearDown, so a second launch finds what the
 * first one saved.
 */
#include "support/GameFixture.h"

#include <unistd.h>

namespace gw {

void GameFixture::SetUp() {
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  dataDir_ =
      std::filesystem::temp_directory_path() /
      ("gw-e2e-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
  std::filesystem::remove_all(dataDir_);
}

void GameFixture::TearDown() {
  Stop();
  std::filesystem::remove_all(dataDir_);
}

void GameFixture::Start() {
  // Without this, the assignment to game_ would build the new game while the old one was still
  // alive on the same directory.
  Stop();
  GameOptions o;
  o.assetsDir = std::filesystem::path(GW_SOURCE_DIR) / "assets";
  o.dataDir = dataDir_;
  game_ = std::make_unique<Game>(o);
  log_ = std::make_shared<CaptureSink>();
  game_->GetRun().GetLog().AddSink(log_);
  driver_ = std::make_unique<Driver>(*game_, out_);  // sees the start's log lines too
  ASSERT_TRUE(game_->Start()) << "the first scene did not open";
}

void GameFixture::Stop() {
  // The driver was built on *game_, so it goes first.
  driver_.reset();
  game_.reset();
}

bool GameFixture::Try(const std::string& line, std::string* why) {
  std::string error;
  bool ok = driver_->Execute(line, error);
  if (why) *why = error;
  return ok;
}

void GameFixture::Do(const std::string& line) {
  ASSERT_TRUE(driver_) << "Start() the game first";
  std::string error;
  // A failure returns from Do only; the test body runs on.
  ASSERT_TRUE(driver_->Execute(line, error)) << line << ": " << error;
}

}  // namespace gw
