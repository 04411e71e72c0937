// Levels in files of their own: a scene builds only the level its stored key chooses, refs into
// the others stay empty, and a checking build still sees every level.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/Run.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/SceneManager.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

// A controller of the kind a mode scene holds: one ref per level and refs into them.
class LevelProbe : public Behaviour {
 public:
  // The index is the level number, and a level that was not built keeps an empty place.
  std::vector<Ref<GameObject>> levels;
  // Filled by a path into level 1, while byId reaches the root of the same level by its id, so
  // both ways of naming an object are covered.
  Ref<GameObject> start;
  Ref<GameObject> byId;
  EventList onWin;
  int wins = 0;
  void Win() { ++wins; }
};

// Runs during static initialisation, so the type name LevelProbe is known before a scene below is
// built with it.
const bool registered = [] {
  Registry::Global()
      .Class<LevelProbe>("LevelProbe")
      .Field("levels", &LevelProbe::levels)
      .Field("start", &LevelProbe::start)
      .Field("byId", &LevelProbe::byId)
      .Field("onWin", &LevelProbe::onWin)
      .Method("Win", &LevelProbe::Win);
  return true;
}();

class LevelFiles : public testing::Test {
 protected:
  void SetUp() override {
    const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    // Process id and test name keep tests running side by side out of each other's directories.
    dir_ = fs::temp_directory_path() / ("gw-levels-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "scenes" / "levels");
    // The scene manager test opens scenes by these catalogue names; the other tests go straight to
    // the file play.yaml.
    Write("catalog.yaml", "first: A\nscenes:\n  A: a.yaml\n  Play: play.yaml\n");
    Write("a.yaml", "objects: []\n");
    Write("levels/Level0.yaml",
          "root:\n  name: Level0\n  active: false\n  children:\n    - name: Start\n");
    // Beyond the Start child that level 0 has too, this level holds Gate, the target of the
    // scene's onWin binding.
    Write("levels/Level1.yaml",
          "root:\n  name: Level1\n  active: false\n  children:\n    - name: Start\n"
          "    - {name: Gate, components: [{type: LevelProbe}]}\n");
    Write("levels/Shared.yaml", "root:\n  name: Shared\n  children:\n    - name: Marker\n");
    Write("play.yaml", kScene);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Replaces the file if it exists, which lets a test swap one file of the set. The stream closes
  // before the return, so the text is on disk for the next reader.
  void Write(const std::string& file, const std::string& text) {
    std::ofstream(dir_ / "scenes" / file) << text;
  }

  static constexpr const char* kScene = R"(levelKey: SelectedLevel
objects:
  - name: Controller
    components:
      - type: LevelProbe
        levels: [Levels/Level0, Levels/Level1]
        start: Levels/Level1/Start
        byId: "#one"
        onWin: [{target: Levels/Level1/Gate, call: LevelProbe.Win}]
  - name: Levels
    children:
      - {level: 0, template: levels/Level0.yaml}
      - level: 1
        id: one
        template: levels/Level1.yaml
        set:
          Start: {position: [1, 0, 2]}
      - {level: [0, 1], template: levels/Shared.yaml}
)";

  // The scene built for `level` in a fresh world of `run`.
  BuiltScene Build(gw::Run& run, SceneFiles& files, int level) {
    SceneError error;
    const SceneDocument* doc = files.Get("play.yaml", error);
    EXPECT_NE(doc, nullptr) << error.ToString();
    TemplateAssets assets;
    return BuildScene(run.GetWorld(), files, assets, *doc, 20, false, level);
  }

  fs::path dir_;
};

// Looks in the built roots and not in the world, as these scenes are not adopted. Only direct
// children of a root with the given name are compared; nullptr means there is none.
GameObject* Below(const BuiltScene& built, std::string_view root, std::string_view name) {
  for (GameObject* r : built.roots)
    if (r->Name() == root)
      for (Transform* c : r->GetTransform().Children())
        if (c->GetGameObject().Name() == name) return &c->GetGameObject();
  return nullptr;
}

TEST_F(LevelFiles, OnlyTheChosenLevelIsBuiltAndRefsIntoTheOthersStayEmpty) {
  // The ref fields and the binding that point into level 1 are there in one case and empty in
  // the other; level 0 still reads its own.
  struct Case {
    int level;
    bool level0, level1, shared;
  };
  // Shared lists levels 0 and 1, so it comes with either. Level 7 matches no entry: the build
  // still succeeds, with none of the three objects present.
  for (const Case& c : {Case{0, true, false, true}, Case{1, false, true, true},
                        Case{kAllLevels, true, true, true}, Case{7, false, false, false}}) {
    SCOPED_TRACE(c.level);
    gw::Run run;
    SceneFiles files(dir_);
    BuiltScene built = Build(run, files, c.level);
    ASSERT_TRUE(built.Ok()) << built.errors.front().ToString();
    EXPECT_EQ(Below(built, "Levels", "Level0") != nullptr, c.level0);
    EXPECT_EQ(Below(built, "Levels", "Level1") != nullptr, c.level1);
    EXPECT_EQ(Below(built, "Levels", "Shared") != nullptr, c.shared);
    // Controller is the first object in the scene, so its probe sits on the first root.
    auto* probe = built.roots.front()->GetComponent<LevelProbe>();
    ASSERT_NE(probe, nullptr);
    ASSERT_EQ(probe->levels.size(), 2u) << "the list keeps a place for every level";
    EXPECT_EQ(probe->levels[0].Get() != nullptr, c.level0);
    EXPECT_EQ(probe->levels[1].Get() != nullptr, c.level1);
    EXPECT_EQ(probe->start.Get() != nullptr, c.level1);
    EXPECT_EQ(probe->byId.Get() != nullptr, c.level1);
    ASSERT_EQ(probe->onWin.bindings.size(), 1u);
    EXPECT_EQ(probe->onWin.bindings[0].target.Get() != nullptr, c.level1);
    if (c.level1) {
      // This position comes from the scene's "set" block, so it also shows that overrides reach
      // inside the level's template.
      EXPECT_EQ(probe->start->GetTransform().LocalPosition(), Vec3(1, 0, 2));
    }
    // The files of levels not built are not even read.
    EXPECT_EQ(files.Has("levels/Level1.yaml"), c.level1);
    // The roots were never adopted, so the test destroys them itself before the run ends.
    for (GameObject* r : built.roots) run.GetWorld().DestroyImmediate(*r);
  }
}

TEST_F(LevelFiles, ALevelsErrorsAreReportedOnlyWhenItIsBuilt) {
  // A broken or missing level file is no concern of a play of another level, and is reported
  // with its file (and line) when its level is played or the scene is checked whole.
  struct Case {
    const char* name;
    const char* level1;  // nullptr: the file is missing
    const char* expected;
  };
  const Case cases[] = {
      {"not YAML", "root:\n  name: Level1\n  children: [\n", "Level1.yaml:4:1:"},
      {"unknown component", "root:\n  name: Level1\n  components:\n    - {type: Nope}\n",
       "Level1.yaml:4:14: unknown component \"Nope\""},
      {"missing", nullptr, "Level1.yaml: cannot read the file: there is no such file"},
      {"a typo in a ref into the level",
       "root:\n  name: Level1\n  children:\n    - name: Strat\n"
       "    - {name: Gate, components: [{type: LevelProbe}]}\n",
       "\"Level1\" has no child named \"Start\""},
      {"root named otherwise", "root:\n  name: LevelOne\n  children:\n    - name: Start\n",
       "the level's root is named \"LevelOne\" but its file is \"Level1\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case sets the file anew, because the one before may have rewritten or deleted it.
    if (c.level1)
      Write("levels/Level1.yaml", c.level1);
    else
      fs::remove(dir_ / "scenes" / "levels" / "Level1.yaml");
    // Level 0 must build whatever is wrong with level 1, while both level 1 and the build of all
    // levels must report it. Each build gets a new run and new files, so nothing parsed earlier is
    // reused.
    for (int level : {0, 1, kAllLevels}) {
      gw::Run run;
      SceneFiles files(dir_);
      BuiltScene built = Build(run, files, level);
      if (level == 0) {
        EXPECT_TRUE(built.Ok()) << built.errors.front().ToString();
        for (GameObject* r : built.roots) run.GetWorld().DestroyImmediate(*r);
        continue;
      }
      // Joined into one text, since the check asks only that the expected error is among those
      // reported.
      std::string all;
      for (const SceneError& e : built.errors) all += e.ToString() + "\n";
      EXPECT_NE(all.find(c.expected), std::string::npos) << "level " << level << ":\n" << all;
      EXPECT_TRUE(built.roots.empty()) << "a scene with errors builds nothing";
    }
  }
}

// A check of the scene (groundwork validate) builds every level in its place: a mistake in what
// the scene sets inside one level is found though no play of another level would meet it.
TEST_F(LevelFiles, ACheckOfTheSceneBuildsEveryLevelInItsPlace) {
  std::string scene = kScene;
  // The search text includes the brace and "position", so it finds the key under "set" and not the
  // ref to Levels/Level1/Start. The replacement has the same length, which leaves the columns as
  // they were.
  scene.replace(scene.find("Start: {position"), 5, "Strat");
  Write("play.yaml", scene);
  SceneFiles files(dir_);
  std::vector<SceneError> errors = ValidateSceneFile(files, "play.yaml");
  // Exactly one error: the level file still has its Start child, so the refs into it resolve and
  // only the override fails.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].ToString().find("play.yaml:17:11: \"Level1\" has no child named \"Strat\""),
            std::string::npos)
      << errors[0].ToString();
  gw::Run run;
  EXPECT_TRUE(Build(run, files, 0).Ok()) << "a play of level 0 does not build level 1's set";
}

TEST_F(LevelFiles, MisplacedLevelKeysAreErrors) {
  struct Case {
    const char* file;
    const char* text;
    const char* expected;
  };
  // The mark stands at the value when the level is bad or misplaced, as in "{name: L, level: 0}"
  // where 0 is at column 22. For an unknown key under "set" it stands at the key itself, column
  // 16.
  const Case cases[] = {
      {"play.yaml", "objects:\n  - {name: L, level: 0}\n",
       "play.yaml:2:22: a level object needs the scene's \"levelKey\""},
      {"play.yaml", "levelKey: SelectedLevel\nobjects:\n  - {name: L, level: first}\n",
       "play.yaml:3:22: \"level\" is a level number (0 or more) or a list of them"},
      {"play.yaml", "levelKey: SelectedLevel\nobjects:\n  - {name: L, level: [1, -2]}\n",
       "\"level\" is a level number"},
      {"play.yaml", "levelKey: [a]\nobjects: []\n", "play.yaml:1:11: \"levelKey\" names"},
      {"play.yaml",
       "levelKey: SelectedLevel\nobjects:\n  - template: levels/Shared.yaml\n    set:\n"
       "      Marker: {level: 1}\n",
       "play.yaml:5:16: unknown object key \"level\""},
      {"levels/Shared.yaml", "root:\n  name: Shared\n  children:\n    - {name: M, level: 1}\n",
       "Shared.yaml:4:24: only a scene's own objects are chosen by level"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Rebuilds the directory from the standard files, so a file broken by one case does not leak
    // into the next.
    SetUp();
    Write(c.file, c.text);
    // A case that changes the template needs a scene that uses it, or the mistake would not be
    // met.
    if (std::string(c.file) != "play.yaml")
      Write("play.yaml", "levelKey: SelectedLevel\nobjects:\n  - template: levels/Shared.yaml\n");
    gw::Run run;
    SceneFiles files(dir_);
    BuiltScene built = Build(run, files, 1);
    std::string all;
    for (const SceneError& e : built.errors) all += e.ToString() + "\n";
    EXPECT_NE(all.find(c.expected), std::string::npos) << all;
  }
}

TEST_F(LevelFiles, TheSceneManagerBuildsTheStoredLevelInBlockingAndBackgroundLoads) {
  // The chooser captures this by reference, so changing it later decides which level the next load
  // builds.
  int stored = 1;
  for (bool background : {false, true}) {
    SCOPED_TRACE(background ? "background" : "blocking");
    gw::Run run;
    SceneManager& sm = run.Get<SceneManager>();
    std::vector<int> asked;
    // The chooser receives the scene's level key and its number of levels. That is 2 here, though
    // three entries carry a level, because they name only levels 0 and 1.
    sm.SetLevelChooser([&](std::string_view key, int levels) {
      EXPECT_EQ(key, "SelectedLevel");
      asked.push_back(levels);
      return stored;
    });
    ASSERT_TRUE(sm.Open(dir_));
    ASSERT_TRUE(sm.LoadSceneNow("A"));
    if (background) {
      auto op = sm.LoadSceneAsync("Play");
      // The background load advances as frames run. The limit of 100 turns a load that never
      // finishes into a failure instead of a hang.
      for (int i = 0; i < 100 && op && !op->IsDone(); ++i) run.Frame();
      ASSERT_TRUE(op && op->IsDone() && !op->Failed());
    } else {
      ASSERT_TRUE(sm.LoadSceneNow("Play"));
    }
    EXPECT_EQ(asked, std::vector<int>{2}) << "chosen once, among the two levels the scene has";
    EXPECT_NE(run.GetWorld().FindPath("Levels/Level1/Start"), nullptr);
    EXPECT_EQ(run.GetWorld().FindPath("Levels/Level0"), nullptr);
    EXPECT_FALSE(sm.Files().Has("levels/Level0.yaml")) << "the other level's file is not read";
    // Reopened for another level (Next), the scene holds that one alone.
    stored = 0;
    // Loading the same scene again asks the chooser anew, now gets 0, and replaces level 1 with
    // level 0.
    ASSERT_TRUE(sm.LoadSceneNow("Play"));
    EXPECT_NE(run.GetWorld().FindPath("Levels/Level0/Start"), nullptr);
    EXPECT_EQ(run.GetWorld().FindPath("Levels/Level1"), nullptr);
    EXPECT_FALSE(sm.Files().Has("levels/Level1.yaml")) << "the level left is not kept parsed";
    EXPECT_TRUE(sm.Files().Has("levels/Shared.yaml")) << "one the next level has too is kept";
    // Put back for the second pass of the loop, which expects to start at level 1 again.
    stored = 1;
  }
}

}  // namespace
}  // namespace gw
