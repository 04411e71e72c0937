// A window session of synthetic input, recorded as a script and replayed headless by the
// runner: pointer taps on buttons, a drop-down's list and a slider dragged by the pointer on a
// screen of another size than the headless one, two joystick axes worked at once by keys
// through the bindings while a button is tapped, a joystick dragged a little further every
// frame, keys held for one frame and for several, a camera dragged on the world, fingers on
// the screen, the back key. The replay ends with the same stored state and every object where the
// session left it. The device's date is outside the script; both runs are given the same.

#include "frontend/window/Recorder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/vehicle/Joystick.h"
#include "engine/vehicle/VehicleController.h"
#include "frontend/Driver.h"
#include "frontend/Game.h"
#include "frontend/Script.h"
#include "frontend/StickControls.h"
#include "game/ads/LocalDateTime.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

fs::path FreshDir(const char* name) {
  fs::path dir = fs::temp_directory_path() / (name + std::to_string(std::random_device{}()));
  fs::remove_all(dir);
  return dir;
}

struct Pose {
  std::string path;
  Vec3 position;
  Quat rotation;
  bool operator==(const Pose&) const = default;
};

struct Outcome {
  std::string scene;
  std::vector<Prefs::Entry> stored;
  std::vector<Pose> poses;  // every object's
};

Outcome OutcomeOf(Game& game) {
  Outcome o{game.Scenes().ActiveSceneName(), game.Store().Entries(), {}};
  for (Transform* t : game.GetRun().GetWorld().FindObjectsOfType<Transform>(true))
    o.poses.push_back({Recorder::PathOf(t->GetGameObject()), t->Position(), t->Rotation()});
  return o;
}

Vec3 PositionOf(gw::Run& run, const char* path) {
  return run.GetWorld().FindPath(path)->GetTransform().Position();
}

const LocalDateTime::TimePoint kNow = LocalDateTime::FromText("2026-05-04 10:20:30");

