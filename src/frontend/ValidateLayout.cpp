#include "frontend/ValidateLayout.h"

#include <fmt/format.h>

#include <cmath>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace gw {

namespace {

// Rounding of the layout may put an edge a fraction of a pixel out.
constexpr float kTolerance = 0.5f;

struct Aspect {
  const char* name;
  float ratio;  // width / height; 0: the canvas's reference size
};
constexpr Aspect kAspects[] = {
    {"the reference size", 0}, {"4:3", 4.0f / 3.0f}, {"21:9", 21.0f / 9.0f}};

template <class T>
bool HasLive(const GameObject& o) {
  for (T* c : o.GetComponents<T>())
    if (c->Enabled()) return true;
  return false;
}

struct Finding {
  const GameObject* widget;
  std::vector<std::string> misses;  // one per screen it leaves
};

class LayoutCheck {
 public:
  void Canvas(const GameObject& canvasObject, const gw::Canvas& canvas) {
    Vec2 reference = canvas.referenceResolution;
    if (reference.x <= 0 || reference.y <= 0) return;
    for (const Aspect& aspect : kAspects) {
      Screen screen;
      screen.height = static_cast<int>(std::lround(reference.y));
      screen.width = static_cast<int>(
          std::lround(aspect.ratio > 0 ? reference.y * aspect.ratio : reference.x));
      screenName_ = fmt::format("{} x {} ({})", screen.width, screen.height, aspect.name);
      screen_ = screen;
      Walk(canvasObject, ui::PlaceCanvas(canvasObject, screen));
    }
  }

  std::vector<Finding> findings;

 private:
  // `reported`: a widget above this one already left the screen (its parts are not repeated).
  void Walk(const GameObject& o, const UiPlacement& placement, bool reported = false) {
    if (!reported && (HasLive<Graphic>(o) || HasLive<Selectable>(o)))
      reported = Check(o, placement.ScreenRect());
    const HorizontalLayoutGroup* row = o.GetComponent<HorizontalLayoutGroup>();
    if (row && !row->Enabled()) row = nullptr;
    float cursor = 0;
    for (const Transform* c : o.GetTransform().Children()) {
      const GameObject& child = c->GetGameObject();
      // A hidden child is checked where it would sit when shown; it takes no room in a row.
      float own = cursor;
      UiPlacement placed = ui::PlaceChild(placement, child, row, child.ActiveSelf() ? cursor : own);
      Walk(child, placed, reported);
    }
  }

  // True when the widget leaves the screen.
  bool Check(const GameObject& o, const Rect& r) {
    float w = static_cast<float>(screen_.width), h = static_cast<float>(screen_.height);
    std::vector<std::string> edges;
    auto past = [&](float by, const char* edge) {
      if (by > kTolerance) edges.push_back(fmt::format("{} by {} px", edge, std::lround(by)));
    };
    past(-r.min.x, "past the left edge");
    past(r.max.x - w, "past the right edge");
    past(-r.min.y, "below the bottom edge");
    past(r.max.y - h, "above the top edge");
    if (edges.empty()) return false;
    std::string miss = fmt::format("at {}: ", screenName_);
    for (size_t i = 0; i < edges.size(); ++i) miss += (i ? ", " : "") + edges[i];
    auto [it, added] = index_.emplace(&o, findings.size());
    if (added) findings.push_back({&o, {}});
    findings[it->second].misses.push_back(std::move(miss));
    return true;
  }

  Screen screen_;
  std::string screenName_;
  std::unordered_map<const GameObject*, size_t> index_;
};

// The mark of `o` in `file`, or of its nearest ancestor written there.
Mark MarkIn(const BuiltScene& built, const GameObject& o, const std::string& file) {
  for (const Transform* t = &o.GetTransform(); t; t = t->Parent()) {
    auto it = built.sources.find(&t->GetGameObject());
    if (it != built.sources.end() && it->second.Doc() && it->second.Doc()->File() == file)
      return it->second.GetMark();
  }
  return {};
}

}  // namespace

std::vector<SceneError> CheckLayout(const BuiltScene& built, const std::string& file) {
  LayoutCheck check;
  for (const GameObject* root : built.roots) {
    // Root canvases: the topmost object with a Canvas on each branch.
    std::vector<const GameObject*> todo{root};
    while (!todo.empty()) {
      const GameObject* o = todo.back();
      todo.pop_back();
      if (const Canvas* canvas = o->GetComponent<Canvas>()) {
        check.Canvas(*o, *canvas);
        continue;
      }
      for (const Transform* c : o->GetTransform().Children()) todo.push_back(&c->GetGameObject());
    }
  }
  std::vector<SceneError> errors;
  for (const Finding& f : check.findings) {
    std::string message =
        fmt::format("widget {} leaves the screen", detail::Quote(detail::DumpObjectPath(f.widget)));
    for (size_t i = 0; i < f.misses.size(); ++i) message += (i ? "; " : " ") + f.misses[i];
    errors.push_back({file, MarkIn(built, *f.widget, file), std::move(message)});
  }
  return errors;
}

}  // namespace gw
