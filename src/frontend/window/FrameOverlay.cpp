#include "frontend/window/FrameOverlay.h"

#include <fmt/format.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>

#include "engine/input/Input.h"
#include "frontend/FrameStats.h"
#include "frontend/StickControls.h"
#include "frontend/window/Fonts.h"

namespace gw {

OverlayBox OverlayLayout(float width, float height, Vec2 text) {
  // A margin of about 1 % of the height, and the text padded by a fraction of its height.
  const float margin = std::max(4.0f, height * 0.012f);
  const Vec2 pad{text.y * 0.4f, text.y * 0.2f};
  OverlayBox box;
  const Vec2 size = text + 2.0f * pad;
  box.min = {margin, height - margin - size.y};
  box.max = box.min + size;
  // On a screen too small for it, the box is cut to the screen rather than drawn past it.
  box.min = glm::max(box.min, Vec2{0, 0});
  box.max = glm::min(box.max, Vec2{width, height});
  box.min = glm::min(box.min, box.max);
  box.text = box.min + pad;
  return box;
}

std::string OverlayText(double frameMs, double framesPerSecond) {
  return fmt::format("{:.1f} ms  {:.0f} fps", frameMs, framesPerSecond);
}

void FrameOverlay::Update(Run& run) {
  const std::optional<Key> key = run.Get<StickControls>().Bindings().frameStatsKey;
  if (key && run.Get<Input>().GetKeyDown(*key)) {
    shown_ = !shown_;
    refreshed_ = -1;
  }
}

void FrameOverlay::Paint(ImDrawList& list, const HudFonts& fonts, const FrameStats& stats,
                         float width, float height, double now) {
  if (!shown_) return;
  if (refreshed_ < 0 || now - refreshed_ >= 0.25 || now < refreshed_) {
    text_ = OverlayText(stats.RecentFrameMs(), stats.FramesPerSecond());
    refreshed_ = now;
  }
  ImFont* font = fonts.ForSize(ReadableTextSize(16, height));
  const float size = font->FontSize;
  const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0, text_.c_str());
  const OverlayBox box = OverlayLayout(width, height, {extent.x, extent.y});
  list.AddRectFilled({box.min.x, box.min.y}, {box.max.x, box.max.y}, IM_COL32(0, 0, 0, 170),
                     size * 0.25f);
  list.AddText(font, size, {box.text.x, box.text.y}, IM_COL32(235, 255, 235, 255), text_.c_str());
}

}  // namespace gw
