// What a player waits for when a level opens: from a construction level being played, the
// level is left (its scene unloaded as the loading scene opens), then the construction scene
// is loaded in the background for level 1 with a generated field of patches added to its
// level file (static trigger boxes with a renderer, in rows, as a farm field has them).
//
// For each phase it prints the frames it took, its total and its longest frame in the
// process's cpu time (every thread: the parser's worker runs while the main thread waits for
// it), and the ratio of the total to a fair floor, with the floor's absolute time beside it:
//
//   parse      the scene's, its templates' and the level's text parsed a slice a frame;
//              floor: the same texts parsed whole, one after another, on one thread
//   build      objects built a slice a frame;
//              floor: the same scene and level built in one go (a blocking build)
//   colliders  the staged colliders built into the physics world a slice a frame;
//              floor: the same for the scene without the field
//   (held)     the frames the loading screen holds the ready scene for (its fade lasts 1 s),
//              counted apart
//   activate   the frame the new scene is adopted in; floor: the same without the field
//   first      the first 10 frames of the level; floor: 10 frames of it 5 s later
//   unload     the frame the played level is left in; floor: the frame the main menu is
//              left in
//
// Goals: no frame over 4 ms; the whole load well under a second of frames (60).
// Medians of 5 loads. Arguments: the number of patches (1000 by default).

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Run.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "frontend/Game.h"
#include "game/GameTypes.h"
#include "game/app/PrefsKeys.h"
#include "game/app/SavedProgress.h"

namespace {

namespace fs = std::filesystem;

constexpr double kFrameGoalMs = 4.0;
constexpr int kFirstFrames = 10;

double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double Frame(gw::Run& run) {
  const double begin = ProcessCpuMs();
  run.Frame();
  return ProcessCpuMs() - begin;
}

double Median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// The game's assets with level 1 of the construction scene holding `patches` patches: the
// scenes copied, the rest linked.
fs::path MakeAssets(int patches) {
  const fs::path real = fs::path(GW_SOURCE_DIR) / "assets";
  const fs::path dir =
      fs::temp_directory_path() /
      ("gw-bench-levels-" + std::to_string(::getpid()) + "-" + std::to_string(patches));
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const auto& entry : fs::directory_iterator(real))
    if (entry.path().filename() != "scenes")
      fs::create_directory_symlink(entry.path(), dir / entry.path().filename());
  fs::copy(real / "scenes", dir / "scenes", fs::copy_options::recursive);
  std::ofstream level(dir / "scenes" / "levels" / "construction" / "Level1.yaml", std::ios::app);
  level << "    - name: Field\n      position: [20, 0, -40]\n      children:\n";
  const int perRow = 25;
  for (int row = 0; row * perRow < patches; ++row) {
    level << "        - name: Row" << row << "\n          position: [0, 0, " << row * 1.5
          << "]\n          children:\n";
    for (int col = 0; col < perRow && row * perRow + col < patches; ++col)
      level << "            - name: Patch" << col << "\n              position: [" << col * 1.5
            << ", 0.05, 0]\n              components:\n"
               "                - {type: BoxCollider, isTrigger: true, size: [1.2, 0.1, 1.2]}\n"
               "                - {type: MeshRenderer, primitive: Box, castShadows: false}\n";
  }
  return dir;
}

struct Phase {
  int frames = 0;
  double total = 0, longest = 0;
  void Add(double ms) {
    ++frames;
    total += ms;
    longest = std::max(longest, ms);
  }
};

struct Load {
  Phase parse, build, colliders, activate, first, unload;
  double firstFloor = 0, unloadFloor = 0;
  int frames = 0, held = 0;
  bool ok = false;
};

