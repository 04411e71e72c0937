#pragma once
// The root of a screen's widgets: a fixed reference size scaled to the real screen.
//
// Widgets are laid out in canvas units on a canvas of `referenceResolution`; the canvas
// is then scaled to fit the screen, matching its width, its height or a blend of both
// (`matchWidthOrHeight` 0, 1 or in between), so a layout made for 1280 x 720 keeps its
// proportions on any screen. Canvases draw in rising `sortingOrder`, then in scene order;
// inside a canvas, widgets draw in hierarchy order, later ones on top.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace gw {

struct Screen;

class Canvas : public Behaviour {
 public:
  Vec2 referenceResolution{1280, 720};
  float matchWidthOrHeight = 0.5f;
  int sortingOrder = 0;

  void OnEnable() override;
  void OnDisable() override;

  // Screen pixels per canvas unit on `screen`.
  float ScaleFactor(const Screen& screen) const;
  // The canvas that lays out `object`: the Canvas of its topmost ancestor (or itself)
  // that has one; nullptr when it is not on a canvas.
  static Canvas* RootOf(const GameObject& object);
};

}  // namespace gw
