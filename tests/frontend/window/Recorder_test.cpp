// A window session of synthetic input (pointer taps on buttons, keys on the joysticks through
// the bindings, a joystick dragged a little further every frame, the back key), recorded as
// a script and replayed headless by the runner: the replay ends with the same stored state
// and the machines exactly where the session left them. The device's date is outside the
// script; both runs are given the same.

#include "frontend/window/Recorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/vehicle/Joystick.h"
#include "engine/vehicle/VehicleController.h"
#include "frontend/Driver.h"
#include "frontend/Game.h"
#include "frontend/Script.h"
#include "frontend/window/Controls.h"
#include "game/ads/LocalDateTime.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

fs::path FreshDir(const char* name) {
  fs::path dir = fs::temp_directory_path() / (name + std::to_string(std::random_device{}()));
  fs::remove_all(dir);
  return dir;
}

// Stands in for the window's frame start: this frame's keys, through the bindings, move the
// shown joysticks.
class KeysOnJoysticks final : public System {
 public:
  explicit KeysOnJoysticks(Controls& controls) : controls_(controls) {}
  void BeginFrame(gw::Run& run) override {
    run.Get<Input>().Poll(run.GetTime().frameCount);
    controls_.Apply(run, nullptr, run.Get<Screen>().width);
  }

 private:
  Controls& controls_;
};

struct Outcome {
  std::string scene;
  std::vector<Prefs::Entry> stored;
  std::vector<Vec3> machines;
};

Outcome OutcomeOf(Game& game) {
  Outcome o{game.Scenes().ActiveSceneName(), game.Store().Entries(), {}};
  for (VehicleController* v : game.GetRun().GetWorld().FindObjectsOfType<VehicleController>(true))
    o.machines.push_back(v->GetTransform().Position());
  return o;
}

const LocalDateTime::TimePoint kNow = LocalDateTime::FromText("2026-05-04 10:20:30");

