#include "engine/render/MaterialFile.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/reflect/Node.h"
#include "engine/render/Material.h"

namespace gw {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void Complain(const std::filesystem::path& file, Node at, std::string_view what) {
  const Mark m = at.GetMark();
  Log::Error("{}:{}:{}: {}", file.string(), m.line, m.column, what);
}

}  // namespace

std::optional<Color> ParseHexColor(std::string_view text) {
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text[0] != '#') return std::nullopt;
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
    const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

int LoadMaterialLooks(const std::filesystem::path& file, Materials& library) {
  std::ifstream in(file);
  if (!in) return 0;
  std::stringstream text;
  text << in.rdbuf();
  Document doc;
  doc.SetFile(file.string());
  std::string error;
  Mark mark;
  if (!doc.Parse(text.str(), error, mark)) {
    Log::Error("{}:{}:{}: {}", file.string(), mark.line, mark.column, error);
    return 0;
  }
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
    }
    library.Define(std::move(material));
    ++defined;
  }
  return defined;
}

}  // namespace gw
