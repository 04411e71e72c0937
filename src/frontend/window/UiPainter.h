#pragma once
// Paints the UI's draw list with Dear ImGui, in draw order: images as rounded plates (a few
// named pictures as drawn symbols), texts in their rects, on-screen joysticks as a base with
// a knob where the finger holds it and the joystick's label. Controls that cannot be used
// are greyed.

#include <vector>

#include "engine/ui/EventSystem.h"

struct ImDrawList;

namespace gw {

class HudFonts;
class Selectable;

struct UiPaintState {
  float screenHeight = 0;  // pixels; the canvases scale with it
  const Selectable* hovered = nullptr;
  const Selectable* pressed = nullptr;
  const HudFonts* fonts = nullptr;  // the HUD's font; none: ImGui's own
};

void PaintUi(ImDrawList& draw, const std::vector<UiElement>& elements, const UiPaintState& state);

}  // namespace gw