TEST(Recorder, ARecordedWindowSessionReplaysHeadlessToTheSameState) {
  const fs::path recordedDir = FreshDir("gw_recorded_"), replayedDir = FreshDir("gw_replayed_");
  std::string script;
  Outcome recorded;
  {
    GameOptions options;
    options.dataDir = recordedDir;
    options.seed = 7;
    Game game(options);
    gw::Run& run = game.GetRun();
    LocalDateTime::SetNow(kNow);
    Controls controls;
    controls.Open(GW_SOURCE_DIR "/assets/settings/Controls.yaml");
    KeysOnJoysticks keys(controls);
    Recorder recorder(options.seed, options.frameSeconds);
    recorder.SkipKeys([&](Key key) { return controls.WorksJoystick(key); });
    run.AddSystem(keys);
    run.AddSystem(recorder);
    ASSERT_TRUE(game.Start());
    Input& input = run.Get<Input>();
    // Down, held for some frames, and up; held for none, both land in one frame (a quick tap).
    auto tap = [&](const std::string& path, int heldFrames = 3) {
      GameObject* target = run.GetWorld().FindPath(path);
      ASSERT_TRUE(target && target->ActiveInHierarchy()) << path;
      const Vec2 at = ui::PlacementOf(*target, run.Get<Screen>())->ScreenRect().Center();
      input.MovePointer(at);
      input.PointerDown(at);
      run.Frames(heldFrames);
      input.PointerUp();
      run.Frame();
    };
    run.Frames(90);
    tap("Canvas/StartButton");
    run.Frames(150);
    tap("Canvas/Modes/TrainConstructionButton");
    run.Frames(12);
    tap("Canvas/LevelList/SimpleButtons/Level1");
    run.Frames(620);
    ASSERT_EQ(game.Scenes().ActiveSceneName(), "Gameplay");
    input.KeyDown(Key::W);  // ahead, through the driving joystick
    run.Frames(60);
    input.KeyUp(Key::W);
    run.Frames(5);
    Joystick* stick =
        run.GetWorld().FindPath("Canvas/HUD/VehicleControlsObj")->GetComponent<Joystick>();
    for (int i = 1; i <= 30; ++i) {  // dragged to the right, further each frame
      stick->SetAxis("Horizontal", 0.03f * static_cast<float>(i));
      run.Frame();
    }
    stick->Release();
    run.Frames(20);
    tap("Canvas/HUD/CrusherButton");
    tap("Canvas/HUD/CrushControl/DrillOn");
    run.Frames(30);
    input.KeyDown(Key::P);  // a key no joystick takes
    run.Frame();
    input.KeyUp(Key::P);
    run.Frames(30);
    tap("Canvas/HUD/PauseButton");
    run.Frames(10);
    tap("Canvas/PauseScreen/Resume", 0);
    run.Frames(45);
    run.RemoveSystem(recorder);
    run.RemoveSystem(keys);
    script = recorder.Script();
    recorded = OutcomeOf(game);
  }
  for (const char* line :
       {"click Canvas/StartButton", "axis Canvas/HUD/VehicleControlsObj Vertical 1 for",
        "axis Canvas/HUD/VehicleControlsObj Horizontal 0.899999976 for", "key p",
        "click Canvas/HUD/CrushControl/DrillOn", "click Canvas/PauseScreen/Resume"})
    EXPECT_NE(script.find(line), std::string::npos) << line << " in\n" << script;
  EXPECT_EQ(script.find("key w"), std::string::npos) << "W worked the joystick: its axis is kept";
  EXPECT_EQ(script.find("# frame"), std::string::npos) << "nothing was approximate:\n" << script;
  ASSERT_EQ(RecordedSeed(script), 7u);

  std::vector<ScriptLine> lines;
  std::vector<ScriptError> errors;
  ASSERT_TRUE(ParseScript(script, "recorded.gw", lines, errors)) << errors.front().ToString();
  GameOptions options;
  options.dataDir = replayedDir;
  options.seed = *RecordedSeed(script);
  Game game(options);
  LocalDateTime::SetNow(kNow);
  ASSERT_TRUE(game.Start());
  std::ostringstream out;
  Driver driver(game, out);
  std::string error;
  ASSERT_TRUE(driver.RunScript(lines, error)) << error;
  const Outcome replayed = OutcomeOf(game);

  EXPECT_EQ(replayed.scene, recorded.scene);
  ASSERT_EQ(replayed.stored.size(), recorded.stored.size());
  for (size_t i = 0; i < recorded.stored.size(); ++i) {
    EXPECT_EQ(replayed.stored[i].key, recorded.stored[i].key);
    EXPECT_EQ(replayed.stored[i].i, recorded.stored[i].i) << recorded.stored[i].key;
    EXPECT_EQ(replayed.stored[i].f, recorded.stored[i].f) << recorded.stored[i].key;
    EXPECT_EQ(replayed.stored[i].s, recorded.stored[i].s) << recorded.stored[i].key;
  }
  ASSERT_FALSE(recorded.machines.empty());
  EXPECT_EQ(replayed.machines, recorded.machines) << "the replay is exact, frame for frame";
  EXPECT_EQ(game.GetRun().GetTime().frameCount,
            90 + 4 + 150 + 4 + 12 + 4 + 620 + 60 + 5 + 30 + 20 + 8 + 30 + 1 + 30 + 4 + 10 + 1 + 45);
  fs::remove_all(recordedDir);
  fs::remove_all(replayedDir);
}

TEST(Recorder, AnHourLongHoldIsSaidInLinesTheRunnerTakes) {
  gw::Run run;
  Recorder recorder(3);
  run.AddSystem(recorder);
  GameObject& pad = run.GetWorld().CreateGameObject("Pad");
  pad.AddComponent<Joystick>().SetAxis("Vertical", 1);
  run.Frames(MaxScriptFrames + 5);
  pad.GetComponent<Joystick>()->Release();
  run.Frames(MaxScriptFrames + 7);
  run.RemoveSystem(recorder);
  std::vector<ScriptLine> lines;
  std::vector<ScriptError> errors;
  ASSERT_TRUE(ParseScript(recorder.Script(), "long.gw", lines, errors))
      << errors.front().ToString();
  std::vector<std::string> said;
  for (const ScriptLine& l : lines) said.push_back(l.text);
  EXPECT_EQ(said, (std::vector<std::string>{"axis Pad Vertical 1 for 3599.9750",
                                            "axis Pad Vertical 1 for 0.0917", "frames 216000",
                                            "frames 7"}));
}

TEST(Recorder, TheSeedComesOnlyFromARecordingsFirstLine) {
  EXPECT_EQ(RecordedSeed("# Recorded in the window by groundwork --record: seed 42, every frame\n"),
            42u);
  EXPECT_EQ(RecordedSeed("wait 1\n# Recorded ... seed 42\n"), std::nullopt);
  EXPECT_EQ(RecordedSeed("# Recorded with seed x\n"), std::nullopt);
  EXPECT_EQ(RecordedSeed(""), std::nullopt);
}

}  // namespace
}  // namespace gw