// One load, from level 0 being played to level 1's first frames.
Load OneLoad(const fs::path& assets, const fs::path& data) {
  Load out;
  fs::remove_all(data);
  gw::GameOptions options;
  options.assetsDir = assets;
  options.dataDir = data;
  gw::Game game(options);
  if (!game.Start()) return out;
  gw::Run& run = game.GetRun();
  gw::SceneManager& scenes = run.Get<gw::SceneManager>();
  gw::Prefs& store = gw::SavedProgress(run);
  store.SetInt(gw::keys::ModeSelection, 1);
  store.SetInt(gw::keys::UnlockedLevelsCount, 6);
  run.Frames(90);  // the splash opens the main menu
  // The floor of leaving a scene: the main menu left for the loading scene.
  store.SetString(gw::keys::ZUNTSceneToLoadName, "Gameplay");
  store.SetInt(gw::keys::SelectedLevel, 0);
  scenes.LoadScene("ZUNTInGameLoadingAnimated");
  out.unloadFloor = Frame(run);
  for (int i = 0; i < 60 * 15 && scenes.ActiveSceneName() != "Gameplay"; ++i) run.Frame();
  run.Frames(120);  // level 0 being played
  store.SetInt(gw::keys::SelectedLevel, 1);
  scenes.LoadScene("ZUNTInGameLoadingAnimated");
  out.unload.Add(Frame(run));
  for (int i = 0; i < 600 && !scenes.Loading(); ++i) run.Frame();
  std::shared_ptr<gw::AsyncLoad> op = scenes.Loading();
  if (!op) return out;
  while (!op->IsDone() && out.frames < 100000) {
    const float progress = op->Progress();
    const bool wasReady = op->IsReady();
    const double ms = Frame(run);
    ++out.frames;
    if (op->IsDone())
      out.activate.Add(ms);
    else if (wasReady)
      ++out.held;
    else if (progress < 0.1f && op->Progress() <= 0.1f)
      out.parse.Add(ms);
    else if (progress < 0.9f)
      out.build.Add(ms);
    else
      out.colliders.Add(ms);
  }
  if (op->Failed() || !run.GetWorld().FindPath("Levels/Level1/Field")) return out;
  for (int i = 0; i < kFirstFrames; ++i) out.first.Add(Frame(run));
  run.Frames(300);
  for (int i = 0; i < kFirstFrames; ++i) out.firstFloor += Frame(run);
  out.ok = true;
  return out;
}

// The texts of a load parsed whole, one after another: the scene file, the level files and
// every template file (a superset of what the scene uses).
double WholeParseMs(const fs::path& assets) {
  std::vector<std::string> texts;
  auto read = [&](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    texts.push_back(s.str());
  };
  read(assets / "scenes" / "GameplayConstruction.yaml");
  read(assets / "scenes" / "levels" / "construction" / "Level1.yaml");
  read(assets / "scenes" / "levels" / "construction" / "RoughArea.yaml");
  for (const auto& e : fs::recursive_directory_iterator(assets / "scenes" / "templates"))
    if (e.is_regular_file()) read(e.path());
  const double begin = ProcessCpuMs();
  for (const std::string& text : texts) {
    gw::Document doc;
    std::string message;
    gw::Mark mark;
    doc.Parse(text, message, mark);
  }
  return ProcessCpuMs() - begin;
}

// The scene and level 1 built in one go, staged, into a world of its own (what the slices of
// a background load add up to at best), and its activation without the field.
double BlockingBuildMs(const fs::path& assets) {
  gw::Run run;
  gw::SceneManager& scenes = run.Get<gw::SceneManager>();
  if (!scenes.Open(assets)) return -1;
  gw::SceneFiles& files = scenes.Files();
  gw::SceneError error;
  const gw::SceneDocument* doc = files.Get("GameplayConstruction.yaml", error);
  if (!doc) return -1;
  gw::TemplateAssets templates;
  // Parsed before the clock starts: the floor is the building alone.
  gw::BuiltScene warm = gw::BuildScene(run.GetWorld(), files, templates, *doc, 20, false, 1);
  for (gw::GameObject* r : warm.roots) run.GetWorld().DestroyImmediate(*r);
  const double begin = ProcessCpuMs();
  gw::BuiltScene built = gw::BuildScene(run.GetWorld(), files, templates, *doc, 20, false, 1);
  const double ms = ProcessCpuMs() - begin;
  for (gw::GameObject* r : built.roots) run.GetWorld().DestroyImmediate(*r);
  if (!built.Ok())
    std::fprintf(stderr, "the scene cannot be built: %s\n",
                 built.errors.front().ToString().c_str());
  return built.Ok() ? ms : -1;
}

