// Frames of the busiest construction level (level 3) drawn in the desktop window, against the
// same frames headless: the cost of drawing. Then the same level with a field of 1000 crop
// patches (small flat renderers with static trigger colliders, 1.2 m tiles that touch, as a
// field's do) against the level without them, both seen from a camera that looks over the
// field, so that every patch is drawn and culling cannot hide the cost; at the quality levels
// 0, 1, 3 and 5, each as a ratio and in milliseconds.
//
// Run it on the software renderer under a virtual display:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" build/default/bench/bench_window
// Without a display it says why and exits 0.
//
// Every play opens the level from the level list as a player does, waits for the scene to
// settle, then drives the machine (ahead turning right, ahead turning left, backing up) while
// the frames are timed. The run keeps its virtual clock, so the window's frames and the
// headless ones are the same frames. Figures are medians over the frames of a play, then the
// median of the plays.
//
// Goals: window frame with 1000 patches / without <= 1.5x; the frame with the patches at
// quality 1 under 20 ms.
//
// For a closer look: GW_BENCH_SHOTS=DIR saves the last measured frame of each window setup as
// DIR/<setup>-q<level>.png; GW_BENCH_SETUP=N plays only setup N (0 to 4, in the order printed)
// once, for a profiler (perf record -g), at GW_BENCH_QUALITY (default 1).

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BenchRoad.h"
#include "engine/core/GameObject.h"
#include "engine/core/Run.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/vehicle/Joystick.h"
#include "frontend/Driver.h"
#include "frontend/Game.h"
#include "frontend/window/Window.h"
#include "game/GameTypes.h"
#include "game/app/PrefsKeys.h"
#include "game/app/SavedProgress.h"

