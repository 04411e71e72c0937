#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Run.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"

namespace gw {

Color Graphic::EffectiveColor() const {
  Color c = color;
  c.a *= shownAlpha_ * CanvasGroupState::Of(GetGameObject()).alpha;
  return c;
}

void Image::SetNativeSize() {
  const Sprite* s = GetRun().Get<Sprites>().Find(sprite);
  if (!s) return;
  if (RectTransform* rt = GetComponent<RectTransform>()) {
    // The rect itself takes the picture's size, so a stretch collapses to its anchor point.
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = s->size;
  } else {
    Log::Warning("Image {}: SetNativeSize needs a RectTransform", Name());
  }
}

}  // namespace gw
