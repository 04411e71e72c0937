// The examples of docs/level-format.md are real files: each ```yaml block says what it is
// (```yaml scene, template, catalog, settings NAME or materials) and is checked the way the
// game reads that kind of file, against the real assets, so an example naming a component,
// field, operation, template or file that does not exist fails here.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/reflect/Node.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SettingsFile.h"
#include "frontend/Validate.h"
#include "game/app/ZUNTGameplaySettings.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

struct Example {
  int line = 0;      // of the opening fence
  std::string kind;  // the words after "yaml"
  std::string text;
};

std::vector<Example> ExamplesOf(const fs::path& doc) {
  std::ifstream in(doc);
  std::vector<Example> out;
  std::string line;
  bool inside = false;
  for (int n = 1; std::getline(in, line); ++n) {
    if (!inside && line.rfind("```yaml", 0) == 0) {
      inside = true;
      std::string kind = line.substr(7);
      kind.erase(0, kind.find_first_not_of(' '));
      out.push_back({n, kind, {}});
    } else if (inside && line.rfind("```", 0) == 0) {
      inside = false;
    } else if (inside) {
      out.back().text += line + "\n";
    }
  }
  return out;
}

// Problems of one example, empty when it reads as the game would read it.
std::string Check(const Example& e, const fs::path& file) {
  const fs::path assets = fs::path(GW_SOURCE_DIR) / "assets";
  std::ostringstream why;
  if (e.kind == "scene" || e.kind == "template") {
    std::ostringstream out;
    bool isTemplate = e.text.find("\nroot:") != std::string::npos || e.text.rfind("root:", 0) == 0;
    if (isTemplate != (e.kind == "template"))
      why << "a " << e.kind << " example must " << (isTemplate ? "not " : "")
          << "have a root object\n";
    if (ValidateScenes(assets, {file}, out) != 0) why << out.str();
  } else if (e.kind == "catalog") {
    Catalog catalog;
    std::vector<SceneError> errors;
    if (!catalog.Load(file, errors))
      for (auto& err : errors) why << err.ToString() << "\n";
    std::vector<std::string> named;
    for (auto& [name, entry] : catalog.scenes) {
      named.push_back(entry.file);
      for (auto& [k, f] : entry.variants) named.push_back(f);
    }
    for (auto& [name, f] : catalog.templates) named.push_back(f);
    for (auto& f : named)
      if (!f.empty() && !fs::exists(assets / "scenes" / f))
        why << "names a missing file " << f << "\n";
  } else if (e.kind == "settings GameplaySettings") {
    ZUNTGameplaySettings record;
    std::vector<SceneError> errors;
    if (LoadSettings(file, record, errors) != SettingsResult::Loaded) why << "not loaded\n";
    for (auto& err : errors) why << err.ToString() << "\n";
  } else if (e.kind == "materials") {
    Document doc;
    std::string message;
    Mark mark;
    if (!doc.Parse(e.text, message, mark)) return message;
    Materials library;
    int defined = LoadMaterialLooks(file, library);
    if (defined != static_cast<int>(doc.Root().Size()))
      why << defined << " of " << doc.Root().Size() << " materials defined\n";
  } else {
    why << "unknown kind \"" << e.kind
        << "\" (scene, template, catalog, settings GameplaySettings, materials)\n";
  }
  return why.str();
}

TEST(LevelFormatExamples, EveryExampleReadsAsTheGameReadsItsKind) {
  const fs::path doc = fs::path(GW_SOURCE_DIR) / "docs" / "level-format.md";
  std::vector<Example> examples = ExamplesOf(doc);
  ASSERT_GE(examples.size(), 5u) << "no examples found in " << doc;
  const fs::path dir = fs::path(GW_BINARY_DIR) / "level-format-examples";
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const Example& e : examples) {
    fs::path file = dir / ("line" + std::to_string(e.line) + ".yaml");
    std::ofstream(file) << e.text;
    EXPECT_EQ(Check(e, file), "") << doc.string() << ":" << e.line << ": the " << e.kind
                                  << " example (its line 1 is line " << e.line + 1
                                  << " of the page)";
  }
}

}  // namespace
}  // namespace gw
