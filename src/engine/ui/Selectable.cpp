#include "engine/ui/Selectable.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace gw {

// ---- Selectable --------------------------------------------------------------------------

bool Selectable::IsInteractable() const {
  return interactable && Enabled() && CanvasGroupState::Of(GetGameObject()).interactable;
}

Color Selectable::CurrentColor() const {
  const EventSystem& events = GetRun().Get<EventSystem>();
  Color c = !IsInteractable()          ? colors.disabledColor
            : events.Pressed() == this ? colors.pressedColor
            : events.Hovered() == this ? colors.highlightedColor
                                       : colors.normalColor;
  float m = colors.colorMultiplier;
  return {Clamp01(c.r * m), Clamp01(c.g * m), Clamp01(c.b * m), Clamp01(c.a * m)};
}

void Selectable::Select() { GetRun().Get<EventSystem>().SetSelectedGameObject(&GetGameObject()); }

// ---- Button ------------------------------------------------------------------------------

void Button::Press() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

// ---- Toggle ------------------------------------------------------------------------------

void Toggle::OnEnable() { SetIsOnWithoutNotify(isOn); }

void Toggle::SetIsOn(bool on) {
  if (on == isOn) return;
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(Value(isOn));
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn = on;
  if (Graphic* g = graphic.Get()) g->SetShownAlpha(on ? 1.0f : 0.0f);
}

void Toggle::OnPointerClick() {
  if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn);
}

// ---- Slider ------------------------------------------------------------------------------

float Slider::Fit(float v) const {
  // Not a number (a drag from nowhere) leaves the knob where it is; infinities go to an end.
  if (std::isnan(v)) return value;
  float lo = std::min(minValue, maxValue);
  float hi = std::max(minValue, maxValue);
  v = Clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
  v = Fit(v);
  // Compared after fitting, so small drags within one step stay silent: with whole numbers, 3.2
  // and then 3.4 both become 3.
  if (v == value) return;
  value = v;
  onValueChanged.Invoke(Value(value));
}

void Slider::SetValueWithoutNotify(float v) { value = Fit(v); }

float Slider::NormalizedValue() const {
  if (maxValue == minValue) return 0;
  // Reversed ends work as well: min 10, max 0 and value 7.5 give -2.5 / -10 = 0.25.
  return Clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::OnPointerDrag(Vec2 screenPoint, const Rect& rect) {
  if (!IsActiveAndEnabled() || !IsInteractable() || rect.Width() <= 0) return;
  // For a rect from x 100 to 300, a pointer at 250 gives 0.75, which on a 0..10 slider is 7.5, or
  // 8 with whole numbers. Past either edge the value stays at that end.
  float t = Clamp01((screenPoint.x - rect.min.x) / rect.Width());
  SetValue(minValue + t * (maxValue - minValue));
}

// ---- Dropdown ----------------------------------------------------------------------------

void Dropdown::OnEnable() { RefreshShownValue(); }

void Dropdown::SetValue(int index) {
  int before = value;
  SetValueWithoutNotify(index);
  if (value != before) onValueChanged.Invoke(Value(value));
}

void Dropdown::SetValueWithoutNotify(int index) {
  int last = static_cast<int>(options.size()) - 1;
  // An empty list has `last` at -1, and std::clamp must not be given a high bound below its low
  // one, so the index becomes 0.
  value = last < 0 ? 0 : std::clamp(index, 0, last);
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  Text* caption = captionText.Get();
  if (!caption) return;
  caption->text =
      value < static_cast<int>(options.size()) ? options[static_cast<size_t>(value)] : "";
}

void Dropdown::Show() {
  if (!IsActiveAndEnabled() || !IsInteractable() || options.empty()) return;
  expanded_ = true;
  GetRun().Get<EventSystem>().SetExpandedDropdown(this);
}

void Dropdown::Hide() { expanded_ = false; }

void Dropdown::Choose(int index) {
  // Closed before the bindings run, so a listener sees the list shut; it closes even when the same
  // option is picked again.
  Hide();
  SetValue(index);
}

// ---- InputField --------------------------------------------------------------------------

void InputField::SetText(std::string newText) {
  if (characterLimit > 0) {
    // The limit counts letters, not bytes: cut before the first letter past it.
    size_t letters = 0, cut = 0;
    for (; cut < newText.size(); ++cut) {
      // UTF-8 continuation bytes look like 10xxxxxx and start no letter. With a limit of 2, the
      // four bytes of "aéb" are cut at 3, before the "b", which keeps both bytes of "é".
      bool starts = (static_cast<unsigned char>(newText[cut]) & 0xC0) != 0x80;
      if (starts && letters++ == static_cast<size_t>(characterLimit)) break;
    }
    newText.resize(cut);
  }
  if (newText == text) return;
  text = std::move(newText);
  onValueChanged.Invoke(Value(text));
}

void InputField::AppendText(std::string_view typed) {
  if (!focused_ || typed.empty()) return;
  std::string next = text;
  for (char c : typed)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) next += c;
  SetText(std::move(next));
}

void InputField::DeleteLastLetter() {
  if (!focused_ || text.empty()) return;
  std::string next = text;
  // Back over the continuation bytes of the last letter, then the letter's first byte.
  while (!next.empty() && (static_cast<unsigned char>(next.back()) & 0xC0) == 0x80) next.pop_back();
  if (!next.empty()) next.pop_back();
  SetText(std::move(next));
}

void InputField::ActivateInputField() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  focused_ = true;
  Select();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the call, so a binding that disables the field or ends editing again does not
  // trigger a second onEndEdit.
  focused_ = false;
  onEndEdit.Invoke(Value(text));
}

}  // namespace gw
