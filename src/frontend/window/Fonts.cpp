/*
 * Bakes one font file at several sizes and picks the bake for a wanted pixel size.
 */
#include "frontend/window/Fonts.h"

#include <imgui.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace gw {

// On a screen 1080 high, 20 units give 30 pixels; on one 360 high they give 10, raised to 14.
float ReadableTextSize(float canvasSize, float screenHeight) {
  return std::max(HudFonts::kSmallest, canvasSize * screenHeight / 720.0f);
}

bool HudFonts::Load(ImFontAtlas& atlas, const std::vector<std::filesystem::path>& files) {
  bakes_.clear();
  for (const std::filesystem::path& file : files) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    // Keep these ascending: ForSize takes the first bake that is large enough.
    for (float size : {14.0f, 20.0f, 28.0f, 40.0f, 56.0f, 80.0f}) {
      ImFontConfig config;
      // Large bakes are sharp enough without horizontal oversampling; it keeps the atlas small.
      config.OversampleH = size < 28 ? 2 : 1;
      config.OversampleV = 1;
      if (ImFont* font = atlas.AddFontFromFileTTF(file.c_str(), size, &config))
        bakes_.push_back({size, font});
    }
    if (!bakes_.empty()) {
      Log::Info("HUD font: {}", file.string());
      return true;
    }
  }
  Log::Warning("No HUD font found (fonts-dejavu-core); the UI uses ImGui's own");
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
