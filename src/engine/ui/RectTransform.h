#pragma once
// Rect layout of widgets inside their parent: anchors, pivot, position and size.
//
// A widget's rect is placed in its parent's rect the usual way: the anchors pick a point
// (or, when they differ, a stretch) of the parent's rect; `sizeDelta` is added to the
// anchored span; `anchoredPosition` moves the pivot from the anchor point. On top of that
// the object's Transform moves (local position x, y) and scales (local scale x, y) it
// about its pivot, so transform tweens and scene `position:` values work on widgets too.
//
// An object on a canvas without a RectTransform fills its parent's rect (moved and
// scaled by its Transform): panels and screens need none, widgets with a size do.
//
// Canvas units have their origin at the canvas centre, y up; screen pixels have theirs
// at the bottom-left corner, y up.

#include <optional>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace gw {

struct Screen;

struct Rect {
  Vec2 min{0, 0};
  Vec2 max{0, 0};

  Vec2 Size() const { return max - min; }
  float Width() const { return max.x - min.x; }
  float Height() const { return max.y - min.y; }
  Vec2 Center() const { return (min + max) * 0.5f; }
  bool Contains(Vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

class RectTransform : public Behaviour {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};
  Vec2 pivot{0.5f, 0.5f};

  // The rect in its own units, relative to the pivot (what a layout reads as width and
  // height). Off any canvas (a template) it is laid out on a 1280 x 720 one.
  Rect GetRect() const;
  // The rect on the screen, in pixels; nullopt when the object is not on a canvas.
  std::optional<Rect> ScreenRect() const;
};

class HorizontalLayoutGroup;

// Where a widget sits: the size of its own rect and how its units map to screen pixels.
struct UiPlacement {
  Vec2 size{0, 0};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 scale{1, 1};   // screen pixels per unit of this widget, per axis
  Vec2 origin{0, 0};  // screen position of the pivot

  // The rect in the widget's own units, relative to its pivot.
  Rect LocalRect() const { return {-pivot * size, (Vec2(1, 1) - pivot) * size}; }
  Rect ScreenRect() const;
};

namespace ui {

// The placement of a root canvas on `screen`.
UiPlacement PlaceCanvas(const GameObject& canvasObject, const Screen& screen);
// The placement of `child` in `parent`. Children of a horizontal layout group are placed
// left to right: `cursor` is the group's running x (start at 0, advanced past the child).
UiPlacement PlaceChild(const UiPlacement& parent, const GameObject& child,
                       const HorizontalLayoutGroup* group, float& cursor);
// The placement of any object on a canvas (walks up to the root canvas), or nullopt.
std::optional<UiPlacement> PlacementOf(const GameObject& object, const Screen& screen);
std::optional<UiPlacement> PlacementOf(const GameObject& object);

}  // namespace ui

}  // namespace gw