TEST(Recorder, ARecordedWindowSessionReplaysHeadlessToTheSameState) {
  const fs::path recordedDir = FreshDir("gw_recorded_"), replayedDir = FreshDir("gw_replayed_");
  std::string script;
  Outcome recorded;
  int frames = 0;
  {
    GameOptions options;
    options.dataDir = recordedDir;
    options.seed = 7;
    Game game(options);
    gw::Run& run = game.GetRun();
    run.Get<Screen>() = Screen{1600, 900};  // the window's, not the headless default
    LocalDateTime::SetNow(kNow);
    // The game's own bindings move the joysticks from the keys, as the window's frame start
    // does, before the recorder compares them.
    Recorder recorder(options.seed, options.frameSeconds);
    recorder.SkipKeys([&](Key key) { return run.Get<StickControls>().WorksJoystick(key); });
    run.AddSystem(recorder);
    ASSERT_TRUE(game.Start());
    Input& input = run.Get<Input>();
    auto centre = [&](const std::string& path) {
      GameObject* target = run.GetWorld().FindPath(path);
      EXPECT_TRUE(target && target->ActiveInHierarchy()) << path;
      return target ? ui::PlacementOf(*target, run.Get<Screen>())->ScreenRect().Center() : Vec2{};
    };
    // Down, held for some frames, and up; held for none, both land in one frame (a quick tap).
    auto tapAt = [&](Vec2 at, int heldFrames = 3) {
      input.MovePointer(at);
      input.PointerDown(at);
      run.Frames(heldFrames);
      input.PointerUp();
      run.Frame();
    };
    auto tap = [&](const std::string& path, int heldFrames = 3) {
      tapAt(centre(path), heldFrames);
    };
    // Pressed at `from`, moved a step a frame to `to`, let go there.
    auto drag = [&](Vec2 from, Vec2 to, int steps) {
      input.PointerDown(from);
      run.Frame();
      for (int i = 1; i <= steps; ++i) {
        input.MovePointer(from + (to - from) * (static_cast<float>(i) / steps));
        run.Frame();
      }
      input.PointerUp();
      run.Frame();
    };
    run.Frames(90);
    // A fresh install opens on the daily reward: day 1 claimed.
    tap("DailyRewardDialogue(Clone)/Box/Claim");
    run.Frames(10);
    // The first start's edit screen: both names typed (one with a quote), Backspace taking a
    // letter back, the screen closed.
    const std::string fields = "Canvas/CompanyProfile/EditScreen/MainEditingInfo/";
    tap(fields + "CompanyNameField");
    input.TypeText("Acme \"Roads\"x");
    run.Frame();
    input.KeyDown(Key::Backspace);
    run.Frame();
    input.KeyUp(Key::Backspace);
    run.Frame();
    tap(fields + "DriverNameField");
    input.TypeText("Jo");
    run.Frames(2);
    input.TypeText(" Digger");
    run.Frame();
    tap(fields + "CloseButton");
    run.Frames(5);
    ASSERT_EQ(game.Store().GetString("CompanyName"), "Acme \"Roads\"");
    ASSERT_EQ(game.Store().GetString("DriverName"), "Jo Digger");
    // The settings: a drop-down's list opened and an option of it tapped, a slider dragged.
    tap("Canvas/SettingsButton");
    run.Frames(10);
    tap("Canvas/SettingScreen/QualityDropDown");
    std::optional<DropdownList> list = run.Get<EventSystem>().ExpandedList();
    ASSERT_TRUE(list && list->rows.size() > 4);
    tapAt(list->rows[4].Center());
    tap("Canvas/SettingScreen/VolumesToggle");
    run.Frames(10);
    const Rect slider =
        ui::PlacementOf(*run.GetWorld().FindPath("Canvas/SettingScreen/VolumeRows/MusicSlider"),
                        run.Get<Screen>())
            ->ScreenRect();
    const float y = slider.Center().y;
    drag({slider.min.x + 0.8f * slider.Width(), y}, {slider.min.x + 0.3f * slider.Width(), y}, 6);
    tap("Canvas/SettingScreen/CloseButton");
    run.Frames(10);
    tap("Canvas/StartButton");
    run.Frames(150);
    tap("Canvas/Modes/TrainConstructionButton");
    run.Frames(12);
    tap("Canvas/LevelList/SimpleButtons/Level1");
    run.Frames(620);
    ASSERT_EQ(game.Scenes().ActiveSceneName(), "Gameplay");
    // Ahead and to the right at once, through the driving joystick, tapping a button meanwhile.
    input.KeyDown(Key::W);
    input.KeyDown(Key::D);
    run.Frames(20);
    tap("Canvas/HUD/InfoButton");
    run.Frames(20);
    input.KeyUp(Key::W);
    input.KeyUp(Key::D);
    run.Frames(5);
    Joystick* stick =
        run.GetWorld().FindPath("Canvas/HUD/VehicleControlsObj")->GetComponent<Joystick>();
    for (int i = 1; i <= 30; ++i) {  // dragged to the right, further each frame
      stick->SetAxis("Horizontal", 0.03f * static_cast<float>(i));
      run.Frame();
    }
    stick->Release();
    run.Frames(20);
    // W works the joystick until the crusher's panel hides it; from then on it is the game's.
    input.KeyDown(Key::W);
    run.Frames(10);
    tap("Canvas/HUD/CrusherButton");
    run.Frames(10);
    input.KeyUp(Key::W);
    run.Frame();
    tap("Canvas/HUD/CrushControl/DrillOn");
    run.Frames(30);
    input.KeyDown(Key::P);  // keys no joystick takes: for one frame, then for ten
    run.Frame();
    input.KeyUp(Key::P);
    run.Frames(5);
    input.KeyDown(Key::P);
    run.Frames(10);
    input.KeyUp(Key::P);
    run.Frames(30);
    // The orbit camera, dragged round by the pointer on the world.
    tap("Canvas/HUD/OrbitOnButton");
    run.Frames(5);
    const Vec2 world{800, 430};
    ASSERT_TRUE(run.Get<EventSystem>().RaycastAll(world).empty()) << "no widget there";
    const Vec3 cameraBefore = PositionOf(run, "MainCamera");
    drag(world, world + Vec2{240, 60}, 10);
    run.Frames(30);
    EXPECT_GT(glm::distance(PositionOf(run, "MainCamera"), cameraBefore), 0.5f)
        << "the drag turned the camera";
    // A finger taps the pause button while a second one slides on the world.
    const Vec2 pause = centre("Canvas/HUD/PauseButton");
    input.TouchDown(41, pause);
    run.Frames(2);
    input.TouchDown(42, world);
    input.TouchMove(42, world + Vec2{15, -5});
    run.Frame();
    input.TouchUp(41);
    input.TouchMove(42, world + Vec2{30, -10});
    run.Frame();
    input.TouchUp(42);
    run.Frames(10);
    tap("Canvas/PauseScreen/Resume", 0);
    run.Frames(45);
    run.RemoveSystem(recorder);
    script = recorder.Script();
    recorded = OutcomeOf(game);
    frames = run.GetTime().frameCount;
    EXPECT_EQ(game.Store().GetInt("QualityLevel"), 4) << "the drop-down's option was taken";
    EXPECT_LT(game.Store().GetFloat("BackgroundMusicVolume"), -10.0f) << "the slider moved";
  }
  for (const char* line : {
           "screen 1600 900",
           "type \"Acme \\\"Roads\\\"x\"\n",
           "key backspace\n",
           "type \"Jo\"\n",
           "# Canvas/StartButton",
           "# Canvas/SettingScreen/QualityDropDown option 4",
           "# Canvas/SettingScreen/VolumeRows/MusicSlider",
           "hold Canvas/HUD/VehicleControlsObj Vertical 1\n",
           "hold Canvas/HUD/VehicleControlsObj Horizontal 1\n",
           "# Canvas/HUD/InfoButton",
           "hold Canvas/HUD/VehicleControlsObj Horizontal 0.899999976\n",
           "key p\n",
           "press p\n",
           "release p\n",
           "# the world",
           "touch down 0 1475 831.25\n",
           "touch down 1 800 430\ntouch move 1 815 425\n",
           "touch up 0\n",
           "# Canvas/PauseScreen/Resume",
       })
    EXPECT_NE(script.find(line), std::string::npos) << line << " in\n" << script;
  EXPECT_EQ(script.find("press d"), std::string::npos) << "D worked the joystick: its axis is kept";
  EXPECT_GT(script.find("press w"), script.find("pointer up  # Canvas/HUD/CrusherButton"))
      << "W is the game's once no joystick is shown";
  EXPECT_NE(script.find("press w"), std::string::npos);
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
  ASSERT_EQ(replayed.poses.size(), recorded.poses.size());
  for (size_t i = 0; i < recorded.poses.size(); ++i)
    EXPECT_EQ(replayed.poses[i], recorded.poses[i])
        << recorded.poses[i].path << ": the replay is exact, frame for frame";
  EXPECT_EQ(game.GetRun().GetTime().frameCount, frames);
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
  EXPECT_EQ(said, (std::vector<std::string>{"screen 1280 720", "hold Pad Vertical 1",
                                            "frames 216000", "frames 5", "hold Pad Vertical 0",
                                            "frames 216000", "frames 7"}));
}

