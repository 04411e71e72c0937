#pragma once
// End-to-end fixture: the real game (real scenes, real store in a temp data directory),
// driven by the same script lines as the headless runner.
//
//   TEST_F(GameFixture, StartGoesToTheLevelList) {
//     Start();
//     Do("wait 1.5");
//     Do("expect scene MainMenu");
//   }

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "frontend/Driver.h"
#include "frontend/Game.h"

namespace gw {

// The modes a playthrough plays in, each reached through the menus as a player reaches it.
enum class Mode { Construction, RoadConstruction, Farming, ExcavatorLessons, TruckLessons };

// A point on the ground (x, z) a machine is driven to, reached within `within` metres.
struct Waypoint {
  float x, z, within;
};

class GameFixture : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts a game on the real assets; `fresh` false keeps the data directory of an earlier
  // run of this test (a second launch).
  void Start();
  // Ends the game like quitting would (the store is flushed).
  void Stop();
  // Runs one script line; a failure fails the test with the line and why.
  void Do(const std::string& line);
  // Runs one line and returns false instead of failing.
  bool Try(const std::string& line, std::string* why = nullptr);
  // On the main menu: closes the daily reward dialog when it is up (the first menu of a run,
  // on a fresh install or when a day is due), as a player who leaves it for later does.
  void CloseDailyReward();

  // Opens level `level` (zero-based) of `mode` from the splash through the menus, in a saved
  // game where the levels before it are done (stored before the game starts, never during
  // the run), and waits until it plays.
  void OpenLevel(Mode mode, int level);
  // The same in steps: from the splash (the game started) to the mode's level list, then from
  // that list into the level.
  void ToLevelList(Mode mode);
  // The edit screen a first start opens on the main menu, filled in as a player does: the
  // company's and the driver's names typed into their fields, then closed. Nothing when the
  // screen is not open (a company named in an earlier run).
  void NameCompany(const std::string& company = "Acme Roads",
                   const std::string& driver = "Jo Digger");
  void OpenListedLevel(Mode mode, int level);
  // A task level (road site, farm) opened through the menus: its set piece, its machine and
  // the objective panel shown, then the engine started.
  void PlayTaskLevel(Mode mode, int level, const std::string& vehicle);
  // Drives `vehicle` (under Vehicles) with the driving joystick through each point of `road`
  // in turn, as a thumb would.
  void DriveThrough(const std::string& vehicle, const std::vector<Waypoint>& road);

  // Plays on a copy of the game's data instead of the real assets (a fixture: a machine with
  // less in its tank); set before Start.
  void UseAssets(const std::filesystem::path& dir) { assetsDir_ = dir; }

  // The data directory's store, opened before the game starts: a saved game of an earlier
  // run (a playthrough never writes the store during the run).
  std::unique_ptr<Prefs> SavedGame();

  Game& GetGame() { return *game_; }
  gw::Run& GetRun() { return game_->GetRun(); }
  CaptureSink& Logged() { return *log_; }
  const std::filesystem::path& DataDir() const { return dataDir_; }
  std::string Output() const { return out_.str(); }

 private:
  std::filesystem::path dataDir_;
  std::filesystem::path assetsDir_;
  std::unique_ptr<Game> game_;
  std::unique_ptr<Driver> driver_;
  std::shared_ptr<CaptureSink> log_;
  std::ostringstream out_;
};

}  // namespace gw
