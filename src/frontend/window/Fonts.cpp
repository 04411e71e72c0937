#include "frontend/window/Fonts.h"

#include <imgui.h>

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "engine/core/DataFile.h"
#include "engine/core/Log.h"

// The UI library's own rasterizer, to see whether it can open a font before the library is given
// it (the library asserts on a font it cannot open, and reads past the end of a cut one).
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <imstb_truetype.h>

namespace gw {

namespace {

// A font file far larger than any HUD font is not one.
constexpr std::uintmax_t kMaxFontBytes = 32u << 20;

uint32_t U32(std::string_view b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) << 24 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3]));
}
uint16_t U16(std::string_view b, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) << 8 |
                               static_cast<unsigned char>(b[at + 1]));
}

}  // namespace

std::string FontProblem(std::string_view b) {
  if (b.empty()) return "is empty";
  const auto* data = reinterpret_cast<const unsigned char*>(b.data());
  if (b.size() < 64) return "is too short to be a font";
  const int offset = stbtt_GetFontOffsetForIndex(data, 0);
  if (offset < 0 || static_cast<size_t>(offset) + 12 > b.size())
    return "is not a TrueType or OpenType font";
  // Every table the directory names must lie inside the file: a cut file's do not.
  const size_t dir = static_cast<size_t>(offset);
  const size_t tables = U16(b, dir + 4);
  if (dir + 12 + 16 * tables > b.size()) return "is cut short (in its table directory)";
  struct Table {
    size_t at = 0, length = 0;
    bool found = false;
  };
  Table glyf, loca, head, maxp, hhea, hmtx, cmap;
  for (size_t t = 0; t < tables; ++t) {
    const size_t rec = dir + 12 + 16 * t;
    const std::string_view tag = b.substr(rec, 4);
    const size_t at = U32(b, rec + 8), length = U32(b, rec + 12);
    if (at > b.size() || length > b.size() - at)
      return fmt::format("is cut short (its '{}' table ends past the end of the file)", tag);
    Table* known = tag == "glyf"   ? &glyf
                   : tag == "loca" ? &loca
                   : tag == "head" ? &head
                   : tag == "maxp" ? &maxp
                   : tag == "hhea" ? &hhea
                   : tag == "hmtx" ? &hmtx
                   : tag == "cmap" ? &cmap
                                   : nullptr;
    if (known) *known = {at, length, true};
  }
  for (auto [table, tag] : {std::pair{&cmap, "cmap"},
                            {&head, "head"},
                            {&hhea, "hhea"},
                            {&hmtx, "hmtx"},
                            {&maxp, "maxp"},
                            {&loca, "loca"},
                            {&glyf, "glyf"}})
    if (!table->found) return fmt::format("has no '{}' table", tag);
  if (head.length < 54 || maxp.length < 6 || hhea.length < 36)
    return "is damaged (a header table is too short)";
  // The glyphs' places: each inside the glyph table.
  const size_t glyphs = U16(b, maxp.at + 4);
  const bool longOffsets = U16(b, head.at + 50) != 0;
  if (loca.length < (glyphs + 1) * (longOffsets ? 4 : 2))
    return "is damaged (its glyph index is too short)";
  size_t previous = 0;
  for (size_t g = 0; g <= glyphs; ++g) {
    const size_t place = longOffsets ? U32(b, loca.at + 4 * g) : 2u * U16(b, loca.at + 2 * g);
    if (place > glyf.length || place < previous) return "is damaged (a glyph lies outside it)";
    previous = place;
  }
  if (hmtx.length < 4u * U16(b, hhea.at + 34)) return "is damaged (its metrics are too short)";
  // The character maps the rasterizer looks glyphs up in.
  if (cmap.length < 4 || cmap.length < 4 + 8u * U16(b, cmap.at + 2))
    return "is damaged (its character map is too short)";
  for (size_t m = 0; m < U16(b, cmap.at + 2); ++m)
    if (U32(b, cmap.at + 4 + 8 * m + 4) >= cmap.length)
      return "is damaged (a character map lies outside it)";
  stbtt_fontinfo info;
  if (!stbtt_InitFont(&info, data, offset)) return "cannot be opened by the font rasterizer";
  return {};
}

// On a screen 1080 high, 20 units give 30 pixels; on one 360 high they give 10, raised to 14.
float ReadableTextSize(float canvasSize, float screenHeight) {
  return std::max(HudFonts::kSmallest, canvasSize * screenHeight / 720.0f);
}

bool HudFonts::Load(ImFontAtlas& atlas, const std::vector<std::filesystem::path>& files) {
  bakes_.clear();
  data_.clear();
  for (const std::filesystem::path& file : files) {
    std::string bytes, problem;
    const DataFileRead read = ReadDataFile(file, bytes, problem, kMaxFontBytes);
    if (read == DataFileRead::Missing) continue;
    if (read == DataFileRead::Ok) {
      problem = FontProblem(bytes);
      if (!problem.empty()) problem = file.string() + ": " + problem;
    }
    if (!problem.empty()) {
      Log::Error("HUD font {}; trying the next one", problem);
      continue;
    }
    // The atlas reads the font from memory kept here, checked above, for as long as it lives.
    data_.push_back(std::move(bytes));
    std::string& kept = data_.back();
    for (float size : {14.0f, 20.0f, 28.0f, 40.0f, 56.0f, 80.0f}) {
      ImFontConfig config;
      config.FontDataOwnedByAtlas = false;
      // Large bakes are sharp enough without horizontal oversampling; it keeps the atlas small.
      config.OversampleH = size < 28 ? 2 : 1;
      config.OversampleV = 1;
      if (ImFont* font =
              atlas.AddFontFromMemoryTTF(kept.data(), static_cast<int>(kept.size()), size, &config))
        bakes_.push_back({size, font});
    }
    if (!bakes_.empty()) {
      Log::Info("HUD font: {}", file.string());
      return true;
    }
  }
  Log::Warning("No HUD font found (fonts-dejavu-core); the UI uses ImGui's own");
  atlas.AddFontDefault();
  return false;
}

ImFont* HudFonts::ForSize(float pixels) const {
  // The half pixel of slack lets 28.4 use the 28 bake, while 28.6 takes 40. Sizes beyond the
  // largest bake get that one.
  for (const Bake& bake : bakes_)
    if (bake.size >= pixels - 0.5f) return bake.font;
  return bakes_.empty() ? ImGui::GetFont() : bakes_.back().font;
}

}  // namespace gw
