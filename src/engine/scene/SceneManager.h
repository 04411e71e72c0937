#pragma once
// Opening scenes by name: the catalog, blocking loads and background loads.
//
// Exactly one scene is open at a time. A blocking load replaces it at the end of the
// frame; a background load parses the file a slice of text per frame (progress 0..0.1: the
// scene's text, then its templates), then builds the new scene a slice of objects per frame
// (0.1..0.9), lets the systems prepare for the new objects a slice per frame (physics builds
// their colliders), holds at 0.9 until it is allowed to activate, and replaces the open scene
// at the end of the frame in which it is ready and allowed (progress 1, done). The slices are
// counted in bytes and objects, never in wall time, so a load takes the same frames on every
// machine. A scene that fails to load is reported in the log with file, line and column, and
// the open scene stays. A scene with a `levelKey` builds only the level that stored integer
// chooses when the load starts (SetLevelChooser); its other levels' files are not read.

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Run.h"
#include "engine/scene/SceneFile.h"

namespace gw {

// The scenes of the game: exact names to files, and the first scene.
//
//   first: Splash
//   scenes:
//     Splash: Splash.yaml
//     Gameplay:                      # variants chosen by a stored integer
//       key: ModeSelection
//       variants: { 1: GameplayConstruction.yaml, 3: GameplayFarming.yaml }
//       default: GameplayConstruction.yaml
//   templates:
//     Rock: templates/Rock.yaml
struct Catalog {
  struct Entry {
    std::string file;
    std::string key;  // non-empty: pick a variant by this stored integer
    std::unordered_map<int, std::string> variants;
  };
  std::string first;
  std::unordered_map<std::string, Entry> scenes;
  std::unordered_map<std::string, std::string> templates;

  // Reads assets/scenes/catalog.yaml; false with errors when it is missing or wrong.
  bool Load(const std::filesystem::path& file, std::vector<SceneError>& errors);
};

class AsyncLoad {
 public:
  float Progress() const { return progress_; }
  bool IsDone() const { return done_; }
  bool Failed() const { return failed_; }
  // Built and prepared: only waiting for allowSceneActivation (or the frame's end).
  bool IsReady() const { return ready_; }
  bool allowSceneActivation = true;
  const std::string& SceneName() const { return name_; }

 private:
  friend class SceneManager;
  std::string name_;
  std::string file_;
  float progress_ = 0;
  bool done_ = false;
  bool failed_ = false;
  bool ready_ = false;
};

class SceneManager final : public System {
 public:
  // The scenes of `run`'s world (made by run.Get<SceneManager>()).
  explicit SceneManager(Run& run);
  ~SceneManager() override;

  // Points at the assets directory and reads its catalog; false (logged) when unusable.
  bool Open(const std::filesystem::path& assetsDir);
  const Catalog& GetCatalog() const { return catalog_; }
  SceneFiles& Files() { return files_; }
  TemplateAssets& Templates() { return templates_; }

  // Variants are chosen by a stored integer; the game supplies how to read one.
  void SetStoredIntReader(std::function<int(std::string_view)> reader) {
    readInt_ = std::move(reader);
  }
  // A scene's level is chosen by the stored integer its `levelKey` names; the game supplies
  // how to read it as a level among `levels` (its controllers' rule). Without a chooser the
  // stored integer is used as it is (below 0: level 0).
  void SetLevelChooser(std::function<int(std::string_view key, int levels)> chooser) {
    chooseLevel_ = std::move(chooser);
  }
  // The level of `file` that opening it now builds (kAllLevels when it has no levelKey).
  int ChosenLevel(const SceneDocument& file) const;
  // Whether the open scene has objects for `level` (`level: N`), built or not: a level that
  // another play of the scene would build.
  bool SceneHasLevel(int level) const { return activeLevels_.count(level) > 0; }

  bool HasScene(std::string_view name) const;
  // The file that opening `name` would load now (variants resolved); empty when unknown.
  std::string FileFor(std::string_view name) const;

