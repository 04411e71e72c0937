/*
 * Plays the game through script lines and turns a failed line into a test failure. SetUp picks a
 * data directory for the test, Start builds the game, its log sink and the driver on top of it,
 * and TearDown undoes both. A level is reached by writing progress to the store, starting, then
 * walking the menus, with RouteOf supplying the buttons and scene names to each half of that walk.
 * An ASSERT in a helper returns from that helper only, so the calling function carries on after a
 * failure.
 */
#include "support/GameFixture.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "engine/platform/Prefs.h"
#include "game/app/LevelRow.h"

namespace gw {

namespace {

// Each mode's road through the menus: its button on the mode screen, the pages to turn to
// reach its list, its level buttons (numbered from 1), and the scene its levels play in.
struct ModeRoute {
  const LevelRow& row;
  const char* modeButton;
  int pagesOn;              // Next presses on the training pages
  const char* levelButton;  // + the level's number from 1
  bool intro;               // the level's title card ("GamePlay") comes first
  const char* scene;
  int unlockedAtLeast;  // what the mode button needs unlocked
};

// The enum's value is the index, so the rows must stay in the order of Mode: Farming is 2 and
// takes the third row. RoadConstruction and Farming share the TaskLevels row, and with it one
// unlocked key.
const ModeRoute& RouteOf(Mode mode) {
  static const ModeRoute kRoutes[] = {
      {rows::Construction, "Canvas/Modes/TrainConstructionButton", 0,
       "Canvas/LevelList/SimpleButtons/Level", true, "Gameplay", 1},
      // Road construction opens once three construction levels are done.
      {rows::TaskLevels, "Canvas/Modes/RoadConstructionButton", 0,
       "Canvas/LevelList/SimpleButtons/Level", true, "Gameplay", 4},
      {rows::TaskLevels, "Canvas/Modes/FarmingButton", 0, "Canvas/LevelList/SimpleButtons/Level",
       true, "Gameplay", 1},
      {rows::ExcavatorLessons, "Canvas/Modes/TrainingButton", 0,
       "Canvas/TrainingPages/Page0/ExcavatorLessons/Level", false, "ExcavatorTraining", 1},
      {rows::TruckLessons, "Canvas/Modes/TrainingButton", 1,
       "Canvas/TrainingPages/Page1/TruckLessons/Level", false, "DumpTruckTraining", 1},
  };
  return kRoutes[static_cast<int>(mode)];
}

}  // namespace

void GameFixture::SetUp() {
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  // The name is fixed for the whole test, so a second Start finds the first run's data, while the
  // process id keeps parallel test processes apart.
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
  Stop();
  GameOptions o;
  o.assetsDir = assetsDir_.empty() ? std::filesystem::path(GW_SOURCE_DIR) / "assets" : assetsDir_;
  o.dataDir = dataDir_;
  game_ = std::make_unique<Game>(o);
  log_ = std::make_shared<CaptureSink>();
  // Added before Game::Start so that lines logged while starting are captured. Each Start makes a
  // new sink, but out_ keeps its text across starts.
  game_->GetRun().GetLog().AddSink(log_);
  driver_ = std::make_unique<Driver>(*game_, out_);  // sees the start's log lines too
  ASSERT_TRUE(game_->Start()) << "the first scene did not open";
}

void GameFixture::Stop() {
  // The driver was built on a reference to the game, so it goes first. log_ stays, and Logged()
  // still works after a stop.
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
  ASSERT_TRUE(driver_->Execute(line, error)) << line << ": " << error;
}

std::unique_ptr<Prefs> GameFixture::SavedGame() {
  // SetUp only names and clears the directory, so it may not exist yet.
  std::filesystem::create_directories(DataDir());
  return Prefs::Open(DataDir() / "prefs.sqlite3");
}

void GameFixture::OpenLevel(Mode mode, int level) {
  const ModeRoute& route = RouteOf(mode);
  // Level 2 of Construction stores max(3, 1) = 3; level 0 of RoadConstruction stores max(1, 4) =
  // 4, or its mode button would stay locked. The temporary store is destroyed at the end of this
  // statement, before Start opens the game.
  SavedGame()->SetInt(route.row.unlockedKey, std::max(level + 1, route.unlockedAtLeast));
  Start();
  ToLevelList(mode);
  OpenListedLevel(mode, level);
}

void GameFixture::CloseDailyReward() {
  if (Try("expect active DailyRewardDialogue(Clone)/Box/Close"))
    Do("click DailyRewardDialogue(Clone)/Box/Close");
}

void GameFixture::ToLevelList(Mode mode) {
  const ModeRoute& route = RouteOf(mode);
  Do("wait 1.5");
  CloseDailyReward();
  NameCompany();
  Do("click Canvas/StartButton");
  Do("wait 2.5");
  Do("expect scene LevelSelection");
  Do(std::string("click ") + route.modeButton);
  Do("wait 0.2");
  for (int page = 0; page < route.pagesOn; ++page) Do("click Canvas/TrainingPages/NextButton");
}

void GameFixture::NameCompany(const std::string& company, const std::string& driver) {
  if (!Try("expect active Canvas/CompanyProfile/EditScreen")) return;
  const std::string fields = "Canvas/CompanyProfile/EditScreen/MainEditingInfo/";
  Do("click " + fields + "CompanyNameField");
  Do("type \"" + company + "\"");
  Do("click " + fields + "DriverNameField");
  Do("type \"" + driver + "\"");
  Do("click " + fields + "CloseButton");
  Do("expect inactive Canvas/CompanyProfile/EditScreen");
}

void GameFixture::PlayTaskLevel(Mode mode, int level, const std::string& vehicle) {
  OpenLevel(mode, level);
  Do("expect inactive Canvas/GameFailScreen");
  // The set piece is numbered from 0, unlike the list's button: level 2 is Levels/Level2 here but
  // was clicked as Level3.
  Do("expect active Levels/Level" + std::to_string(level));
  Do("expect active Vehicles/" + vehicle);
  Do("expect active Canvas/HUD/ObjectiveScreen");
  Do("click Canvas/HUD/StartEngineBtn");
  Do("wait 0.5");
}

void GameFixture::DriveThrough(const std::string& vehicle, const std::vector<Waypoint>& road) {
  for (const Waypoint& w : road) {
    char line[200];
    // A waypoint {12.5, -40, 3} ends the line with "to 12.5 -40 within 3 for 40". The buffer holds
    // 199 characters, and anything longer is cut.
    std::snprintf(line, sizeof line,
                  "drive Vehicles/%s with Canvas/HUD/VehicleControlsObj to %g %g within %g for 40",
                  vehicle.c_str(), w.x, w.z, w.within);
    Do(line);
  }
}

void GameFixture::OpenListedLevel(Mode mode, int level) {
  const ModeRoute& route = RouteOf(mode);
  Do("click " + std::string(route.levelButton) + std::to_string(level + 1));
  Do("wait 2.5");
  // The title card's scene "GamePlay" and the level's "Gameplay" differ only in one letter's case,
  // so both spellings must be kept.
  if (route.intro) {
    Do("expect scene GamePlay");
    Do("wait 4");
  }
  Do(std::string("expect scene ") + route.scene);
}

}  // namespace gw