// Records pointer moves into `file` with room for a few lines more than the header: 3 once
// the recorder said the write failed, 4 when it did not, 5 when the file did not open.
int RecordUntilTheDiskIsFull(const fs::path& file) {
  signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead
  gw::Run run;
  Recorder recorder(7);
  std::string why, said;
  if (!recorder.Open(file, why)) return 5;
  recorder.OnWriteError([&](const std::string& what) { said = what; });
  run.AddSystem(recorder);
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = fs::file_size(file) + 300;
  setrlimit(RLIMIT_FSIZE, &limit);
  for (int i = 0; i < 200 && said.empty(); ++i) {
    run.Get<Input>().MovePointer({7.0f * i, 3});
    run.Frame();
  }
  run.RemoveSystem(recorder);
  return said.find(file.string() + " could not be written") != std::string::npos ? 3 : 4;
}

// The disk fills up in the middle of a session: the recorder says so at once (the window
// shows it) and the file keeps the whole lines written before, a script the runner reads.
TEST(Recorder, AWriteThatFailsMidSessionIsSaidAtOnceAndKeepsWhatWasWritten) {
  const fs::path dir = FreshDir("gw_record_full_");
  fs::create_directories(dir);
  const fs::path file = dir / "session.gw";
  EXPECT_EXIT(std::exit(RecordUntilTheDiskIsFull(file)), testing::ExitedWithCode(3), "");
  std::ifstream in(file);
  const std::string kept{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(kept.rfind("# Recorded in the window by groundwork --record: seed 7", 0), 0u);
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(kept.back(), '\n') << "whole lines only";
  EXPECT_NE(kept.find("pointer move"), std::string::npos) << kept;
  std::vector<ScriptLine> lines;
  std::vector<ScriptError> errors;
  EXPECT_TRUE(ParseScript(kept, "session.gw", lines, errors)) << errors.front().ToString();
  fs::remove_all(dir);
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
