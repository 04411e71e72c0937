#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"

namespace gw {

void Canvas::OnEnable() { GetRun().Get<EventSystem>().AddCanvas(*this); }
void Canvas::OnDisable() { GetRun().Get<EventSystem>().RemoveCanvas(*this); }

float Canvas::ScaleFactor(const Screen& screen) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.width <= 0 ||
      screen.height <= 0)
    return 1;
  // Blending in log space keeps the scale symmetric: a screen twice as wide and half as
  // high as the reference scales by 1 at a half-and-half match.
  float logWidth = std::log2(static_cast<float>(screen.width) / referenceResolution.x);
  float logHeight = std::log2(static_cast<float>(screen.height) / referenceResolution.y);
  return std::exp2(Lerp(logWidth, logHeight, Clamp01(matchWidthOrHeight)));
}

Canvas* Canvas::RootOf(const GameObject& object) {
  Canvas* root = nullptr;
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
    if (Canvas* c = t->GetGameObject().GetComponent<Canvas>()) root = c;
  return root;
}

}  // namespace gw
