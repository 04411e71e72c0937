#pragma once
// Paints the UI's draw list with Dear ImGui, in draw order: images as their sprite's picture
// tinted by their colour, or as rounded plates (a few named pictures as drawn symbols), texts in
// their rects, on-screen joysticks as a base with a knob where the finger holds it and the
// joystick's label, sliders as a track filled up to a knob at their value, drop-downs with an arrow
// and, while one is expanded, its list of options on top of everything. Controls that cannot be
// used are greyed.

#include <functional>
#include <optional>
#include <string_view>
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
  const HudFonts* fonts = nullptr;   // the HUD's font; none: ImGui's own
  std::optional<DropdownList> list;  // the expanded drop-down's options
  // The texture of a sprite's own picture, or 0 (then the image is a plate of its colour).
  std::function<unsigned(std::string_view sprite)> picture;
};

void PaintUi(ImDrawList& draw, const std::vector<UiElement>& elements, const UiPaintState& state);

}  // namespace gw
