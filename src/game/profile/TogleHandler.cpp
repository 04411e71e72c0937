/*
 * Polls a toggle and a slider each frame and copies their state into the scene, so neither needs a
 * change event.
 */
#include "game/profile/TogleHandler.h"

#include <cmath>

#include "engine/reflect/Registry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace gw {

void TogleHandler::Start() { Tog = Ref<Toggle>(GetComponent<Toggle>()); }

void TogleHandler::Update() {
  Toggle* t = Tog.Get();
  if (!t) return;
  GameObject* on = OnOn.Get();
  GameObject* off = OnOff.Get();
  // SetActive is called only on a mismatch, not every frame.
  if (on && on->ActiveSelf() != t->isOn) on->SetActive(t->isOn);
  if (off && off->ActiveSelf() == t->isOn) off->SetActive(!t->isOn);
}

void SliderValueText::OnEnable() { Refresh(); }

void SliderValueText::LateUpdate() {
  if (const Slider* s = SliderValue.Get(); s && s->value != shown_) Refresh();
}

void SliderValueText::Refresh() {
  if (!T_) T_ = Ref<Text>(GetComponent<Text>());
  Text* t = T_.Get();
  const Slider* s = SliderValue.Get();
  if (!t || !s) return;
  // Keeps the unrounded value for LateUpdate's comparison; a rounded 2.3 would differ from 2.34
  // every frame.
  shown_ = s->value;
  // A dragged value has more digits than a label can show; + 0.0f turns -0 into 0.
  const float tenths = std::round(s->value * 10.0f) / 10.0f + 0.0f;
  t->text = Prefix + detail::FormatFloat(tenths) + Postfix;
}

}  // namespace gw
