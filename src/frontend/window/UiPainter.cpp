#include "frontend/window/UiPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/vehicle/Joystick.h"
#include "frontend/window/Fonts.h"

namespace gw {

namespace {

constexpr float kPi = 3.14159265358979f;

// Darker (below 1) or lighter: the pressed and hovered tints of a control.
Color Shade(Color c, float f) {
  // Capped at 1 so that a lightened channel stays in range: 0.9 at 1.2 would be 1.08 and becomes
  // 1. Alpha is left alone.
  return {std::min(c.r * f, 1.0f), std::min(c.g * f, 1.0f), std::min(c.b * f, 1.0f), c.a};
}

// A control that cannot be used: its colour drained to a dim grey.
Color Greyed(Color c) {
  // The weighted brightness is squeezed into 0.12 to 0.67 for channels within 0 to 1, so black
  // still shows and white no longer looks active.
  const float grey = (0.3f * c.r + 0.59f * c.g + 0.11f * c.b) * 0.55f + 0.12f;
  return {grey, grey, grey, c.a};
}

// Clamps each channel, then adds 0.5 before truncating, which rounds to nearest: 0.5 gives 128.
ImU32 ToImColor(Color c) {
  auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
  return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

// Replaces the packed alpha rather than multiplying it, so a caller that wants to fade a colour
// must work the old alpha into the argument.
ImU32 WithAlpha(ImU32 rgb, float alpha) {
  const int a = static_cast<int>(std::clamp(alpha, 0.0f, 1.0f) * 255 + 0.5f);
  return (rgb & ~IM_COL32_A_MASK) | (static_cast<ImU32>(a) << IM_COL32_A_SHIFT);
}

// Screen pixels (bottom-left origin, y up) to ImGui's (top-left origin, y down).
struct Box {
  ImVec2 min, max;
  float Width() const { return max.x - min.x; }
  float Height() const { return max.y - min.y; }
  ImVec2 Centre() const { return {(min.x + max.x) / 2, (min.y + max.y) / 2}; }
};

// Flipping y swaps the edges: the rect's top becomes the box's min. On a 720 high screen, y from
// 100 to 150 becomes 570 to 620.
Box ToBox(const Rect& r, float height) {
  return {{r.min.x, height - r.max.y}, {r.max.x, height - r.min.y}};
}

// Measures and draws with the same wrap width, so the placement matches the lines drawn. The block
// is aligned as a whole; its wrapped lines all start at the same left edge.
void PaintText(ImDrawList& draw, const Box& box, const char* text, float size, TextAnchor alignment,
               ImU32 colour, const HudFonts* fonts) {
  ImFont* font = fonts ? fonts->ForSize(size) : ImGui::GetFont();
  const float wrap = box.Width();
  const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, wrap, text);
  const int anchor = static_cast<int>(alignment);
  // Reads the anchor as row * 3 + column, each step worth half the spare room: value 5 is column
  // 2, row 1, so fx is 1 and fy is 0.5. The row needs the integer division.
  const float fx = (anchor % 3) * 0.5f, fy = (anchor / 3) * 0.5f;
  const ImVec2 at(box.min.x + (wrap - extent.x) * fx, box.min.y + (box.Height() - extent.y) * fy);
  draw.AddText(font, size, at, colour, text, nullptr, wrap);
}

// A padlock filling the middle of the box.
void PaintPadlock(ImDrawList& draw, const Box& box, ImU32 colour) {
  const float s = std::min(box.Width(), box.Height());
  const ImVec2 c = box.Centre();
  const float w = s * 0.62f, h = s * 0.46f;
  const ImVec2 bodyMin(c.x - w / 2, c.y - h * 0.15f), bodyMax(c.x + w / 2, c.y + h * 0.85f);
  const float r = w * 0.32f, thickness = std::max(2.0f, s * 0.1f);
  const ImVec2 arc(c.x, bodyMin.y - h * 0.25f);
  draw.PathLineTo(ImVec2(c.x - r, bodyMin.y + 1));
  // With y down, the angles from pi to 2 pi pass over the top, so this is the shackle's upper
  // half. Its legs end a pixel inside the body, which is drawn afterwards and hides the joint.
  draw.PathArcTo(arc, r, kPi, 2 * kPi, 16);
  draw.PathLineTo(ImVec2(c.x + r, bodyMin.y + 1));
  draw.PathStroke(colour, 0, thickness);
  draw.AddRectFilled(bodyMin, bodyMax, colour, s * 0.06f);
  const ImU32 hole = IM_COL32(0, 0, 0, 140);
  draw.AddCircleFilled(ImVec2(c.x, bodyMin.y + h * 0.38f), s * 0.06f, hole);
}

// A check mark filling the middle of the box.
void PaintTick(ImDrawList& draw, const Box& box, ImU32 colour) {
  const float s = std::min(box.Width(), box.Height());
  const ImVec2 c = box.Centre();
  const ImVec2 points[3] = {ImVec2(c.x - s * 0.34f, c.y + s * 0.02f),
                            ImVec2(c.x - s * 0.1f, c.y + s * 0.28f),
                            ImVec2(c.x + s * 0.36f, c.y - s * 0.26f)};
  draw.AddPolyline(points, 3, colour, 0, std::max(2.5f, s * 0.14f));
}

// A solid arrowhead filling the box, pointing the way its sprite names ("arrow-left",
// "arrow-right", "arrow-up", "arrow-down"): a tutorial's hint pointing at a control. False for
// any other sprite. The corners go clockwise on the screen, as ImGui's anti-aliasing wants.
bool PaintArrow(ImDrawList& draw, const Box& box, std::string_view sprite, ImU32 colour) {
  const ImVec2 c = box.Centre(), lo = box.min, hi = box.max;
  if (sprite == "arrow-left")
    draw.AddTriangleFilled(ImVec2(lo.x, c.y), ImVec2(hi.x, lo.y), hi, colour);
  else if (sprite == "arrow-right")
    draw.AddTriangleFilled(ImVec2(hi.x, c.y), ImVec2(lo.x, hi.y), lo, colour);
  else if (sprite == "arrow-up")
    draw.AddTriangleFilled(ImVec2(c.x, lo.y), hi, ImVec2(lo.x, hi.y), colour);
  else if (sprite == "arrow-down")
    draw.AddTriangleFilled(ImVec2(c.x, hi.y), lo, ImVec2(hi.x, lo.y), colour);
  else
    return false;
  return true;
}

// The base (the image's colour), the four directions, the knob where the stick is held and
// the label underneath, all inside the joystick's rect.
void PaintJoystick(ImDrawList& draw, const Box& box, const Joystick& stick, Color base,
                   float textScale, const HudFonts* fonts) {
  // The label shrinks with the screen but not below 14 pixels: a scale of 0.5 gives 11, raised to
  // 14. The base gets the height that is left.
  const float labelHeight = stick.label.empty() ? 0.0f : std::max(14.0f, 22.0f * textScale);
  const float side = std::min(box.Width(), box.Height() - labelHeight);
  const float radius = std::max(side * 0.5f - 2.0f, 4.0f);
  const ImVec2 c(box.Centre().x, box.min.y + (box.Height() - labelHeight) / 2);
  draw.AddCircleFilled(c, radius, ToImColor(base), 48);
  const ImU32 rim = ToImColor({1, 1, 1, std::max(base.a, 0.35f)});
  draw.AddCircle(c, radius, rim, 48, std::max(2.0f, radius * 0.03f));
  // Arrow marks at the four ends.
  const float m = radius * 0.1f;
  for (int d = 0; d < 4; ++d) {
    // Quarter turns from the right. side2 is the direction turned by 90 degrees and spreads the
    // triangle's base.
    const float a = d * kPi / 2;
    const ImVec2 dir(std::cos(a), std::sin(a)), side2(-dir.y, dir.x);
    const ImVec2 tip(c.x + dir.x * (radius - m), c.y + dir.y * (radius - m));
    const ImVec2 back(tip.x - dir.x * m * 1.6f, tip.y - dir.y * m * 1.6f);
    draw.AddTriangleFilled(tip, ImVec2(back.x + side2.x * m, back.y + side2.y * m),
                           ImVec2(back.x - side2.x * m, back.y - side2.y * m), rim);
  }
  const float knob = radius * 0.38f;
  // Keeps the knob's edge on the rim at full deflection of one axis: a radius of 100 gives a knob
  // of 38 and a travel of 62.
  const float travel = radius - knob;
  const float h = stick.GetAxis("Horizontal"), v = stick.GetAxis("Vertical");
  const ImVec2 at(c.x + h * travel, c.y - v * travel);  // up on the stick is up the screen
  if (h != 0 || v != 0) draw.AddLine(c, at, rim, std::max(2.0f, knob * 0.25f));
  draw.AddCircleFilled(at, knob, IM_COL32(240, 240, 240, 230), 32);
  draw.AddCircle(at, knob, IM_COL32(40, 40, 40, 200), 32, std::max(1.5f, knob * 0.08f));
  if (!stick.label.empty()) {
    const Box label{{box.min.x, box.max.y - labelHeight}, box.max};
    const float size = labelHeight * 0.85f;
    // The same text one pixel down and right, painted first so that the white label lies over it.
    const Box shadow{{label.min.x + 1, label.min.y + 1}, {label.max.x + 1, label.max.y + 1}};
    PaintText(draw, shadow, stick.label.c_str(), size, TextAnchor::MiddleCenter,
              IM_COL32(0, 0, 0, 200), fonts);
    PaintText(draw, label, stick.label.c_str(), size, TextAnchor::MiddleCenter,
              IM_COL32(255, 255, 255, 255), fonts);
  }
}

// A slider over its plate's rect: a track of the plate's colour across the middle, filled
// from the left up to the value, and a round knob at the value, where a drag holds it (the
// drag maps the whole rect's width to the range, so the knob sits at that share of it).
void PaintSlider(ImDrawList& draw, const Box& box, const Slider& slider, Color track, Color knob,
                 bool usable) {
  const float h = box.Height();
  const float trackHalf = std::max(3.0f, h * 0.18f);
  const float cy = box.Centre().y;
  const ImVec2 trackMin(box.min.x, cy - trackHalf), trackMax(box.max.x, cy + trackHalf);
  draw.AddRectFilled(trackMin, trackMax, ToImColor(track), trackHalf);
  const float x = box.min.x + box.Width() * slider.NormalizedValue();
  const Color fill =
      usable ? Color{0.96f, 0.65f, 0.14f, track.a} : Greyed({0.96f, 0.65f, 0.14f, track.a});
  if (x > box.min.x + 1)
    draw.AddRectFilled(trackMin, ImVec2(x, trackMax.y), ToImColor(fill), trackHalf);
  const float radius = std::max(6.0f, h * 0.45f);
  draw.AddCircleFilled(ImVec2(x + 1, cy + 2), radius, IM_COL32(0, 0, 0, 90), 32);
  draw.AddCircleFilled(ImVec2(x, cy), radius, ToImColor(knob), 32);
  draw.AddCircle(ImVec2(x, cy), radius, IM_COL32(40, 40, 40, 200), 32,
                 std::max(1.5f, radius * 0.1f));
}

// The text colour of a drop-down's caption, or one that stands out on its plate.
ImU32 DropdownTextColour(const Dropdown& dropdown, Color plate) {
  if (const Text* caption = dropdown.captionText.Get()) return ToImColor(caption->EffectiveColor());
  const float light = 0.3f * plate.r + 0.59f * plate.g + 0.11f * plate.b;
  return light > 0.5f ? IM_COL32(27, 27, 27, 255) : IM_COL32(255, 255, 255, 255);
}

// A closed drop-down over its plate: an arrow at the right end, and the chosen option when
// no caption shows it.
void PaintDropdownClosed(ImDrawList& draw, const Box& box, const Dropdown& dropdown, Color plate,
                         float textScale, const HudFonts* fonts) {
  const ImU32 colour = WithAlpha(DropdownTextColour(dropdown, plate), plate.a);
  const float s = std::min(box.Height() * 0.28f, box.Width() * 0.2f);
  const ImVec2 c(box.max.x - box.Height() * 0.5f, box.Centre().y);
  draw.AddTriangleFilled(ImVec2(c.x - s, c.y - s * 0.5f), ImVec2(c.x + s, c.y - s * 0.5f),
                         ImVec2(c.x, c.y + s * 0.6f), colour);
  const size_t value = static_cast<size_t>(std::max(dropdown.value, 0));
  if (!dropdown.captionText && value < dropdown.options.size()) {
    const Box text{box.min, {box.max.x - box.Height(), box.max.y}};
    PaintText(draw, text, dropdown.options[value].c_str(),
              ReadableTextSize(24.0f, textScale * 720.0f), TextAnchor::MiddleCenter, colour, fonts);
  }
}

// The expanded list: a plate of the drop-down's colour with a shadow, one row per option,
// the chosen one ticked and the one under the pointer lit.
void PaintDropdownList(ImDrawList& draw, const DropdownList& list, float height, float textScale,
                       const HudFonts* fonts) {
  const Dropdown& dropdown = *list.dropdown;
  const Graphic* plateGraphic = dropdown.GetGameObject().GetComponent<Graphic>();
  Color plate = plateGraphic ? plateGraphic->EffectiveColor() : Color{0.93f, 0.94f, 0.95f, 1};
  plate.a = 1;
  const ImU32 text = DropdownTextColour(dropdown, plate);
  const Text* caption = dropdown.captionText.Get();
  Rect all = list.rows.front();
  for (const Rect& r : list.rows) {
    all.min = glm::min(all.min, r.min);
    all.max = glm::max(all.max, r.max);
  }
  const Box whole = ToBox(all, height);
  draw.AddRectFilled(ImVec2(whole.min.x + 4, whole.min.y + 5),
                     ImVec2(whole.max.x + 4, whole.max.y + 5), IM_COL32(0, 0, 0, 110), 6.0f);
  draw.AddRectFilled(whole.min, whole.max, ToImColor(plate), 6.0f);
  for (size_t i = 0; i < list.rows.size(); ++i) {
    const Box row = ToBox(list.rows[i], height);
    const bool chosen = static_cast<int>(i) == dropdown.value;
    if (static_cast<int>(i) == list.hovered)
      draw.AddRectFilled(row.min, row.max, ToImColor(Shade(plate, 0.78f)), 4.0f);
    else if (chosen)
      draw.AddRectFilled(row.min, row.max, ToImColor(Shade(plate, 0.9f)), 4.0f);
    if (i > 0)
      draw.AddLine(row.min, ImVec2(row.max.x, row.min.y), ToImColor(Shade(plate, 0.8f)), 1.0f);
    const float size =
        std::min(ReadableTextSize(caption ? static_cast<float>(caption->fontSize) : 24.0f, height),
                 row.Height() * 0.7f);
    const float mark = std::min(row.Height(), 48.0f * textScale);
    if (chosen)
      PaintTick(draw,
                {{row.min.x + mark * 0.2f, row.Centre().y - mark * 0.4f},
                 {row.min.x + mark, row.Centre().y + mark * 0.4f}},
                text);
    PaintText(draw, row, dropdown.options[i].c_str(), size, TextAnchor::MiddleCenter, text, fonts);
  }
  draw.AddRect(whole.min, whole.max, ToImColor(Shade(plate, 0.55f)), 6.0f, 0, 1.5f);
}

// A sprite's picture in the box (kept to its proportions when the image asks), tinted by the
// image's colour and shaded as a plate is when it is a control that is pressed or hovered.
void PaintPicture(ImDrawList& draw, const Box& box, const Image& image, unsigned texture,
                  const Selectable* control, const UiPaintState& state, Color c) {
  ImVec2 min = box.min, max = box.max;
  if (image.preserveAspect && state.picture) {
    // The pictures are square: the largest square in the box, centred.
    const float side = std::min(box.Width(), box.max.y - box.min.y);
    const ImVec2 centre((box.min.x + box.max.x) * 0.5f, (box.min.y + box.max.y) * 0.5f);
    min = ImVec2(centre.x - side * 0.5f, centre.y - side * 0.5f);
    max = ImVec2(centre.x + side * 0.5f, centre.y + side * 0.5f);
  }
  if (control && !control->IsInteractable())
    c = Greyed(c);
  else if (control && control == state.pressed)
    c = Shade(c, 0.8f);
  else if (control && control == state.hovered)
    c = Shade(c, 1.1f);
  draw.AddImage(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture)), min, max,
                ImVec2(0, 0), ImVec2(1, 1), ToImColor(c));
}

}  // namespace