void Row(const char* name, const std::vector<Phase>& phases, double floor, const char* floorName) {
  std::vector<double> total, longest, frames;
  for (const Phase& p : phases) {
    total.push_back(p.total);
    longest.push_back(p.longest);
    frames.push_back(p.frames);
  }
  const double t = Median(total);
  std::printf("  %-10s %7.0f %10.2f %12.2f %9.2fx %10.2f ms  %s\n", name, Median(frames), t,
              Median(longest), floor > 0 ? t / floor : 0.0, floor, floorName);
}

}  // namespace

int main(int argc, char** argv) {
  gw::RegisterAllTypes();
  const int patches = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
  const fs::path assets = MakeAssets(patches);
  const fs::path bare = MakeAssets(0);
  const fs::path data =
      fs::temp_directory_path() / ("gw-bench-levels-data-" + std::to_string(::getpid()));
  constexpr int kRepetitions = 5;
  std::vector<Load> loads, bareLoads;
  std::vector<double> parseFloor, buildFloor;
  for (int rep = 0; rep < kRepetitions; ++rep) {
    Load l = OneLoad(assets, data);
    if (!l.ok) {
      std::fprintf(stderr, "the level could not be loaded\n");
      return 1;
    }
    loads.push_back(l);
    bareLoads.push_back(OneLoad(bare, data));
    parseFloor.push_back(WholeParseMs(assets));
    buildFloor.push_back(BlockingBuildMs(assets));
  }
  auto phases = [&](Phase Load::*p) {
    std::vector<Phase> v;
    for (const Load& l : loads) v.push_back(l.*p);
    return v;
  };
  std::vector<double> firstFloor, unloadFloor, frames, longest, colliderFloor, activateFloor, work;
  for (const Load& l : bareLoads) {
    colliderFloor.push_back(l.colliders.total);
    activateFloor.push_back(l.activate.total);
  }
  for (const Load& l : loads) {
    firstFloor.push_back(l.firstFloor);
    unloadFloor.push_back(l.unloadFloor);
    frames.push_back(l.frames);
    work.push_back(l.frames - l.held);
    longest.push_back(std::max({l.parse.longest, l.build.longest, l.colliders.longest,
                                l.activate.longest, l.first.longest, l.unload.longest}));
  }
  std::printf(
      "construction level 1 with %d patches (its file %.0f KB), ms of process cpu, medians of %d "
      "loads\n",
      patches,
      static_cast<double>(
          fs::file_size(assets / "scenes" / "levels" / "construction" / "Level1.yaml")) /
          1024.0,
      kRepetitions);
  std::printf("  %-10s %7s %10s %12s %10s %13s  %s\n", "phase", "frames", "total", "longest",
              "ratio", "floor", "(the floor)");
  Row("parse", phases(&Load::parse), Median(parseFloor), "texts parsed whole on one thread");
  Row("build", phases(&Load::build), Median(buildFloor), "a blocking build of the scene");
  Row("colliders", phases(&Load::colliders), Median(colliderFloor), "the scene without the field");
  Row("activate", phases(&Load::activate), Median(activateFloor), "the scene without the field");
  Row("first", phases(&Load::first), Median(firstFloor), "10 frames of the level 5 s on");
  Row("unload", phases(&Load::unload), Median(unloadFloor), "the main menu left");
  std::printf(
      "load: %.0f frames of work (goal: well under 60), %.0f with the loading screen's hold; "
      "longest frame %.2f ms (goal <= %.1f)\n",
      Median(work), Median(frames), Median(longest), kFrameGoalMs);
  fs::remove_all(assets);
  fs::remove_all(bare);
  fs::remove_all(data);
  return 0;
}
