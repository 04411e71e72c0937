/*
 * Validates scene data by really building it. The catalog is loaded first, its templates and scene
 * names are registered with the SceneFiles that all later builds share, and the files it names are
 * looked up on disk. Then each requested file is built in a scratch world of its own, as a
 * template or as a scene, and a scene that builds cleanly also has its layout checked. Errors go
 * to `out` as they are found, and nothing stops the run early.
 */
#include "frontend/Validate.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Run.h"
#include "engine/scene/SceneManager.h"
#include "frontend/ValidateLayout.h"

namespace gw {

namespace fs = std::filesystem;

int ValidateScenes(const fs::path& assetsDir, const std::vector<fs::path>& files,
                   std::ostream& out) {
  Run run;  // components may look for run services while they are built
  run.GetLog().ClearSinks();
  int bad = 0;
  Catalog catalog;
  std::vector<SceneError> catalogErrors;
  fs::path catalogFile = assetsDir / "scenes" / "catalog.yaml";
  // A catalog that fails to load counts as one bad file, and the checks go on with whatever it
  // holds.
  if (!catalog.Load(catalogFile, catalogErrors)) {
    for (auto& e : catalogErrors) out << e.ToString() << "\n";
    ++bad;
  }
  SceneFiles sceneFiles(assetsDir);
  for (auto& [name, file] : catalog.templates) sceneFiles.AddTemplate(name, file);
  for (auto& [name, entry] : catalog.scenes) sceneFiles.AddSceneName(name);
  for (auto& [name, entry] : catalog.scenes) {
    // The main file and every variant are tested alike; empty names are passed over.
    std::vector<std::string> named{entry.file};
    for (auto& [k, f] : entry.variants) named.push_back(f);
    for (auto& f : named)
      if (!f.empty() && !fs::exists(sceneFiles.Resolve(f))) {
        out << fmt::format("{}: scene \"{}\" names a missing file {}\n", catalogFile.string(), name,
                           f);
        ++bad;
      }
  }

  std::vector<fs::path> todo = files;
  if (todo.empty()) {
    // With the error code, a missing scenes folder gives an empty list instead of an exception.
    std::error_code ec;
    for (auto& e : fs::recursive_directory_iterator(assetsDir / "scenes", ec))
      if (e.is_regular_file() && e.path().extension() == ".yaml" &&
          e.path().filename() != "catalog.yaml")
        todo.push_back(e.path());
    // Directory order is unspecified; sorting keeps the output the same from run to run.
    std::sort(todo.begin(), todo.end());
  }
  for (const fs::path& f : todo) {
    fs::path abs = fs::absolute(f);
    SceneError err;
    const SceneDocument* doc = sceneFiles.Get(abs.string(), err);
    std::vector<SceneError> errors;
    if (!doc) {
      errors.push_back(err);
    } else if (doc->doc.Root().Get("root").IsValid()) {
      // A top-level "root" key marks the file as a template; anything else is built as a scene.
      TemplateAssets assets;
      Time time;
      World scratch(time);
      // A build that fails without giving a reason still gets an error, or the file would pass as
      // good.
      if (!BuildTemplate(scratch, sceneFiles, assets, abs.string(), errors) && errors.empty())
        errors.push_back({abs.string(), {}, "the template cannot be built"});
    } else {
      TemplateAssets assets;
      Time time;
      World scratch(time);
      BuiltScene built = BuildScene(scratch, sceneFiles, assets, *doc, 20, true);
      errors = std::move(built.errors);
      if (errors.empty()) errors = CheckLayout(built, doc->path);
    }
    for (auto& e : errors) out << e.ToString() << "\n";
    if (!errors.empty()) ++bad;
  }
  out << fmt::format("{} file(s) checked, {} with errors\n", todo.size(), bad);
  return bad;
}

}  // namespace gw
