// The construction levels' screens end to end: from the level list into "Gameplay", through
// the gift card and the complete screen, Next, a failed level, the levels offered and a stored
// level the scene does not have. The screens are reached by playing, as a player reaches them;
// what is stored is stored before the game starts.

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/Run.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/vehicle/DrivingCamera.h"
#include "engine/vehicle/FollowCamera.h"
#include "engine/vehicle/Joystick.h"
#include "frontend/Driver.h"
#include "frontend/StickControls.h"
#include "game/app/PrefsKeys.h"
#include "game/app/ZUNTApplication.h"
#include "game/cameras/DragMouseOrbit.h"
#include "game/construction/GamePlayController.h"
#include "game/construction/TaskGoals.h"
#include "support/GameFixture.h"

namespace gw {
namespace {

class GameplayConstruction : public GameFixture {
 protected:
  // From the splash through the mode screen to the construction level list.
  void ToLevelList() {
    Start();
    GameFixture::ToLevelList(Mode::Construction);
  }
  // On the mode screen: train construction, which opens the level list.
  void ChooseConstruction() {
    Do("click Canvas/Modes/TrainConstructionButton");
    Do("wait 0.2");
  }
  // Opens level `level` (zero-based) from the list and plays into its first frames.
  void PlayLevel(int level) {
    OpenListedLevel(Mode::Construction, level);
    Do("expect active Levels/Level" + std::to_string(level));
  }
  // Plays level 0 from its start to the blast with the on-screen controls: each rock drilled
  // where the crusher stops against it, the three mines carried onto the big rocks, and the
  // blast set off from the zone.
  void PlayLevelZeroToTheBlast() {
    for (const char* z : {"0.8", "5.85", "10.85", "15.85"}) {
      Do(std::string("drive Vehicles/RockBreaker with Canvas/HUD/VehicleControlsObj to -15 ") + z +
         " within 0.1 for 20");
      Do("click Canvas/HUD/CrusherButton");
      Do("click Canvas/HUD/CrushControl/DrillOn");
      Do("wait 3.5");
      if (std::string(z) != "15.85") Do("click Canvas/HUD/VehicleControlButton");
    }
    Do("expect active Character");
    for (const char* x : {"-7", "-3", "1"}) {
      Do(std::string("drive Character with Canvas/HUD/CharacterJoyStick to ") + x +
         " 16 within 1 for 20");
      Do("click Canvas/HUD/PickButton");
      Do(std::string("drive Character with Canvas/HUD/CharacterJoyStick to ") + x +
         " 22.6 within 0.6 for 20");
      Do("click Canvas/HUD/DropButton");
      Do("wait 0.2");
    }
    Do("wait 2.2");
    Do("drive Character with Canvas/HUD/CharacterJoyStick to -9 4 within 1.5 for 20");
    Do("click Canvas/HUD/ExplodeButton");
  }
  // Writes saved values before the game starts, as a saved game from an earlier run.
  void Store(std::initializer_list<std::pair<std::string_view, int>> values) {
    auto prefs = SavedGame();
    for (const auto& [key, value] : values) prefs->SetInt(key, value);
  }
  // Which of the main camera's three views is on: driving, orbit, follow.
  std::string Views() {
    GameObject* camera = GetRun().GetWorld().Find("MainCamera");
    if (!camera) return "no camera";
    auto on = [](const Behaviour* b) { return b && b->Enabled() ? '1' : '0'; };
    return {on(camera->GetComponent<DrivingCamera>()), on(camera->GetComponent<DragMouseOrbit>()),
            on(camera->GetComponent<FollowCamera>())};
  }
  float TimeScale() { return GetRun().GetTime().timeScale; }
  // The name of what the goal arrow marks, or "none".
  std::string Goal() {
    GameObject* arrow = GetRun().GetWorld().Find("GoalArrow");
    const TaskGoal* goal = arrow ? arrow->GetComponent<TaskGoals>()->Current() : nullptr;
    return goal && goal->target ? goal->target->Name() : "none";
  }
};

TEST_F(GameplayConstruction, CompleteTheFirstLevelThroughTheGiftCardThenNext) {
  ToLevelList();
  Do("expect active Canvas/LevelList/SimpleButtons/Level2/Lock");
  PlayLevel(0);
  Do("expect log \"Level: 0\"");
  ASSERT_NE(GamePlayController::Instance(), nullptr);

  PlayLevelZeroToTheBlast();
  Do("wait 3.1");  // the level is done 3 s after the blast
  Do("expect active Canvas/RandomCardScreen");
  Do("expect inactive Canvas/GameCompleteScreen");
  Do("expect stored UnlockedLevelsCount 1");
  EXPECT_FLOAT_EQ(TimeScale(), 0.01f);
  // The cards lie face down until one is tapped; then the gift shows and Done comes.
  Do("expect inactive Canvas/RandomCardScreen/Done");
  Do("click Canvas/RandomCardScreen/Cards/Card3");
  Do("expect inactive Canvas/RandomCardScreen/Cards/Card1");
  Do("expect active Canvas/RandomCardScreen/Done");
  {
    // Level 0 draws from the lowest tier: 50 to 150 coins, 1 or 2 diamonds, or a fuel can.
    Prefs& store = GetGame().Store();
    const int coins = store.GetInt(keys::TotalCoins);
    const int diamonds = store.GetInt(keys::TotalDiamonds);
    const int cans = store.GetInt(keys::ProductCount(0));
    std::string shown;
    ASSERT_TRUE(Driver::ReadText(
        *GetRun().GetWorld().FindPath("Canvas/RandomCardScreen/RandomCardResult"), shown));
    EXPECT_EQ((coins >= 50 && coins <= 150) + (diamonds == 1 || diamonds == 2) + (cans == 1), 1)
        << coins << " coins, " << diamonds << " diamonds, " << cans << " cans: " << shown;
    const std::string paid = coins      ? std::to_string(coins) + " Coins"
                             : diamonds ? std::to_string(diamonds) + " Diamonds"
                                        : std::string("Fuel Can");
    EXPECT_EQ(shown, "Congratulations You Have Recieved " + paid);
  }
  Do("click Canvas/RandomCardScreen/Done");
  Do("expect log \"Gift Did Given Non Static\"");
  Do("expect inactive Canvas/RandomCardScreen");
  Do("expect active Canvas/GameCompleteScreen");
  Do("expect stored UnlockedLevelsCount 2");
  Do("expect log \"level selected on complete: 0\"");
  Do("expect log \"TotalLevels on complete: 10\"");
  Do("expect log \"UnlockedLevelsCount on complete: 1\"");
  Do("expect log \"Ad event: GameComplete\"");

  Do("click Canvas/GameCompleteScreen/Next");
  EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
  Do("expect stored SelectedLevel 1");
  Do("expect log \"SelectedLevel: 1\"");
  Do("wait 3");
  Do("expect scene Gameplay");
  Do("expect active Levels/Level1");
  Do("expect inactive Levels/Level0");
  Do("expect inactive Canvas/GameCompleteScreen");

  // Home: the list ticks the first level as done and offers the second.
  Do("click Canvas/HUD/PauseButton");
  Do("click Canvas/PauseScreen/Home");
  Do("expect log \"Ad event: GameplayHome\"");
  Do("wait 3");
  Do("expect scene LevelSelection");
  ChooseConstruction();
  Do("expect active Canvas/LevelList/SimpleButtons/Level1/Tick");
  Do("expect inactive Canvas/LevelList/SimpleButtons/Level2/Tick");
  Do("expect inactive Canvas/LevelList/SimpleButtons/Level2/Lock");
  Do("expect active Canvas/LevelList/SimpleButtons/Level3/Lock");
}

TEST_F(GameplayConstruction, AFailedLevelIsRestartedAtFullSpeed) {
  ToLevelList();
  PlayLevel(0);
  // Round the rocks and off the site's edge, at full throttle over it.
  Do("drive Vehicles/RockBreaker with Canvas/HUD/VehicleControlsObj to -11.5 20 within 1 for 20");
  Do("axis Canvas/HUD/VehicleControlsObj Vertical 1 for 3");
  Do("expect active Canvas/GameFailScreen");
  EXPECT_EQ(Logged().Count("Ad event: GameFail"), 1);
  EXPECT_FLOAT_EQ(TimeScale(), 0.01f);
  Do("click Canvas/GameFailScreen/Restart");
  EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
  Do("wait 3");
  Do("expect scene Gameplay");
  Do("expect inactive Canvas/GameFailScreen");
  Do("expect active Levels/Level0");
  EXPECT_EQ(Logged().Count("Level: 0"), 2);
  Do("expect stored UnlockedLevelsCount 1");
}

// Next on the last level built returns to the list: the level-five playthrough ends so
// (ConstructionLevels_test.cpp).
TEST_F(GameplayConstruction, OnlyBuiltLevelsAreOffered) {
  Store({{keys::UnlockedLevelsCount, 10}});  // everything unlocked
  ToLevelList();
  for (int i = 1; i <= 6; ++i)
    Do("expect active Canvas/LevelList/SimpleButtons/Level" + std::to_string(i) + "/Tick");
  for (int i = 7; i <= 10; ++i) {
    const std::string button = "Canvas/LevelList/SimpleButtons/Level" + std::to_string(i);
    Do("expect active " + button + "/ComingSoon");
    Do("expect inactive " + button + "/Tick");
    EXPECT_FALSE(Try("click " + button)) << "level " << i << " cannot be opened";
  }
}

// A stored level the scene does not have (a saved game of a later version, a damaged store)
// leads back to the list; the Restart of the level screens reopens the stored level.
TEST_F(GameplayConstruction, AStoredLevelBeyondTheSceneLeadsBackToTheList) {
  Store({{keys::SelectedLevel, 8}, {keys::ModeSelection, 1}});
  ToLevelList();
  ZUNTApplication::LoadLevel("Gameplay");
  Do("wait 3");
  Do("expect log \"Level 8 is not in this scene; back to the level list\"");
  Do("wait 3");
  Do("expect scene LevelSelection");
  EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
}

TEST_F(GameplayConstruction, OtherModesStillOpenTheirOwnLevelScene) {
  Start();
  GameFixture::ToLevelList(Mode::Farming);
  OpenListedLevel(Mode::Farming, 0);
  Do("expect active Canvas/HUD/StartEngineBtn");  // the farm's task-level scene
  EXPECT_EQ(GamePlayController::Instance(), nullptr);
}

// The HUD's camera buttons hand the view between the player's camera and the orbit camera,
// in the machine and on foot; the info button brings the guidance line back.
TEST_F(GameplayConstruction, CameraAndInfoButtonsOfTheHud) {
  ToLevelList();
  PlayLevel(0);
  EXPECT_EQ(Views(), "100");
  Do("click Canvas/HUD/CameraButton");
  EXPECT_EQ(Views(), "010");
  Do("click Canvas/HUD/CameraButton");
  EXPECT_EQ(Views(), "100") << "pressed twice: back to the driving camera";
  Do("click Canvas/HUD/OrbitOnButton");
  EXPECT_EQ(Views(), "010");
  Do("click Canvas/HUD/OrbitOffButton");
  EXPECT_EQ(Views(), "100");
  Do("click Canvas/HUD/OrbitOnButton");
  Do("click Canvas/HUD/DrivingCamButton");
  EXPECT_EQ(Views(), "100");
  Do("click Canvas/HUD/CameraButton");
  Do("click Canvas/HUD/CameraButton");
  EXPECT_EQ(Views(), "100") << "after ActiveRcc the switch starts from the driving camera";

  Do("wait 3.5");
  Do("expect inactive Canvas/HUD/LevelInfoTextObj");
  Do("click Canvas/HUD/InfoButton");
  Do("expect active Canvas/HUD/LevelInfoTextObj");
  Do("expect text Canvas/HUD/LevelInfoTextObj/LevelInfoText \"Crush The Stones With Crusher\"");
  Do("click Canvas/HUD/InfoButton");
  Do("expect inactive Canvas/HUD/LevelInfoTextObj");

  GamePlayController::Instance()->TaskHandler();  // the rocks are crushed: on foot
  Do("frames 1");
  EXPECT_EQ(Views(), "001");
  Do("click Canvas/HUD/OrbitOnButton");
  EXPECT_EQ(Views(), "010");
  GameObject* camera = GetRun().GetWorld().Find("MainCamera");
  ASSERT_TRUE(camera);
  const Transform* orbited = camera->GetComponent<DragMouseOrbit>()->target.Get();
  ASSERT_TRUE(orbited);
  EXPECT_EQ(orbited->GetGameObject().Name(), "Character");
  Do("click Canvas/HUD/OrbitOffButton");
  EXPECT_EQ(Views(), "001") << "back to the follow camera, not the crusher's";
}

// Level 0's sounds and goals: the drill is heard only while it turns and the blast as it
// shows; the arrow marks the first rock, the first mine, then the explosion zone.
TEST_F(GameplayConstruction, LevelZeroDrillAndBlastSoundsAndTheArrowOfEachTask) {
  ToLevelList();
  PlayLevel(0);
  GameObject* driller = GetRun().GetWorld().Find("Driller");
  ASSERT_TRUE(driller);
  AudioSource* drill = driller->GetComponent<AudioSource>();
  EXPECT_FALSE(drill->IsPlaying()) << "silent until the drill is switched on";
  EXPECT_EQ(Goal(), "Rock1");
  Do("click Canvas/HUD/CrusherButton");
  EXPECT_FALSE(drill->IsPlaying());
  Do("click Canvas/HUD/CrushControl/DrillOn");
  EXPECT_TRUE(drill->IsPlaying());
  Do("click Canvas/HUD/CrushControl/DrillOff");
  EXPECT_FALSE(drill->IsPlaying());
  Do("click Canvas/HUD/CrushControl/DrillOn");
  Do("click Canvas/HUD/PauseButton");
  EXPECT_FALSE(drill->IsPlaying()) << "not behind the pause screen";
  Do("click Canvas/PauseScreen/Resume");
  EXPECT_TRUE(drill->IsPlaying());

  GamePlayController& controller = *GamePlayController::Instance();
  controller.TaskHandler();  // the rocks are crushed: on foot, the drill left turning
  Do("frames 1");
  EXPECT_FALSE(drill->IsPlaying()) << "the crusher is handed over: its drill is not heard";
  EXPECT_EQ(Goal(), "Mine1");
  controller.TaskHandler();  // the mines are planted
  Do("frames 1");
  EXPECT_EQ(Goal(), "ExplosionZone");
  ASSERT_EQ(controller.ExplosionParticles.size(), 1u);
  AudioSource* blast = controller.ExplosionParticles[0]->GetComponent<AudioSource>();
  ASSERT_TRUE(blast);
  EXPECT_EQ(blast->PlayCount(), 0);
  controller.ExplosionButton();
  Do("frames 1");
  EXPECT_TRUE(blast->IsPlaying());
  EXPECT_EQ(blast->PlayCount(), 1);
}

// Headless, the keys reach the HUD's joysticks through the same bindings file the window reads:
// W drives, and on the arm's panel W and the up arrow hold both arm joysticks at once.
TEST_F(GameplayConstruction, KeysWorkTheHudsJoysticksHeadlessTwoAtOnceOnTheArm) {
  OpenLevel(Mode::Construction, 2);
  ControlBindings file;
  std::vector<std::string> errors;
  ASSERT_TRUE(LoadControlBindings(GW_SOURCE_DIR "/assets/settings/Controls.yaml", file, errors));
  const ControlBindings& read = GetRun().Get<StickControls>().Bindings();
  for (int side = 0; side < 2; ++side) {
    ASSERT_EQ(read.keys[side].size(), file.keys[side].size());
    for (size_t i = 0; i < file.keys[side].size(); ++i)
      EXPECT_EQ(read.keys[side][i].positive, file.keys[side][i].positive);
    EXPECT_EQ(read.pad[side].size(), file.pad[side].size());
  }
  EXPECT_EQ(read.buttons.size(), file.buttons.size());

  World& world = GetRun().GetWorld();
  auto stick = [&](const char* path) {
    return world.FindPath(std::string("Canvas/HUD/") + path)->GetComponent<Joystick>();
  };
  const Vec3 parked = world.FindPath("Vehicles/Excavator")->GetTransform().Position();
  Do("press w");
  Do("wait 1");
  EXPECT_EQ(stick("VehicleControlsObj")->GetAxis("Vertical"), 1.0f);
  EXPECT_GT(glm::distance(world.FindPath("Vehicles/Excavator")->GetTransform().Position(), parked),
            1.0f)
      << "the excavator drove ahead";
  Do("release w");
  Do("wait 1");
  EXPECT_EQ(stick("VehicleControlsObj")->GetAxis("Vertical"), 0.0f);

  Do("click Canvas/HUD/ExcavatorControlButton");
  Transform& boom = world.FindPath("Vehicles/Excavator/Arm/Boom")->GetTransform();
  Transform& arm = world.FindPath("Vehicles/Excavator/Arm/Boom/Stick")->GetTransform();
  const Quat boomBefore = boom.LocalRotation(), armBefore = arm.LocalRotation();
  Do("press w");
  Do("press up");
  Do("wait 0.3");
  EXPECT_EQ(stick("ExcavatorControl1")->GetAxis("Vertical"), 1.0f);
  EXPECT_EQ(stick("ExcavatorControl2")->GetAxis("Vertical"), 1.0f);
  EXPECT_GT(Angle(boom.LocalRotation(), boomBefore), 1.0f) << "the boom moved";
  EXPECT_GT(Angle(arm.LocalRotation(), armBefore), 1.0f) << "and the stick with it";
  EXPECT_EQ(stick("VehicleControlsObj")->HeldAxis("Vertical"), 0.0f) << "the keys left driving";
  Do("release w");
  Do("release up");
  Do("wait 0.1");
  EXPECT_EQ(stick("ExcavatorControl1")->GetAxis("Vertical"), 0.0f);
  EXPECT_EQ(stick("ExcavatorControl2")->GetAxis("Vertical"), 0.0f);
}

}  // namespace
}  // namespace gw
