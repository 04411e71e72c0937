/*
 * Turns the entries of a YAML map into fresh materials and puts them in the library under their
 * keys. The colour decides whether an entry counts: without a readable one nothing is defined,
 * while a wrong pattern costs only the pattern. Complaints go to the log with their place, and the
 * loop carries on with the next entry.
 */
#include "engine/render/MaterialFile.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/reflect/Node.h"
#include "engine/render/Material.h"

namespace gw {

namespace {

void Complain(const std::filesystem::path& file, Node at, std::string_view what) {
  const Mark m = at.GetMark();
  Log::Error("{}:{}:{}: {}", file.string(), m.line, m.column, what);
}

}  // namespace

int LoadMaterialLooks(const std::filesystem::path& file, Materials& library) {
  Document doc;
  // An unreadable, empty or wrongly shaped file gives 0; only the wrong shape is logged from here.
  if (!doc.ParseFile(file.string())) return 0;
  Node root = doc.Root();
  if (root.IsNull()) return 0;
  if (!root.IsMap()) {
    Complain(file, root, "a materials file is a map of material names to colours");
    return 0;
  }
  int defined = 0;
  for (uint32_t i = 0; i < root.Size(); ++i) {
    const std::string name(root.Key(i).Scalar());
    Node look = root.Value(i);
    // Both spellings end in one node: "#8a9099" itself, or the `color` inside a map. A map without
    // `color` gives a null node, so the complaint then points at the whole entry.
    Node colorNode = look.IsMap() ? look.Get("color") : look;
    std::optional<Color> color;
    if (colorNode.IsScalar()) color = ParseHexColor(colorNode.Scalar());
    if (!color) {
      Complain(file, colorNode.IsNull() ? look : colorNode,
               "a material's colour is written \"#rrggbb\" or \"#rrggbbaa\"");
      continue;
    }
    auto material = std::make_shared<Material>(name);
    material->SetColor(*color);
    if (look.IsMap()) {
      if (Node shader = look.Get("shader"); shader.IsScalar())
        material->SetShader(std::string(shader.Scalar()));
      if (Node pattern = look.Get("pattern"); pattern.IsValid()) {
        const std::string_view name = pattern.IsScalar() ? pattern.Scalar() : "";
        if (name == "ground")
          material->SetFloat("_Pattern", MaterialPattern::Ground);
        else if (name == "tread")
          material->SetFloat("_Pattern", MaterialPattern::Tread);
        else
          Complain(file, pattern, "a material's pattern is ground or tread");
      }
    }
    // Define replaces a whole material, so floats set on an earlier one of that name do not carry
    // over.
    library.Define(std::move(material));
    ++defined;
  }
  return defined;
}

}  // namespace gw
