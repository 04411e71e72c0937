/*
 * The indicator polls its switch every frame, while the label is written only on enabling; both do
 * nothing when their control is missing.
 */
#include "game/profile/TogleHandler.h"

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
  // SetActive is called only on a mismatch, so an unchanged switch costs two comparisons per
  // frame.
  if (on && on->ActiveSelf() != t->isOn) on->SetActive(t->isOn);
  if (off && off->ActiveSelf() == t->isOn) off->SetActive(!t->isOn);
}

void SliderValueText::OnEnable() {
  if (!T_) T_ = Ref<Text>(GetComponent<Text>());
  Text* t = T_.Get();
  Slider* s = SliderValue.Get();
  if (!t || !s) return;
  t->text = Prefix + detail::FormatFloat(s->value) + Postfix;
}

}  // namespace gw
