/*
 * Keeps a progress bar over a world point for as long as jobs ask for it. Show only records the
 * request, the last one in a frame winning; LateUpdate consumes it, lets Place position the bar,
 * then sets the fill and text. The run's LiveList, kept current by OnEnable and OnDisable, is how
 * Of finds the cue.
 */
#include "game/app/ProgressCue.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/LiveList.h"
#include "engine/core/Run.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace gw {

ProgressCue* ProgressCue::Of(Run& run) {
  const auto* cues = run.Find<LiveList<ProgressCue>>();
  if (!cues) return nullptr;
  ProgressCue* first = nullptr;
  // Picks by tree order, so the result does not depend on the order in which cues were enabled.
  for (ProgressCue* cue : cues->All())
    if (!first || cue->GetWorld().InTreeOrder(*cue, *first)) first = cue;
  return first;
}

void ProgressCue::OnEnable() { GetRun().Get<LiveList<ProgressCue>>().Add(*this, listIndex_); }

void ProgressCue::OnDisable() {
  if (auto* cues = GetRun().Find<LiveList<ProgressCue>>()) cues->Remove(*this, listIndex_);
  // A disabled cue gets no LateUpdate, so the bar must be hidden here.
  SetBarShown(false);
  requested_ = false;
}

void ProgressCue::Show(Vec3 world, float done, std::string_view line) {
  requested_ = true;
  point_ = world;
  done_ = std::clamp(done, 0.0f, 1.0f);
  line_ = line;
}

bool ProgressCue::Shown() const { return bar && bar->ActiveSelf(); }

void ProgressCue::LateUpdate() {
  const bool show = requested_ && Place();
  // Cleared every frame, even when Place fails, so a job that stops calling Show loses its bar.
  requested_ = false;
  SetBarShown(show);
  if (!show) return;
  if (Image* image = fill.Get()) image->fillAmount = done_;
  if (Text* text = label.Get()) text->text = line_;
}

void ProgressCue::SetBarShown(bool shown) {
  if (GameObject* widget = bar.Get(); widget && widget->ActiveSelf() != shown)
    widget->SetActive(shown);
}

bool ProgressCue::Place() {
  GameObject* widget = bar.Get();
  RectTransform* rect = widget ? widget->GetComponent<RectTransform>() : nullptr;
  const Transform* parent = widget ? widget->GetTransform().Parent() : nullptr;
  const Camera* camera = Camera::Main(GetWorld());
  if (!rect || !parent || !camera) return false;
  const Screen& screen = GetRun().Get<Screen>();
  const std::optional<Vec2> seen = camera->WorldToScreenPoint(point_, screen);
  const std::optional<UiPlacement> around = ui::PlacementOf(parent->GetGameObject(), screen);
  if (!seen || !around || around->scale.x <= 0 || around->scale.y <= 0) return false;

  // The bar hangs on one anchor point, so its size is its sizeDelta.
  rect->anchorMax = rect->anchorMin;
  const Vec2 scale = around->scale;
  const Vec2 half = rect->sizeDelta * 0.5f * scale;
  // In pixels: with margin 8, scale 2 and a 100-unit width, half is 100 and edge 116, so a
  // 1920-pixel screen allows centres from 116 to 1804. Below 232 pixels those bounds would cross,
  // which std::clamp does not allow, so the bar is centred instead.
  const Vec2 edge = Vec2(margin) * scale + half;
  const Vec2 pixels{static_cast<float>(screen.width), static_cast<float>(screen.height)};
  Vec2 centre = *seen + offset * scale;
  for (int axis = 0; axis < 2; ++axis)
    centre[axis] = pixels[axis] < 2 * edge[axis]
                       ? pixels[axis] * 0.5f
                       : std::clamp(centre[axis], edge[axis], pixels[axis] - edge[axis]);

  const Rect parentRect = around->LocalRect();
  const Vec2 anchor = parentRect.min + rect->anchorMin * parentRect.Size();
  const Vec2 pivotToCentre = (Vec2(0.5f) - rect->pivot) * rect->sizeDelta;
  // Converts the pixel centre back to parent units, then takes off what is added on top of
  // anchoredPosition. With pivot x 0 and width 100, the pivot lands 50 units left of the centre.
  rect->anchoredPosition = (centre - around->origin) / scale - anchor - pivotToCentre -
                           Vec2(widget->GetTransform().LocalPosition());
  return true;
}

}  // namespace gw
