#pragma once
// Scene files: YAML object trees with components and their fields by name.
//
//   objects:
//     - name: Canvas
//       id: canvas                 # optional; refs may say "#canvas"
//       tag: Untagged
//       layer: 5                   # or a layer name: Default, UI, ...
//       active: true
//       keep: false                # true: kept across scene changes for the run
//       position: [0, 0, 0]        # local pose
//       rotation: [0, 90, 0]       # local Euler angles, degrees
//       scale: [1, 1, 1]
//       components:
//         - type: Text
//           text: "Hello"
//       children: [...]
//     - template: Rock             # an instance of a template, with overrides
//       name: Rock2
//       position: [3, 0, 1]
//       set:
//         ".": { DrillCrush: { hits: 3 } }
//         "Dust": { active: false }
//
// A scene whose levels live in files of their own names the stored integer that chooses one
// (`levelKey: SelectedLevel`) and marks each level's object with the levels it serves
// (`level: 0`, `level: [1, 2]`). Only the chosen level's objects are built, and their
// template files read; a ref into a level that was not built is left empty.
//
// Refs are object paths from the scene roots ("Canvas/PauseScreen"), "#id", "./Child"
// (inside the enclosing template instance) or "@Template" (the template itself).
// Loading is strict: every mistake is reported as "file:line:column: what is wrong" and
// nothing of the file is opened.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/Node.h"

namespace gw {

class GameObject;
class World;
class TemplateLibrary;

struct SceneError {
  std::string file;
  Mark mark;
  std::string message;
  std::string ToString() const;
};

// A parsed file, kept by the library so templates are read once per run.
struct SceneDocument {
  std::string path;  // as reported in errors
  Document doc;
};

// Reads and caches scene and template files of one assets directory.
class SceneFiles {
 public:
  static constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

  explicit SceneFiles(std::filesystem::path assetsDir = {});
  void SetAssetsDir(std::filesystem::path dir) { assets_ = std::move(dir); }
  const std::filesystem::path& AssetsDir() const { return assets_; }
  // The parsed file (relative to assets/scenes, or absolute); nullptr with an error when it
  // cannot be read (missing, a directory or other non-regular file, larger than
  // kMaxFileBytes) or is not valid YAML.
  const SceneDocument* Get(const std::string& file, SceneError& error);
  // Whether `file` is parsed already; Put hands over a file parsed elsewhere (a background
  // load parses the templates its scene uses ahead of building it).
  bool Has(const std::string& file) const { return cache_.count(file) > 0; }
  void Put(const std::string& file, std::unique_ptr<SceneDocument> doc) {
    cache_[file] = std::move(doc);
  }
  // Drops a parsed file (a level's, once its scene is left), read again when next asked for.
  void Forget(const std::string& file) { cache_.erase(file); }
  // Adds a named template (its file relative to assets/scenes).
  void AddTemplate(std::string name, std::string file) {
    templates_[std::move(name)] = std::move(file);
  }
  const std::string* TemplateFile(std::string_view name) const;
  // Adds a scene name of the catalog. Once there is one, a field or binding argument that
  // names a scene must name one of these.
  void AddSceneName(std::string name) { sceneNames_.insert(std::move(name)); }
  // Why `name` is no scene of the catalog; empty when it is one (or no names were added).
  std::string CheckSceneName(std::string_view name) const;
  std::filesystem::path Resolve(const std::string& file) const;

 private:
  std::filesystem::path assets_;
  std::unordered_map<std::string, std::unique_ptr<SceneDocument>> cache_;
  std::unordered_map<std::string, std::string> templates_;
  std::set<std::string, std::less<>> sceneNames_;
};

// Template trees built once per world for "@Template" refs (what Instantiate copies).
struct TemplateAssets {
  std::unordered_map<std::string, Ref<GameObject>> roots;
  // Templates whose "@Name" build is under way, outermost first: a template that refers
  // to itself, directly or through others, is refused instead of built forever.
  std::vector<std::string> building;
};

// The objects built from one scene file, staged (no lifecycle yet).
struct BuiltScene {
  std::vector<GameObject*> roots;
  std::vector<GameObject*> keep;  // roots marked keep: true
  std::vector<SceneError> errors;
  size_t objectCount = 0;
  // Where each object was written (kept on request): its map in the scene file, or for a
  // template's inner objects in the template file; an instance root maps to the instance.
  std::unordered_map<const GameObject*, Node> sources;
  // The levels the scene's level objects serve, built or not, and the template files of the
  // level objects built.
  std::set<int> levels;
  std::set<std::string> levelFiles;
  bool Ok() const { return errors.empty(); }
};

// Which of a scene's level objects a build makes: the chosen level's, or every one (kAllLevels,
// for checking a scene whole).
inline constexpr int kAllLevels = -1;

// The stored integer that chooses a scene's level (`levelKey`), empty when it has none, and
// how many levels its objects serve (the highest `level` + 1).
struct SceneLevels {
  std::string key;
  int count = 0;
};
SceneLevels LevelsOf(const SceneDocument& file);
// Whether an object whose `level` value is `value` is built when `chosen` is (kAllLevels:
// always); an object without one (an invalid node) always is.
bool LevelIsChosen(Node value, int chosen);
// The name a level object's refs use: its `name`, else its template's file name without
// the extension ("levels/construction/Level0.yaml" -> "Level0"), which needs no parse.
std::string LevelObjectName(const SceneFiles& files, Node object);

// Builds the staged objects of a scene file into `world`. On errors nothing stays in the
// world. `maxErrors` bounds the report; `keepSources` fills BuiltScene::sources (tools).
// `level` chooses the level objects built (kAllLevels: all of them).
BuiltScene BuildScene(World& world, SceneFiles& files, TemplateAssets& assets,
                      const SceneDocument& file, size_t maxErrors = 20, bool keepSources = false,
                      int level = kAllLevels);

// A scene file built a slice at a time (background loads).
class SceneBuild {
 public:
  SceneBuild(World& world, SceneFiles& files, TemplateAssets& assets, const SceneDocument& file,
             size_t maxErrors = 20, int level = kAllLevels);
  ~SceneBuild();
  // Builds about `budget` more objects; true once every object of the file is built.
  bool Step(size_t budget);
  float Progress() const;
  // Builds the rest, resolves refs; the result holds the staged roots or the errors.
  BuiltScene Finish();
  // Records where each object was written (BuiltScene::sources); call before Step.
  void KeepSources();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool finished_ = false;
};

// Builds one template's object tree, staged, for Instantiate.
GameObject* BuildTemplate(World& world, SceneFiles& files, TemplateAssets& assets,
                          std::string_view name, std::vector<SceneError>& errors);

// Checks a scene file without keeping anything: builds it in a scratch world, with every one
// of its levels.
std::vector<SceneError> ValidateSceneFile(SceneFiles& files, const std::string& file);

// Layer numbers by name ("Default", "UI", ...) and the reverse; -1 when unknown.
int LayerFromName(std::string_view name);

}  // namespace gw