namespace {

using gw::bench::Play;

constexpr int kLevel = 3;
constexpr int kFrames = 600;  // two turns of 300 frames at each quality: 10 seconds of play
constexpr int kWarmFrames = 60;
constexpr int kRepetitions = 3;
constexpr int kPatchRows = 25, kPatchColumns = 40;  // 1000 patches, 1.2 m tiles side by side
constexpr float kPatchSpacing = 1.2f;
constexpr double kPatchGoal = 1.5;
constexpr double kFrameGoalMs = 20;  // with the patches, at quality 1
constexpr int kQualities[] = {0, 1, 3, 5};
constexpr int kGoalQuality = 1;

using Clock = std::chrono::steady_clock;

// Time this thread has run: unlike the wall clock, it does not count waiting for the
// rasterizer's threads, nor other programs that share the machine.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Time every thread of the process has run, the rasterizer's included: the work of a frame,
// which other programs on the machine change less than its wall time.
double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double MsSince(Clock::time_point begin) {
  return std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// Stands in the run's frame for the window, timing its two parts: BeginFrame shows the frame
// drawn before (the swap waits for the rasterizer to finish it) and reads input; Draw culls,
// batches and hands the world and the UI to OpenGL.
class TimedWindow final : public gw::System {
 public:
  explicit TimedWindow(gw::Window& window) : window_(window) {}
  void BeginFrame(gw::Run& run) override {
    const auto begin = Clock::now();
    window_.BeginFrame(run);
    showMs = MsSince(begin);
  }
  void Draw(gw::Run& run) override {
    const auto begin = Clock::now();
    window_.Draw(run);
    drawMs = MsSince(begin);
  }
  double showMs = 0, drawMs = 0;

 private:
  gw::Window& window_;
};

// Puts the main camera at a pose over the field for the window's drawing and gives it back
// to the game at the end of the frame, so the game's own cameras (and everything that reads
// them) play on as they would. Added before the window, so its Draw runs first.
class OverviewCamera final : public gw::System {
 public:
  void Draw(gw::Run& run) override {
    if (!active) return;
    camera_ = gw::Camera::Main(run.GetWorld());
    if (!camera_) return;
    gw::Transform& t = camera_->GetTransform();
    saved_ = {t.Position(), t.Rotation()};
    t.SetPositionAndRotation(position, rotation);
  }
  void EndFrame(gw::Run&) override {
    if (camera_) camera_->GetTransform().SetPositionAndRotation(saved_.first, saved_.second);
    camera_ = nullptr;
  }
  bool active = false;
  gw::Vec3 position{0, 0, 0};
  gw::Quat rotation{1, 0, 0, 0};

 private:
  gw::Camera* camera_ = nullptr;
  std::pair<gw::Vec3, gw::Quat> saved_;
};

// Where the main camera's view meets the ground (y = 0): the machine it follows.
gw::Vec3 GroundInView(gw::Run& run) {
  gw::Camera* camera = gw::Camera::Main(run.GetWorld());
  if (!camera) return {0, 0, 0};
  const gw::Transform& t = camera->GetTransform();
  const gw::Vec3 p = t.Position(), f = t.Forward();
  const float along = f.y < -0.05f ? -p.y / f.y : 10.0f;
  return {p.x + f.x * along, 0, p.z + f.z * along};
}

// A field of crop patches centred on `centre`: rows of ten under row objects (the nesting a
// level's props have), each patch a thin box with a static trigger, in three growth colours.
// The patches lie side by side, as a field's tiles do, and their triggers stand on them (from
// 0.1 to 0.5 m): what drives over the field meets them, the ground and the neighbours do not.
gw::GameObject& PlantField(gw::Run& run, gw::Vec3 centre) {
  gw::World& world = run.GetWorld();
  gw::GameObject& field = world.CreateGameObject("CropField");
  field.GetTransform().SetPosition(centre);
  std::array<gw::MaterialPtr, 3> stages;
  const gw::Color colours[] = {
      {0.45f, 0.35f, 0.2f, 1}, {0.35f, 0.6f, 0.2f, 1}, {0.8f, 0.7f, 0.25f, 1}};
  for (int i = 0; i < 3; ++i) {
    stages[static_cast<size_t>(i)] = run.Get<gw::Materials>().Get("BenchCrop" + std::to_string(i));
    stages[static_cast<size_t>(i)]->SetColor(colours[i]);
  }
  const float x0 = -0.5f * kPatchSpacing * (kPatchColumns - 1);
  const float z0 = -0.5f * kPatchSpacing * (kPatchRows - 1);
  int n = 0;
  for (int row = 0; row < kPatchRows; ++row)
    for (int group = 0; group < kPatchColumns / 10; ++group) {
      gw::GameObject& rowObject = world.CreateGameObject(
          "Row" + std::to_string(row) + "_" + std::to_string(group), &field.GetTransform());
      rowObject.GetTransform().SetLocalPosition({0, 0, z0 + row * kPatchSpacing});
      for (int col = group * 10; col < group * 10 + 10; ++col, ++n) {
        gw::GameObject& patch =
            world.CreateGameObject("Patch" + std::to_string(n), &rowObject.GetTransform());
        gw::Transform& t = patch.GetTransform();
        t.SetLocalPosition({x0 + col * kPatchSpacing, 0.05f, 0});
        t.SetLocalScale({1.2f, 0.1f, 1.2f});
        auto& trigger = patch.AddComponent<gw::BoxCollider>();
        trigger.SetIsTrigger(true);
        // In the patch's space, where a unit is 0.1 m high: from 0.1 to 0.5 m above the ground.
        trigger.SetCenter({0, 2.5f, 0});
        trigger.SetSize({1, 4, 1});
        auto& renderer = patch.AddComponent<gw::MeshRenderer>();
        renderer.primitive = gw::PrimitiveMesh::Box;
        renderer.SetSharedMaterial(stages[static_cast<size_t>((n / 7) % 3)]);
      }
    }
  return field;
}

// How many of the field's patches have their centre well inside the view from the camera over
// the field (the window's projection: the camera's field of view at the screen's aspect).
int PatchesInView(gw::Run& run, const OverviewCamera& overview, gw::GameObject& field) {
  gw::Camera* camera = gw::Camera::Main(run.GetWorld());
  if (!camera) return 0;
  const gw::Screen& screen = run.Get<gw::Screen>();
  const gw::Mat4 view = glm::scale(gw::Mat4(1), gw::Vec3{1, 1, -1}) *
                        glm::inverse(glm::translate(gw::Mat4(1), overview.position) *
                                     glm::mat4_cast(overview.rotation));
  const gw::Mat4 viewProjection =
      glm::perspective(glm::radians(camera->fieldOfView),
                       static_cast<float>(screen.width) / std::max(screen.height, 1),
                       camera->nearClipPlane, camera->farClipPlane) *
      view;
  int inView = 0;
  for (gw::Transform* row : field.GetTransform().Children())
    for (gw::Transform* patch : row->Children()) {
      const glm::vec4 clip = viewProjection * glm::vec4(patch->Position(), 1);
      if (clip.w > 0 && std::abs(clip.x) < clip.w * 0.98f && std::abs(clip.y) < clip.w * 0.98f &&
          std::abs(clip.z) < clip.w)
        ++inView;
    }
  return inView;
}

struct Setup {
  const char* name = "";
  const char* file = "";  // of its screenshot
  bool window = false;
  bool overview = false;  // the camera over the field (else the game's chase camera)
  bool patches = false;
};

struct Figures {
  bool ok = false;
  double frameMs = 0, meanMs = 0, cpuMs = 0, showMs = 0, drawMs = 0;
  double workMs = 0;  // every thread's cpu, the rasterizer's included (the harvest's plays)
  // The physics step's parts (ms) and its touching pairs, medians over the frames.
  double syncMs = 0, simulateMs = 0, dispatchMs = 0, pairs = 0;
  int inView = -1;
  bool levelStillActive = false;
};

// Plays the level once with `setup`, the frames measured at each of `qualities` in turn (the
// window switches at once). `error` gets why the window did not open.
std::vector<Figures> PlayLevel(const gw::GameOptions& options, const Setup& setup,
                               const std::vector<int>& qualities, std::string& error) {
  std::vector<Figures> out(qualities.size());
  std::filesystem::remove_all(options.dataDir);
  gw::Game game(options);
  gw::Run& run = game.GetRun();
  OverviewCamera overview;
  run.AddSystem(overview);
  gw::Window window;
  std::unique_ptr<TimedWindow> timed;
  if (setup.window) {
    gw::WindowOptions windowOptions;
    windowOptions.vSync = false;
    windowOptions.sound = false;
    if (!window.Open(run, windowOptions, error)) {
      run.RemoveSystem(overview);
      return {};
    }
    timed = std::make_unique<TimedWindow>(window);
    run.RemoveSystem(window);
    run.AddSystem(*timed);
  }
  struct Cleanup {
    gw::Run& run;
    gw::System* a;
    gw::System* b;
    ~Cleanup() {
      run.RemoveSystem(*a);
      if (b) run.RemoveSystem(*b);
    }
  } cleanup{run, &overview, timed.get()};

  std::ostringstream echo;
  if (!game.Start()) return {};
  gw::Driver driver(game, echo);
  gw::SavedProgress().SetInt(gw::keys::UnlockedLevelsCount, kLevel + 1);
  gw::bench::SeedReturningPlayer();
  if (!Play(driver, "wait 1.5") || !Play(driver, "click Canvas/StartButton") ||
      !Play(driver, "wait 2.5") || !Play(driver, "click Canvas/Modes/TrainConstructionButton") ||
      !Play(driver, "wait 0.2") ||
      !Play(driver, "click Canvas/LevelList/SimpleButtons/Level" + std::to_string(kLevel + 1)))
    return {};
  gw::SceneManager& scenes = run.Get<gw::SceneManager>();
  for (int i = 0; i < 60 * 15 && scenes.ActiveSceneName() != "Gameplay"; ++i) run.Frame();
  const std::string levelPath = "Levels/Level" + std::to_string(kLevel);
  if (!Play(driver, "wait 6") || !Play(driver, "expect scene Gameplay") ||
      !Play(driver, "expect active " + levelPath))
    return {};

  // The field lies where the chase camera looks (around the machine), and the camera over it
  // is the same with patches and without, so both draw the same view.
  const gw::Vec3 centre = GroundInView(run);
  overview.position = centre + gw::Vec3{0, 30, -34};
  overview.rotation = gw::LookRotation(centre - overview.position);
  overview.active = setup.overview;
  int inView = -1;
  if (setup.patches) {
    gw::GameObject& field = PlantField(run, centre);
    if (setup.overview) inView = PatchesInView(run, overview, field);
  }

  gw::Joystick* joystick = nullptr;
  if (gw::GameObject* pad = driver.Resolve("Canvas/HUD/VehicleControlsObj"))
    joystick = pad->GetComponent<gw::Joystick>();
  const float pattern[][2] = {{1, 0.4f}, {1, -0.4f}, {-1, 0}};
  const gw::PhysicsWorld& physics = run.Get<gw::PhysicsWorld>();
  int turn = 0;
  for (size_t q = 0; q < qualities.size(); ++q) {
    Figures& f = out[q];
    f.inView = inView;
    run.Get<gw::AppServices>().SetQualityLevel(qualities[q]);
    std::vector<double> frames, cpus, shows, draws, syncs, simulates, dispatches, pairs;
    double total = 0;
    for (int i = 0; i < kWarmFrames + kFrames; ++i) {
      if (joystick && i % 300 == 0) {
        const auto& p = pattern[turn++ % 3];
        joystick->SetAxis("Vertical", p[0]);
        joystick->SetAxis("Horizontal", p[1]);
      }
      const double cpuBegin = ThreadCpuMs();
      const auto begin = Clock::now();
      run.Frame();
      const double ms = MsSince(begin);
      if (i < kWarmFrames) continue;
      frames.push_back(ms);
      cpus.push_back(ThreadCpuMs() - cpuBegin);
      total += ms;
      const gw::PhysicsWorld::StepStats& step = physics.LastStep();
      syncs.push_back(step.sync * 1e3);
      simulates.push_back(step.simulate * 1e3);
      dispatches.push_back(step.dispatch * 1e3);
      pairs.push_back(step.touchingPairs);
      if (timed) {
        shows.push_back(timed->showMs);
        draws.push_back(timed->drawMs);
      }
    }
    f.frameMs = Median(frames);
    f.meanMs = total / kFrames;
    f.cpuMs = Median(cpus);
    f.showMs = Median(shows);
    f.syncMs = Median(syncs);
    f.simulateMs = Median(simulates);
    f.dispatchMs = Median(dispatches);
    f.pairs = Median(pairs);
    f.drawMs = Median(draws);
    gw::GameObject* level = driver.Resolve(levelPath);
    f.levelStillActive =
        scenes.ActiveSceneName() == "Gameplay" && level && level->ActiveInHierarchy();
    if (const char* dir = std::getenv("GW_BENCH_SHOTS"); dir && setup.window) {
      // The capture reads the frame just drawn (the same view: the joystick is left as it was).
      const std::string name = std::string(setup.file) + "-q" + std::to_string(qualities[q]);
      const std::filesystem::path shot = run.Get<gw::ScreenCapture>().CaptureScreenshot(name);
      run.Frame();
      std::error_code ec;
      std::filesystem::create_directories(dir, ec);
      std::filesystem::copy_file(shot, std::filesystem::path(dir) / shot.filename(),
                                 std::filesystem::copy_options::overwrite_existing, ec);
      if (ec) std::fprintf(stderr, "screenshot %s: %s\n", shot.c_str(), ec.message().c_str());
    }
    f.ok = true;
  }
  return out;
}

Figures MedianOf(const std::vector<Figures>& plays) {
  Figures m;
  std::vector<double> frame, mean, cpu, work, show, draw, sync, simulate, dispatch, pairs;
  for (const Figures& f : plays) {
    frame.push_back(f.frameMs);
    mean.push_back(f.meanMs);
    cpu.push_back(f.cpuMs);
    work.push_back(f.workMs);
    show.push_back(f.showMs);
    draw.push_back(f.drawMs);
    sync.push_back(f.syncMs);
    simulate.push_back(f.simulateMs);
    dispatch.push_back(f.dispatchMs);
    pairs.push_back(f.pairs);
    m.levelStillActive = f.levelStillActive;
    m.inView = f.inView;
  }
  m.frameMs = Median(frame);
  m.meanMs = Median(mean);
  m.cpuMs = Median(cpu);
  m.workMs = Median(work);
  m.showMs = Median(show);
  m.drawMs = Median(draw);
  m.syncMs = Median(sync);
  m.simulateMs = Median(simulate);
  m.dispatchMs = Median(dispatch);
  m.pairs = Median(pairs);
  m.ok = !plays.empty();
  return m;
}

// The busiest farming level as a player plays it: the harvest (farming level 6), its field of
// 32 x 30 ripe patches (soil and plants each), the cutter head mounted and lowered, and the
// harvester driven down a fresh lane of wheat at each quality, cutting as it goes, its wheels
// laying their trails. Without the patches the field is hidden as the level opens and the
// harvester drives the same lanes; the camera is the game's own behind the harvester, or one
// over the field that keeps all of it in view.
constexpr int kHarvestLevel = 6;
constexpr float kHarvestLanes[] = {-15, -6, 3, 12};  // one per quality, ~60 patches cut in each
constexpr float kHeadland = -50, kLaneEnd = -70;     // the field runs from z -57 to -93
const gw::Vec3 kHarvestField{0, 0, -75};

// Each frame's wall and thread time, from the start of one frame to the start of the next,
// while `recording`; added first, so its BeginFrame starts the frame.
class FrameRecorder final : public gw::System {
 public:
  explicit FrameRecorder(TimedWindow* window) : window_(window) {}
  void BeginFrame(gw::Run&) override {
    const auto now = Clock::now();
    const double cpu = ThreadCpuMs(), work = ProcessCpuMs();
    if (recording && started_) {
      frames.push_back(std::chrono::duration<double, std::milli>(now - last_).count());
      cpus.push_back(cpu - lastCpu_);
      works.push_back(work - lastWork_);
      if (window_) {
        // The window's parts of the frame just ended.
        shows.push_back(window_->showMs);
        draws.push_back(window_->drawMs);
      }
    }
    last_ = now;
    lastCpu_ = cpu;
    lastWork_ = work;
    started_ = true;
  }
  void Clear() { frames.clear(), cpus.clear(), works.clear(), shows.clear(), draws.clear(); }
  bool recording = false;
  std::vector<double> frames, cpus, works, shows, draws;

 private:
  TimedWindow* window_;
  Clock::time_point last_{};
  double lastCpu_ = 0, lastWork_ = 0;
  bool started_ = false;
};

struct HarvestSetup {
  const char* name = "";
  const char* file = "";
  bool overview = false;
  bool patches = false;
};

// In the order ReportHarvest's table reads them: each camera without the field, then with it.
constexpr HarvestSetup kHarvestSetups[] = {
    {"harvest, chase camera", "harvest-chase", false, false},
    {"harvest, chase camera, its field", "harvest-chase-field", false, true},
    {"harvest, camera over the field", "harvest-over", true, false},
    {"harvest, camera over the field, its field", "harvest-over-field", true, true}};

// Plays the harvest once in the window with `setup`, a lane measured at each of `qualities`.
std::vector<Figures> PlayHarvest(const gw::GameOptions& options, const HarvestSetup& setup,
                                 const std::vector<int>& qualities, std::string& error) {
  std::filesystem::remove_all(options.dataDir);
  gw::Game game(options);
  gw::Run& run = game.GetRun();
  gw::Window window;
  gw::WindowOptions windowOptions;
  windowOptions.vSync = false;
  windowOptions.sound = false;
  if (!window.Open(run, windowOptions, error)) return {};
  TimedWindow timed(window);
  FrameRecorder recorder(&timed);
  OverviewCamera overview;
  run.RemoveSystem(window);
  run.AddSystem(recorder);
  run.AddSystem(overview);
  run.AddSystem(timed);
  struct Cleanup {
    gw::Run& run;
    std::array<gw::System*, 3> systems;
    ~Cleanup() {
      for (gw::System* s : systems) run.RemoveSystem(*s);
    }
  } cleanup{run, {&recorder, &overview, &timed}};

  std::ostringstream echo;
  if (!game.Start()) return {};
  gw::Driver driver(game, echo);
  gw::SavedProgress().SetInt(gw::keys::UnlockedLevelsCount, kHarvestLevel + 1);
  gw::bench::SeedReturningPlayer();
  const std::string levelPath = "Levels/Level" + std::to_string(kHarvestLevel);
  auto play = [&](const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
      if (!Play(driver, line)) return false;
    return true;
  };
  if (!play({"wait 1.5", "click Canvas/StartButton", "wait 2.5", "click Canvas/Modes/FarmingButton",
             "wait 0.2",
             "click Canvas/LevelList/SimpleButtons/Level" + std::to_string(kHarvestLevel + 1)}))
    return {};
  gw::SceneManager& scenes = run.Get<gw::SceneManager>();
  for (int i = 0; i < 60 * 15 && scenes.ActiveSceneName() != "Gameplay"; ++i) run.Frame();
  if (!play({"wait 6", "expect scene Gameplay", "expect active " + levelPath})) return {};
  gw::GameObject* field = driver.Resolve(levelPath + "/Field");
  if (!field) {
    error = "the level has no field";
    return {};
  }
  if (!setup.patches) field->SetActive(false);
  overview.position = kHarvestField + gw::Vec3{0, 30, -30};
  overview.rotation = gw::LookRotation(kHarvestField + gw::Vec3{0, 0, 2} - overview.position);
  overview.active = setup.overview;
  const std::string drive = "drive Vehicles/HarvesterCutter with Canvas/HUD/VehicleControlsObj to ";
  auto to = [&](float x, float z, float within) {
    char line[160];
    std::snprintf(line, sizeof line, "%s%g %g within %g for 40", drive.c_str(), x, z, within);
    return std::string(line);
  };
  // The cutter head mounted and lowered, as the level's guidance says, then to the first lane.
  if (!play({"click Canvas/HUD/StartEngineBtn", "wait 0.5",
             "hold Canvas/HUD/VehicleControlsObj Vertical 0.4", "wait 1.2",
             "hold Canvas/HUD/VehicleControlsObj Vertical 0", "wait 1.5",
             "click Canvas/HUD/HarvestMenu/CutterAttachBtn", "wait 1.2",
             "click Canvas/HUD/HarvestMenu/CutterUpDownBtn", "wait 1",
             to(kHarvestLanes[0], kHeadland, 2)}))
    return {};
  std::vector<Figures> out(qualities.size());
  for (size_t q = 0; q < qualities.size(); ++q) {
    const float lane = kHarvestLanes[q % std::size(kHarvestLanes)];
    run.Get<gw::AppServices>().SetQualityLevel(qualities[q]);
    // A second at the new quality before the lane, then the lane into fresh wheat, timed.
    if (!play({"wait 1"})) return {};
    recorder.Clear();
    recorder.recording = true;
    const bool drove = play({to(lane, kLaneEnd, 2)});
    run.Frame();  // the lane's last frame ends
    recorder.recording = false;
    if (!drove) return {};
    Figures& f = out[q];
    f.frameMs = Median(recorder.frames);
    double total = 0;
    for (double ms : recorder.frames) total += ms;
    f.meanMs = recorder.frames.empty() ? 0 : total / static_cast<double>(recorder.frames.size());
    f.cpuMs = Median(recorder.cpus);
    f.workMs = Median(recorder.works);
    f.showMs = Median(recorder.shows);
    f.drawMs = Median(recorder.draws);
    f.pairs = static_cast<double>(recorder.frames.size());
    if (setup.patches && setup.overview) {
      int inView = 0, patches = 0;
      const gw::Camera* camera = gw::Camera::Main(run.GetWorld());
      const gw::Screen& screen = run.Get<gw::Screen>();
      const gw::Mat4 viewProjection =
          glm::perspective(glm::radians(camera ? camera->fieldOfView : 60.0f),
                           static_cast<float>(screen.width) / std::max(screen.height, 1), 0.3f,
                           1000.0f) *
          glm::scale(gw::Mat4(1), gw::Vec3{1, 1, -1}) *
          glm::inverse(glm::translate(gw::Mat4(1), overview.position) *
                       glm::mat4_cast(overview.rotation));
      for (gw::Transform* patch : field->GetTransform().Children()) {
        ++patches;
        const glm::vec4 clip = viewProjection * glm::vec4(patch->Position(), 1);
        if (clip.w > 0 && std::abs(clip.x) < clip.w * 0.98f && std::abs(clip.y) < clip.w * 0.98f)
          ++inView;
      }
      f.inView = inView == patches ? inView : -inView;
    }
    const gw::GameObject* complete = driver.Resolve("Canvas/GameCompleteScreen");
    f.levelStillActive =
        scenes.ActiveSceneName() == "Gameplay" && !(complete && complete->ActiveInHierarchy());
    if (const char* dir = std::getenv("GW_BENCH_SHOTS")) {
      const std::string name = std::string(setup.file) + "-q" + std::to_string(qualities[q]);
      const std::filesystem::path shot = run.Get<gw::ScreenCapture>().CaptureScreenshot(name);
      run.Frame();
      std::error_code ec;
      std::filesystem::create_directories(dir, ec);
      std::filesystem::copy_file(shot, std::filesystem::path(dir) / shot.filename(),
                                 std::filesystem::copy_options::overwrite_existing, ec);
      if (ec) std::fprintf(stderr, "screenshot %s: %s\n", shot.c_str(), ec.message().c_str());
    }
    f.ok = true;
    // Out of the lane backwards, over what is cut, and round to the next one.
    if (q + 1 < qualities.size()) {
      const float next = kHarvestLanes[(q + 1) % std::size(kHarvestLanes)];
      if (!play({"axis Canvas/HUD/VehicleControlsObj Vertical -1 for 4", to(next, kHeadland, 2)}))
        return {};
    }
  }
  return out;
}

}  // namespace

namespace {

// The construction level with and without a generated field (the tables above main).
bool PlayConstruction(const gw::GameOptions& options, const std::string& renderer) {
  enum { Headless, Chase, Plain, Field, HeadlessField, kSetups };
  const Setup setups[kSetups] = {
      {"headless", "", false, false, false},
      {"window, chase camera", "chase", true, false, false},
      {"window, camera over the field", "over-field", true, true, false},
      {"window, camera over the field, 1000 patches", "over-field-patches", true, true, true},
      {"headless, 1000 patches", "", false, false, true}};
  const std::vector<int> qualities(std::begin(kQualities), std::end(kQualities));
  auto qualitiesOf = [&](int s) {
    return s == Plain || s == Field ? qualities : std::vector<int>{kGoalQuality};
  };
  // The setups take turns within each repetition, so a change in the machine's load falls on
  // all of them alike. plays[setup][quality] holds one figure per repetition.
  std::vector<std::vector<Figures>> plays[kSetups];
  for (int s = 0; s < kSetups; ++s) plays[s].resize(qualitiesOf(s).size());
  for (int rep = 0; rep < kRepetitions; ++rep)
    for (int s = 0; s < kSetups; ++s) {
      std::string error;
      const std::vector<Figures> f = PlayLevel(options, setups[s], qualitiesOf(s), error);
      if (f.empty()) {
        std::fprintf(stderr, "%s: level %d could not be played%s%s\n", setups[s].name, kLevel,
                     error.empty() ? "" : ": ", error.c_str());
        std::filesystem::remove_all(options.dataDir);
        return false;
      }
      for (size_t q = 0; q < f.size(); ++q) plays[s][q].push_back(f[q]);
    }
  std::filesystem::remove_all(options.dataDir);

  // m[setup][quality index]
  std::vector<Figures> m[kSetups];
  for (int s = 0; s < kSetups; ++s)
    for (const auto& byQuality : plays[s]) m[s].push_back(MedianOf(byQuality));
  auto at = [&](int s, int quality) -> const Figures& {
    const std::vector<int> qs = qualitiesOf(s);
    for (size_t q = 0; q < qs.size(); ++q)
      if (qs[q] == quality) return m[s][q];
    return m[s].front();
  };

  std::printf("construction level %d, %d frames driven per quality and play, medians of %d plays\n",
              kLevel, kFrames, kRepetitions);
  std::printf("%s\n", renderer.c_str());
  std::printf("%-45s %7s %10s %8s %8s %14s %8s\n", "", "quality", "median ms", "mean ms", "cpu ms",
              "show+input ms", "draw ms");
  for (int s = 0; s < kSetups; ++s) {
    const std::vector<int> qs = qualitiesOf(s);
    for (size_t q = 0; q < qs.size(); ++q) {
      const Figures& f = m[s][q];
      if (setups[s].window)
        std::printf("%-45s %7d %10.3f %8.3f %8.3f %14.3f %8.3f\n", setups[s].name, qs[q], f.frameMs,
                    f.meanMs, f.cpuMs, f.showMs, f.drawMs);
      else
        std::printf("%-45s %7s %10.3f %8.3f %8.3f %14s %8s\n", setups[s].name, "-", f.frameMs,
                    f.meanMs, f.cpuMs, "-", "-");
    }
  }
  std::printf(
      "(cpu: the frame's own thread; show+input: the window's BeginFrame, whose swap waits "
      "for the rasterizer; draw: its Draw)\n");
  std::printf(
      "\nwindow frame %.3f ms beside the headless frame %.3f ms: drawing costs %.3f ms a frame "
      "(quality %d)\n",
      at(Chase, kGoalQuality).frameMs, m[Headless][0].frameMs,
      at(Chase, kGoalQuality).frameMs - m[Headless][0].frameMs, kGoalQuality);
  const int patches = kPatchRows * kPatchColumns;
  const int inView = at(Field, kGoalQuality).inView;
  std::printf("patches in view of the camera over the field: %d of %d (%s)\n", inView, patches,
              inView == patches ? "culling hides none" : "SOME ARE CULLED: not a fair test");
  bool stillActive = true;
  for (int s = 0; s < kSetups; ++s)
    for (const Figures& f : m[s]) stillActive = stillActive && f.levelStillActive;
  std::printf("the level still played at the end of every setup: %s\n", stillActive ? "yes" : "NO");
  std::printf(
      "\nwindow frame with 1000 patches against the same view without them (goal <= %.1fx)\n",
      kPatchGoal);
  std::printf("%7s %12s %12s %8s %12s %10s\n", "quality", "without ms", "with ms", "ratio",
              "added ms", "cpu ratio");
  for (int quality : qualities) {
    const Figures &plain = at(Plain, quality), &field = at(Field, quality);
    const double ratio = field.frameMs / plain.frameMs;
    std::printf("%7d %12.3f %12.3f %7.2fx %12.3f %9.2fx%s\n", quality, plain.frameMs, field.frameMs,
                ratio, field.frameMs - plain.frameMs, field.cpuMs / plain.cpuMs,
                ratio <= kPatchGoal ? "" : "  MISSED");
  }
  const Figures &plain = at(Plain, kGoalQuality), &field = at(Field, kGoalQuality);
  std::printf("frame with 1000 patches in view at quality %d: %.3f ms (goal < %.0f ms)%s\n",
              kGoalQuality, field.frameMs, kFrameGoalMs,
              field.frameMs < kFrameGoalMs ? "" : "  MISSED");
  std::printf(
      "  of the %.3f ms the patches add at quality %d: %.3f ms headless (logic and physics), "
      "%.3f ms showing, %.3f ms drawing\n",
      field.frameMs - plain.frameMs, kGoalQuality,
      m[HeadlessField][0].frameMs - m[Headless][0].frameMs, field.showMs - plain.showMs,
      field.drawMs - plain.drawMs);
  for (int s : {Headless, HeadlessField})
    std::printf(
        "  physics step %s: sync %.3f ms, bullet %.3f ms, contacts %.3f ms, %.0f touching "
        "pairs\n",
        setups[s].name, m[s][0].syncMs, m[s][0].simulateMs, m[s][0].dispatchMs, m[s][0].pairs);
  return true;
}

// The harvest level in the window with its field and without, from behind the harvester (at
// the goal's quality) and from over the field (at every quality); medians of the plays.
bool ReportHarvest(const gw::GameOptions& options) {
  enum { ChasePlain, ChaseField, OverPlain, OverField, kSetups };
  const auto& setups = kHarvestSetups;
  const std::vector<int> all(std::begin(kQualities), std::end(kQualities));
  auto qualitiesOf = [&](int s) {
    return s == OverPlain || s == OverField ? all : std::vector<int>{kGoalQuality};
  };
  std::vector<std::vector<Figures>> plays[kSetups];
  for (int s = 0; s < kSetups; ++s) plays[s].resize(qualitiesOf(s).size());
  for (int rep = 0; rep < kRepetitions; ++rep)
    for (int s = 0; s < kSetups; ++s) {
      std::string error;
      const std::vector<Figures> f = PlayHarvest(options, setups[s], qualitiesOf(s), error);
      if (f.empty()) {
        std::fprintf(stderr, "%s: farming level %d could not be played%s%s\n", setups[s].name,
                     kHarvestLevel, error.empty() ? "" : ": ", error.c_str());
        std::filesystem::remove_all(options.dataDir);
        return false;
      }
      for (size_t q = 0; q < f.size(); ++q) plays[s][q].push_back(f[q]);
    }
  std::filesystem::remove_all(options.dataDir);
  std::vector<Figures> m[kSetups];
  for (int s = 0; s < kSetups; ++s)
    for (const auto& byQuality : plays[s]) m[s].push_back(MedianOf(byQuality));

  std::printf(
      "\nharvest (farming level %d): the harvester cutting down a fresh lane at each quality, "
      "medians of %d plays\n",
      kHarvestLevel, kRepetitions);
  const int inView = m[OverField][0].inView;
  std::printf("patches in view of the camera over the field: %s %d\n",
              inView > 0 ? "all," : "SOME ARE NOT: only", std::abs(inView));
  bool stillPlaying = true;
  for (int s = 0; s < kSetups; ++s)
    for (const Figures& f : m[s]) stillPlaying = stillPlaying && f.levelStillActive;
  std::printf("the level still played (not completed) through every lane: %s\n",
              stillPlaying ? "yes" : "NO");
  std::printf("%-22s %7s %11s %9s %8s %10s %10s %10s %8s\n", "camera", "quality", "without ms",
              "with ms", "ratio", "added ms", "cpu ratio", "all cpu", "frames");
  bool goalMet = true;
  for (int camera : {ChasePlain, OverPlain}) {
    const std::vector<int> qs = qualitiesOf(camera);
    for (size_t q = 0; q < qs.size(); ++q) {
      const Figures &plain = m[camera][q], &field = m[camera + 1][q];
      const double ratio = field.frameMs / plain.frameMs;
      std::printf("%-22s %7d %11.3f %9.3f %7.2fx %10.3f %9.2fx %9.2fx %8.0f%s\n",
                  camera == ChasePlain ? "behind the harvester" : "over the field", qs[q],
                  plain.frameMs, field.frameMs, ratio, field.frameMs - plain.frameMs,
                  field.cpuMs / plain.cpuMs, field.workMs / plain.workMs, field.pairs,
                  ratio <= kPatchGoal ? "" : "  MISSED");
      if (qs[q] == kGoalQuality)
        goalMet = goalMet && ratio <= kPatchGoal && field.frameMs < kFrameGoalMs;
    }
  }
  std::printf(
      "(cpu ratio: the frame's own thread; all cpu: every thread's, the rasterizer's included, "
      "the figure the machine's load changes least; frames: the lane's, with the field)\n");
  std::printf(
      "goals at quality %d (<= %.1fx, < %.0f ms), behind the harvester and over the field: %s\n",
      kGoalQuality, kPatchGoal, kFrameGoalMs, goalMet ? "met" : "MISSED");
  return true;
}

}  // namespace

int main() {
  gw::RegisterAllTypes();
  gw::GameOptions options;
  options.assetsDir = std::filesystem::path(GW_SOURCE_DIR) / "assets";
  options.dataDir =
      std::filesystem::temp_directory_path() / ("gw-bench-window-" + std::to_string(::getpid()));

  enum { Headless, Chase, Plain, Field, HeadlessField, kSetups };
  const Setup setups[kSetups] = {
      {"headless", "", false, false, false},
      {"window, chase camera", "chase", true, false, false},
      {"window, camera over the field", "over-field", true, true, false},
      {"window, camera over the field, 1000 patches", "over-field-patches", true, true, true},
      {"headless, 1000 patches", "", false, false, true}};
  if (const char* only = std::getenv("GW_BENCH_HARVEST_SETUP")) {
    const int s = std::atoi(only);
    if (s < 0 || s >= static_cast<int>(std::size(kHarvestSetups))) {
      std::fprintf(stderr, "GW_BENCH_HARVEST_SETUP takes 0 to %zu\n",
                   std::size(kHarvestSetups) - 1);
      return 2;
    }
    // GW_BENCH_QUALITY=all: a lane at each of the table's qualities.
    const char* quality = std::getenv("GW_BENCH_QUALITY");
    const std::vector<int> qualities =
        quality && std::string(quality) == "all"
            ? std::vector<int>(std::begin(kQualities), std::end(kQualities))
            : std::vector<int>{quality ? std::atoi(quality) : kGoalQuality};
    std::string error;
    const std::vector<Figures> plays = PlayHarvest(options, kHarvestSetups[s], qualities, error);
    std::filesystem::remove_all(options.dataDir);
    if (plays.empty()) {
      std::fprintf(stderr, "%s: could not be played%s%s\n", kHarvestSetups[s].name,
                   error.empty() ? "" : ": ", error.c_str());
      return 1;
    }
    for (size_t q = 0; q < plays.size(); ++q) {
      const Figures& f = plays[q];
      std::printf(
          "%s, quality %d: median frame %.3f ms, cpu %.3f ms, all threads %.3f ms, show+input "
          "%.3f ms, draw %.3f ms, %.0f frames%s\n",
          kHarvestSetups[s].name, qualities[q], f.frameMs, f.cpuMs, f.workMs, f.showMs, f.drawMs,
          f.pairs, f.levelStillActive ? "" : ", LEVEL OVER");
    }
    return 0;
  }
  if (const char* only = std::getenv("GW_BENCH_SETUP")) {
    const int s = std::atoi(only);
    if (s < 0 || s >= kSetups) {
      std::fprintf(stderr, "GW_BENCH_SETUP takes 0 to %d\n", kSetups - 1);
      return 2;
    }
    const char* quality = std::getenv("GW_BENCH_QUALITY");
    std::string error;
    const std::vector<Figures> plays =
        PlayLevel(options, setups[s], {quality ? std::atoi(quality) : kGoalQuality}, error);
    std::filesystem::remove_all(options.dataDir);
    if (plays.empty()) {
      std::fprintf(stderr, "%s: level %d could not be played%s%s\n", setups[s].name, kLevel,
                   error.empty() ? "" : ": ", error.c_str());
      return 1;
    }
    const Figures& f = plays.front();
    std::printf(
        "%s: median frame %.3f ms, cpu %.3f ms, show+input %.3f ms, draw %.3f ms; physics step: "
        "sync %.3f ms, bullet %.3f ms, contacts %.3f ms, %.0f touching pairs\n",
        setups[s].name, f.frameMs, f.cpuMs, f.showMs, f.drawMs, f.syncMs, f.simulateMs,
        f.dispatchMs, f.pairs);
    return 0;
  }
  std::string renderer;
  {
    // The window first: without a display there is nothing to measure.
    gw::Run probe;
    auto log = std::make_shared<gw::CaptureSink>();
    probe.GetLog().AddSink(log);
    gw::Window window;
    std::string error;
    gw::WindowOptions windowOptions;
    windowOptions.sound = false;
    if (!window.Open(probe, windowOptions, error)) {
      std::printf(
          "no window (%s): nothing measured; run it under a display, e.g.\n"
          "  LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s \"-screen 0 1280x720x24\" %s\n",
          error.c_str(), "build/default/bench/bench_window");
      return 0;
    }
    for (const gw::LogEntry& e : log->Entries())
      if (e.text.starts_with("Window open")) renderer = e.text;
  }
  const char* part = std::getenv("GW_BENCH_PART");
  const bool construction = !part || std::string(part) != "harvest";
  const bool harvest = !part || std::string(part) != "construction";
  if (construction && !PlayConstruction(options, renderer)) return 1;
  if (harvest && !ReportHarvest(options)) return 1;
  return 0;
}