void PaintUi(ImDrawList& draw, const std::vector<UiElement>& elements, const UiPaintState& state) {
  const float h = state.screenHeight;
  // Texts are sized in canvas units; the canvases scale with the screen's height.
  const float textScale = h / 720.0f;
  for (const UiElement& e : elements) {
    if (!e.graphic) continue;
    const Box box = ToBox(e.rect, h);
    Color c = e.graphic->EffectiveColor();
    if (c.a <= 0) continue;
    if (auto* image = dynamic_cast<const Image*>(e.graphic)) {
      const Joystick* stick = e.object ? e.object->GetComponent<Joystick>() : nullptr;
      if (stick && stick->IsActiveAndEnabled()) {
        PaintJoystick(draw, box, *stick, c, textScale, state.fonts);
        continue;
      }
      if (image->sprite == "padlock") {
        PaintPadlock(draw, box, ToImColor(c));
        continue;
      }
      if (image->sprite == "tick") {
        PaintTick(draw, box, ToImColor(c));
        continue;
      }
      if (PaintArrow(draw, box, image->sprite, ToImColor(c))) continue;
      if (const unsigned texture = state.picture ? state.picture(image->sprite) : 0) {
        PaintPicture(draw, box, *image, texture, e.selectable, state, c);
        continue;
      }
      if (const auto* slider = dynamic_cast<const Slider*>(e.selectable)) {
        const bool usable = slider->IsInteractable();
        Color knob{0.94f, 0.94f, 0.94f, c.a};
        if (!usable)
          knob = Greyed(knob);
        else if (slider == state.pressed)
          knob = Shade(knob, 0.85f);
        else if (slider == state.hovered)
          knob = {1, 1, 1, c.a};
        PaintSlider(draw, box, *slider, usable ? c : Greyed(c), knob, usable);
        continue;
      }
      ImVec2 end = box.max;
      if (image->type == ImageType::Filled)
        end.x = box.min.x + box.Width() * std::clamp(image->fillAmount, 0.f, 1.f);
      if (e.selectable && !e.selectable->IsInteractable())
        c = Greyed(c);
      else if (e.selectable && e.selectable == state.pressed)
        c = Shade(c, 0.8f);
      else if (e.selectable && e.selectable == state.hovered)
        c = Shade(c, 1.2f);
      draw.AddRectFilled(box.min, end, ToImColor(c), 6.0f);
      if (const auto* dropdown = dynamic_cast<const Dropdown*>(e.selectable))
        PaintDropdownClosed(draw, box, *dropdown, c, textScale, state.fonts);
    } else if (auto* text = dynamic_cast<const Text*>(e.graphic)) {
      if (text->text.empty()) continue;
      const float size = ReadableTextSize(static_cast<float>(text->fontSize), h);
      ImU32 colour = ToImColor(c);
      // The label of a control that cannot be used fades with it.
      if (const Selectable* owner =
              e.object ? e.object->GetComponentInParent<Selectable>() : nullptr;
          owner && !owner->IsInteractable())
        colour = WithAlpha(colour, c.a * 0.55f);
      PaintText(draw, box, text->text.c_str(), size, text->alignment, colour, state.fonts);
    }
  }
  if (state.list && state.list->dropdown && !state.list->rows.empty())
    PaintDropdownList(draw, *state.list, h, textScale, state.fonts);
}

}  // namespace gw
