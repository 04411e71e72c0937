#pragma once
// The frame time overlay: the cost of the last frames and the frame rate (FrameStats), on a
// dark box in the bottom left corner of the window (under the HUD's joystick and its label), shown
// and hidden by the bindings' key
// (`frameStats:` in assets/settings/Controls.yaml, F3 as shipped). Off at start.

#include <string>

#include "engine/core/Run.h"
#include "engine/math/Math.h"

struct ImDrawList;

namespace gw {

class HudFonts;
class FrameStats;

// Where the overlay's box lies on a screen of `width` x `height` pixels, for a text of
// `text` pixels: in the bottom left corner, a margin in from both edges, the box kept inside
// the screen.
struct OverlayBox {
  Vec2 min{0, 0}, max{0, 0};  // top-left origin, pixels
  Vec2 text{0, 0};            // where the text starts
};
OverlayBox OverlayLayout(float width, float height, Vec2 text);

// "12.4 ms  58 fps": the frames' cost and the rate they came at.
std::string OverlayText(double frameMs, double framesPerSecond);

class FrameOverlay {
 public:
  // Flips the overlay when the bound key went down this frame.
  void Update(Run& run);
  bool Shown() const { return shown_; }
  // Paints it over everything (the text is refreshed four times a second, so it reads).
  void Paint(ImDrawList& list, const HudFonts& fonts, const FrameStats& stats, float width,
             float height, double now);

 private:
  bool shown_ = false;
  std::string text_;
  double refreshed_ = -1;
};

}  // namespace gw
