// A mode's HUD built from templates/hud alone (tests/e2e/fixtures/MinimalModeHud.yaml): the
// pieces keep the names and paths the controllers and scripts use, every widget lies inside the
// screen, the templates' own references hold, and the end screens work with the app
// template's screen controller. The construction scene covers the same pieces with its own
// controller; this is what a new mode gets when it writes only the shared HUD.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "engine/core/Run.h"
#include "engine/core/World.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/vehicle/Joystick.h"
#include "frontend/Validate.h"
#include "game/app/GameplayScreensHandler.h"
#include "game/app/ProgressCue.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = fs::path(GW_SOURCE_DIR) / "assets";
const fs::path kFixture = fs::path(GW_SOURCE_DIR) / "tests/e2e/fixtures/MinimalModeHud.yaml";

TEST(HudTemplates, AMinimalModeHudLoadsAndEveryWidgetIsInsideTheScreen) {
  std::ostringstream report;
  EXPECT_EQ(ValidateScenes(kAssets, {kFixture}, report), 0) << report.str();
}

class MinimalModeHud : public testing::Test {
 protected:
  void SetUp() override {
    Catalog catalog;
    std::vector<SceneError> errors;
    ASSERT_TRUE(catalog.Load(kAssets / "scenes" / "catalog.yaml", errors));
    SceneFiles files(kAssets);
    for (auto& [name, file] : catalog.templates) files.AddTemplate(name, file);
    SceneError error;
    const SceneDocument* doc = files.Get(kFixture.string(), error);
    ASSERT_NE(doc, nullptr) << error.ToString();
    TemplateAssets assets;
    BuiltScene built = BuildScene(world, files, assets, *doc);
    ASSERT_TRUE(built.Ok()) << built.errors.front().ToString();
    world.AdoptAll(built.roots);
    run.Frame();
  }

  GameObject& At(const std::string& path) {
    GameObject* go = world.FindPath(path);
    if (!go) ADD_FAILURE() << path << " is missing";
    static GameObject* none = nullptr;
    return go ? *go : *none;
  }
  bool Shown(const std::string& path) { return world.FindPath(path)->ActiveInHierarchy(); }
  // As a tap does: the button's bindings, then a frame.
  void Press(const std::string& path) {
    At(path).GetComponent<Button>()->Press();
    run.Frame();
  }

  gw::Run run;
  World& world = run.GetWorld();
};

TEST_F(MinimalModeHud, HasTheNamedPiecesShownOrHiddenAsAModeStarts) {
  struct Piece {
    const char* path;
    bool shown;
  };
  const Piece pieces[] = {
      {"Canvas/HUD/PauseButton", true},
      {"Canvas/HUD/InfoButton", true},
      {"Canvas/HUD/CameraButton", true},
      {"Canvas/HUD/OrbitOnButton", true},
      {"Canvas/HUD/OrbitOffButton", true},
      {"Canvas/HUD/DrivingCamButton", true},
      {"Canvas/HUD/StartEngineBtn/Label", true},
      {"Canvas/HUD/LifterControl", true},
      {"Canvas/HUD/VehicleControlsObj", true},
      {"Canvas/HUD/ProgressCue", true},
      {"Canvas/HUD/ProgressCue/Bar", false},
      {"Canvas/HUD/CoinTotal/Count", true},
      {"Canvas/HUD/LevelInfoTextObj", false},
      {"Canvas/HUD/LevelInfoTextObj/LevelInfoText", false},
      {"Canvas/PauseScreen", false},
      {"Canvas/RandomCardScreen", false},
      {"Canvas/GameCompleteScreen", false},
      {"Canvas/GameFailScreen/Reason", false},
      {"Canvas/BlackOut", false},
  };
  for (const Piece& p : pieces) {
    ASSERT_NE(world.FindPath(p.path), nullptr) << p.path;
    EXPECT_EQ(Shown(p.path), p.shown) << p.path;
  }
  // The joysticks read by the side they show on, the driving one named for what it does.
  EXPECT_EQ(At("Canvas/HUD/VehicleControlsObj").GetComponent<Joystick>()->label,
            "^v drive  <> steer");
  EXPECT_EQ(At("Canvas/HUD/LifterControl").GetComponent<Joystick>()->label, "^ raise  v lower");
  // The cue's references, written inside its template, reach its own bar.
  auto* cue = At("Canvas/HUD/ProgressCue").GetComponent<ProgressCue>();
  EXPECT_EQ(cue->bar.Get(), &At("Canvas/HUD/ProgressCue/Bar"));
  EXPECT_EQ(cue->label.Get(), At("Canvas/HUD/ProgressCue/Bar/Label").GetComponent<Text>());
}

TEST_F(MinimalModeHud, TheEndScreensWorkWithTheScreenController) {
  Press("Canvas/HUD/PauseButton");
  EXPECT_TRUE(Shown("Canvas/PauseScreen"));
  EXPECT_FLOAT_EQ(run.GetTime().timeScale, LevelScreens::kScreenTimeScale);
  Press("Canvas/PauseScreen/Resume");
  EXPECT_FALSE(Shown("Canvas/PauseScreen"));
  EXPECT_FLOAT_EQ(run.GetTime().timeScale, 1.0f);

  GameplayScreensHandler::LevelDidCompleted();
  run.Frame();
  EXPECT_TRUE(Shown("Canvas/RandomCardScreen"));
  EXPECT_FALSE(Shown("Canvas/GameCompleteScreen"));
  EXPECT_FALSE(Shown("Canvas/RandomCardScreen/Done")) << "Done waits for a card";
  Press("Canvas/RandomCardScreen/Cards/Card2");
  EXPECT_FALSE(Shown("Canvas/RandomCardScreen/Cards/Card1"));
  Press("Canvas/RandomCardScreen/Done");
  EXPECT_FALSE(Shown("Canvas/RandomCardScreen"));
  EXPECT_TRUE(Shown("Canvas/GameCompleteScreen"));
}

}  // namespace
}  // namespace gw
