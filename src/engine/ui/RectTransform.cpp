/*
 * Computes where UI objects lie by carrying a UiPlacement (size, pivot, scale and the pivot's
 * screen position) from the root canvas down to the object. PlaceCanvas makes the first placement
 * and PlaceChild derives each next one from its parent's. Nothing is cached: a query walks the
 * chain again, and in a row also the earlier siblings.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

#include "engine/core/Run.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"

namespace gw {

Rect UiPlacement::ScreenRect() const {
  Rect local = LocalRect();
  Vec2 a = origin + local.min * scale;
  Vec2 b = origin + local.max * scale;
  // A negative scale swaps the corners, so they are sorted again to keep min below max.
  return {glm::min(a, b), glm::max(a, b)};
}

namespace ui {

namespace {

const HorizontalLayoutGroup* GroupOf(const GameObject& parent) {
  const HorizontalLayoutGroup* group = parent.GetComponent<HorizontalLayoutGroup>();
  return group && group->Enabled() ? group : nullptr;
}

// Places `object` under an already placed parent, walking the earlier siblings when the
// parent lays its children out in a row.
UiPlacement PlaceUnder(const UiPlacement& parent, const GameObject& object) {
  const Transform* parentTransform = object.GetTransform().Parent();
  const HorizontalLayoutGroup* group =
      parentTransform ? GroupOf(parentTransform->GetGameObject()) : nullptr;
  float cursor = 0;
  // A row position depends on the widths before it, so earlier active siblings are placed just to
  // advance `cursor`, and their placements are dropped. The active test must match the draw
  // walk's, or hit rects and drawn rects would drift apart.
  if (group) {
    for (const Transform* sibling : parentTransform->Children()) {
      if (&sibling->GetGameObject() == &object) break;
      if (sibling->GetGameObject().ActiveSelf())
        PlaceChild(parent, sibling->GetGameObject(), group, cursor);
    }
  }
  return PlaceChild(parent, object, group, cursor);
}

// Places the chain of objects (topmost first) below a placement of its top's parent.
UiPlacement PlaceChain(UiPlacement placement, const std::vector<const GameObject*>& chain) {
  for (const GameObject* o : chain) placement = PlaceUnder(placement, *o);
  return placement;
}

}  // namespace

UiPlacement PlaceCanvas(const GameObject& canvasObject, const Screen& screen) {
  const Canvas* canvas = canvasObject.GetComponent<Canvas>();
  float s = canvas ? canvas->ScaleFactor(screen) : 1.0f;
  Vec2 pixels{static_cast<float>(screen.width), static_cast<float>(screen.height)};
  UiPlacement p;
  // On a 2560 x 1440 screen with a 1280 x 720 reference, s is 2, the size is 1280 x 720 units and
  // the origin is pixel (1280, 720).
  p.size = pixels / s;
  p.pivot = {0.5f, 0.5f};
  p.scale = {s, s};
  p.origin = pixels * 0.5f;
  return p;
}

UiPlacement PlaceChild(const UiPlacement& parent, const GameObject& child,
                       const HorizontalLayoutGroup* group, float& cursor) {
  const RectTransform* rt = child.GetComponent<RectTransform>();
  // Without a RectTransform the child fills its parent.
  Vec2 anchorMin = rt ? rt->anchorMin : Vec2(0, 0);
  Vec2 anchorMax = rt ? rt->anchorMax : Vec2(1, 1);
  Vec2 sizeDelta = rt ? rt->sizeDelta : Vec2(0, 0);
  Vec2 pivot = rt ? rt->pivot : Vec2(0.5f, 0.5f);
  Vec2 anchored = rt ? rt->anchoredPosition : Vec2(0, 0);

  Rect pr = parent.LocalRect();
  Vec2 lo = pr.min + anchorMin * pr.Size();
  Vec2 hi = pr.min + anchorMax * pr.Size();
  // In a parent 200 wide, anchors 0 and 1 with a sizeDelta of -20 give a width of 180; equal
  // anchors make sizeDelta the whole size.
  Vec2 size = hi - lo + sizeDelta;
  Vec2 position;
  if (group) {
    // `position` is where the pivot goes, so the pivot's share of the width is added to the left
    // edge. With children 50 wide and spacing 10, the second starts at cursor 60.
    position.x = pr.min.x + group->paddingLeft + cursor + pivot.x * size.x;
    // Shifts the pivot so the rect is centred: pivot 0 and height 40 put it 20 below the middle.
    position.y = pr.Center().y + (pivot.y - 0.5f) * size.y;
    cursor += size.x + group->spacing;
  } else {
    position = lo + (hi - lo) * pivot + anchored;
  }
  const Transform& t = child.GetTransform();
  position += Vec2(t.LocalPosition());

  UiPlacement p;
  p.size = size;
  p.pivot = pivot;
  p.scale = parent.scale * Vec2(t.LocalScale());
  // The offset is in the parent's units, so it uses the parent's scale; the child's own scale
  // affects just its rect and what lies below it.
  p.origin = parent.origin + position * parent.scale;
  return p;
}

std::optional<UiPlacement> PlacementOf(const GameObject& object, const Screen& screen) {
  const Canvas* root = Canvas::RootOf(object);
  if (!root) return std::nullopt;
  std::vector<const GameObject*> chain;
  // The canvas object itself stays out of the chain, so asking for it returns the canvas
  // placement. A nested canvas is placed like a plain child.
  for (const GameObject* o = &object; o != &root->GetGameObject();
       o = &o->GetTransform().Parent()->GetGameObject())
    chain.push_back(o);
  std::reverse(chain.begin(), chain.end());
  return PlaceChain(PlaceCanvas(root->GetGameObject(), screen), chain);
}

std::optional<UiPlacement> PlacementOf(const GameObject& object) {
  Run* run = object.GetWorld().RunIfAny();
  return PlacementOf(object, run ? run->Get<Screen>() : Screen{});
}

}  // namespace ui

// Gives canvas units around the pivot, not screen pixels.
Rect RectTransform::GetRect() const {
  if (auto p = ui::PlacementOf(GetGameObject())) return p->LocalRect();
  // Off any canvas (a template not placed yet): lay the chain out on a reference canvas.
  std::vector<const GameObject*> chain;
  for (const Transform* t = &GetTransform(); t; t = t->Parent())
    chain.push_back(&t->GetGameObject());
  std::reverse(chain.begin(), chain.end());
  UiPlacement reference;
  reference.size = {1280, 720};  // the default canvas reference size
  reference.origin = reference.size * 0.5f;
  return ui::PlaceChain(reference, chain).LocalRect();
}

// Off a canvas this gives nothing, unlike GetRect, as there is no screen position to report.
std::optional<Rect> RectTransform::ScreenRect() const {
  auto p = ui::PlacementOf(GetGameObject());
  if (!p) return std::nullopt;
  return p->ScreenRect();
}

}  // namespace gw