  // Replaces the open scene with `name` at the end of this frame. False (logged) when the
  // catalog has no such scene.
  bool LoadScene(std::string_view name);
  // Starts a background load; nullptr (logged) when the catalog has no such scene.
  std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string_view name);
  // Opens `name` now (start-up, tools, tests); false when it failed (errors logged).
  bool LoadSceneNow(std::string_view name);

  // The background load in progress (whoever started it), or nullptr.
  std::shared_ptr<AsyncLoad> Loading() const { return async_; }
  const std::string& ActiveSceneName() const { return active_; }
  int ScenesOpened() const { return opened_; }
  const std::vector<SceneError>& LastErrors() const { return lastErrors_; }

  // A template's staged tree, for Instantiate; nullptr (logged) when it cannot be built.
  GameObject* Template(std::string_view name);

  // Objects built, and bytes of text parsed, per frame by a background load.
  void SetObjectsPerFrame(int n) { objectsPerFrame_ = n < 1 ? 1 : n; }
  void SetParseBytesPerFrame(size_t n) { parseBytesPerFrame_ = n < 256 ? 256 : n; }
  // False: a background load parses each file whole on the main thread instead, as many
  // whole files a frame as fit in the bytes per frame (a larger one alone in its frame).
  void SetParseOnWorker(bool onWorker) { parseOnWorker_ = onWorker; }

  void EndFrame(Run& run) override;

 private:
  Run& run_;
  bool Activate(Run& run, const std::string& name, BuiltScene& built);
  BuiltScene Build(Run& run, const std::string& file);
  void StepBackground(Run& run);
  // Drops a background load in progress, and the objects it had built.
  void CancelAsync(World& world);
  void Report(const std::string& name, const std::vector<SceneError>& errors);

  Catalog catalog_;
  SceneFiles files_;
  TemplateAssets templates_;
  std::function<int(std::string_view)> readInt_;
  std::function<int(std::string_view, int)> chooseLevel_;
  int asyncLevel_ = kAllLevels;
  std::set<int> activeLevels_;  // the open scene's levels (BuiltScene::levels)
  // The parsed level files of the open scene: those of the scene left are dropped, so that
  // only the level being played stays in memory, its text as well as its objects.
  std::set<std::string> activeLevelFiles_;  // the level a
                                            // background load builds, chosen once parsed
  std::string active_;
  std::string pending_;  // blocking load at the end of this frame
  std::shared_ptr<AsyncLoad> async_;
  // The file of a background load, parsed a slice per frame (see SceneManager.cpp).
  class SlicedParse;
  std::unique_ptr<SlicedParse> parsing_;
  bool parseOnWorker_ = true;
  std::string wholeText_, wholePath_;  // the scene's text, while it waits to be parsed whole
  std::unique_ptr<SceneDocument> parsedDoc_;
  // The scene's document is in parsedDoc_ (or failed with `error`): notes its templates.
  void SceneParsed(Run& run, const SceneError& error);
  // Template files the staged scene uses, parsed in slices before it is built: those still
  // to parse, the one being parsed and what is left of its text, and those already seen.
  std::vector<std::string> templateFiles_;
  std::string templateFile_;
  size_t templateLeft_ = 0;
  std::unique_ptr<SlicedParse> templateParse_;
  std::set<std::string, std::less<>> templatesSeen_;
  size_t templatesParsed_ = 0;
  void NoteTemplates(const SceneDocument& doc, int level);
  // Parses the next template files with at most `bytes` of text; true once none is left.
  bool ParseTemplates(size_t bytes);
  void StartBuild(Run& run);
  std::unique_ptr<SceneBuild> asyncBuild_;
  BuiltScene asyncBuilt_;
  // 0 to start, 1 parsing, 5 parsing templates, 2 building, 3 systems preparing, 4 ready
  // to activate
  int asyncStage_ = 0;
  int objectsPerFrame_ = 64;
  size_t preparePerFrame_ = 256;  // colliders (and the like) systems prepare a frame
  size_t parseBytesPerFrame_ = 8 * 1024;
  int opened_ = 0;
  std::vector<SceneError> lastErrors_;
};

}  // namespace gw
