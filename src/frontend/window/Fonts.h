#pragma once
// The HUD's font: DejaVu Sans (Debian's fonts-dejavu-core) baked at a few pixel sizes, so
// texts of every size are drawn from a bake at least as large as they are, never blown up
// from a small one. A text is drawn at its canvas size scaled with the screen's height, but
// never below a size that still reads on a phone-sized screen.

#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace gw {

// Pixel height of a text of `canvasSize` units on a screen `screenHeight` pixels high (the
// canvases are laid out 720 units high).
float ReadableTextSize(float canvasSize, float screenHeight);

// Why a font file's bytes cannot be handed to the UI library (empty, not a font, cut short,
// tables that point outside it, a rasterizer that cannot open it); empty when they can.
std::string FontProblem(std::string_view bytes);

class HudFonts {
 public:
  // The smallest pixel size a text is drawn at.
  static constexpr float kSmallest = 14.0f;

  // Bakes the first of `files` that exists and is a sound font into `atlas`; a damaged one
  // (empty, garbage, cut short) is reported by name and the next is tried. False (and ImGui's
  // own font) when none is left.
  bool Load(ImFontAtlas& atlas, const std::vector<std::filesystem::path>& files);
  // The bake to draw a text of `pixels` with.
  ImFont* ForSize(float pixels) const;

 private:
  struct Bake {
    float size;  // pixels (the font's own size is known only once the atlas is built)
    ImFont* font;
  };
  std::vector<Bake> bakes_;       // smallest first
  std::deque<std::string> data_;  // the fonts' bytes, which the atlas reads
};

}  // namespace gw
