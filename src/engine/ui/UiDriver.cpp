#include "engine/ui/UiDriver.h"

#include <fmt/format.h>

#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"

namespace gw {

namespace {

std::string PathOf(const GameObject& o) { return detail::DumpObjectPath(&o); }

// The part of `rect` on the screen; empty (min == max) when none is.
Rect OnScreen(const Rect& rect, const Screen& screen) {
  Rect r{glm::max(rect.min, Vec2(0, 0)),
         glm::min(rect.max,
                  Vec2(static_cast<float>(screen.width), static_cast<float>(screen.height)))};
  // A rect that merely touches the screen's edge counts as outside too.
  if (r.max.x <= r.min.x || r.max.y <= r.min.y) return {};
  return r;
}

}  // namespace

std::string UiDriver::WhyUnreachable(const Selectable& control) const {
  const GameObject& o = control.GetGameObject();
  const std::string kind = control.Class().Name();
  if (!o.ActiveInHierarchy()) {
    const GameObject* hidden = &o;
    // The walk goes on to the top and overwrites `hidden`, so the highest inactive ancestor is
    // named: activating anything below it would not show the control.
    for (const Transform* t = &o.GetTransform(); t; t = t->Parent())
      if (!t->GetGameObject().ActiveSelf()) hidden = &t->GetGameObject();
    return hidden == &o ? "it is hidden"
                        : fmt::format("it is hidden ({} is inactive)", PathOf(*hidden));
  }
  if (!control.Enabled()) return fmt::format("its {} is disabled", kind);
  if (!Canvas::RootOf(o)) return "it is not on a canvas";
  for (const Transform* t = &o.GetTransform(); t; t = t->Parent())
    if (const Canvas* c = t->GetGameObject().GetComponent<Canvas>(); c && !c->Enabled())
      return fmt::format("it is hidden (the Canvas on {} is disabled)", PathOf(c->GetGameObject()));
  if (!control.interactable) return fmt::format("its {} is not interactable", kind);
  CanvasGroupState groups = CanvasGroupState::Of(o);
  if (!groups.interactable)
    return fmt::format("it is not interactable (CanvasGroup on {})",
                       PathOf(groups.locking->GetGameObject()));

  const Screen& screen = run_.Get<Screen>();
  auto placement = ui::PlacementOf(o, screen);
  Rect rect = placement ? placement->ScreenRect() : Rect{};
  if (rect.Width() <= 0 || rect.Height() <= 0) return "it has no size on screen";
  // On a 1280-wide screen a control from x 1200 to 1400 is tapped at 1240, the middle of its
  // visible part; its true centre, 1300, would miss the screen.
  Rect visible = OnScreen(rect, screen);
  if (visible.Width() <= 0) return "it is off screen";

  // A tap lands in the middle of what the screen shows of the control.
  std::vector<UiElement> hits = run_.Get<EventSystem>().RaycastAll(visible.Center());
  if (hits.empty()) return "it does not take touches (blocksRaycasts is off)";
  // A label or icon inside the control may be the topmost hit. HandlerOf climbs from it to the
  // control, so only a widget that belongs to something else counts as cover.
  if (EventSystem::HandlerOf(hits.front()) != &control)
    return fmt::format("it is covered by {}", PathOf(*hits.front().object));
  return {};
}

template <class T>
T* UiDriver::Reachable(GameObject& target, const char* kind, std::string& error) const {
  T* control = target.GetComponent<T>();
  if (!control) {
    error = fmt::format("\"{}\" has no {}", target.Name(), kind);
    return nullptr;
  }
  if (std::string why = WhyUnreachable(*control); !why.empty()) {
    error = fmt::format("\"{}\" cannot be used: {}", target.Name(), why);
    return nullptr;
  }
  // Selecting comes before the action, as with a real press, and ends editing in an input field
  // that loses the selection.
  control->Select();
  return control;
}

bool UiDriver::Click(GameObject& target, std::string& error) {
  if (target.GetComponent<Button>()) {
    Button* button = Reachable<Button>(target, "Button", error);
    if (button) button->Press();
    return button != nullptr;
  }
  if (target.GetComponent<Toggle>()) {
    Toggle* toggle = Reachable<Toggle>(target, "Toggle", error);
    if (toggle) toggle->OnPointerClick();
    return toggle != nullptr;
  }
  if (target.GetComponent<Dropdown>()) {
    Dropdown* dropdown = Reachable<Dropdown>(target, "Dropdown", error);
    if (dropdown) dropdown->OnPointerClick();
    return dropdown != nullptr;
  }
  if (target.GetComponent<InputField>()) {
    InputField* field = Reachable<InputField>(target, "InputField", error);
    if (field) field->OnPointerClick();
    return field != nullptr;
  }
  error = fmt::format("\"{}\" has no Button, Toggle, Dropdown or InputField", target.Name());
  return false;
}

bool UiDriver::Type(GameObject& target, std::string_view text, std::string& error) {
  InputField* field = Reachable<InputField>(target, "InputField", error);
  if (!field) return false;
  // Setting the text between these two calls gives the bindings a whole edit: onValueChanged if
  // the text differs, then onEndEdit even if it does not. The new text replaces the old one and is
  // cut to the field's limit.
  field->ActivateInputField();
  field->SetText(std::string(text));
  field->DeactivateInputField();
  return true;
}

bool UiDriver::SetSlider(GameObject& target, float value, std::string& error) {
  Slider* slider = Reachable<Slider>(target, "Slider", error);
  if (!slider) return false;
  // A value outside the slider's range is fitted to it and still counts as success.
  slider->SetValue(value);
  return true;
}

bool UiDriver::Pick(GameObject& target, int index, std::string& error) {
  Dropdown* dropdown = Reachable<Dropdown>(target, "Dropdown", error);
  if (!dropdown) return false;
  // Checked here because Choose would clamp: with 3 entries, index 5 would quietly pick the last
  // one. The control has already been selected by this point.
  if (index < 0 || index >= static_cast<int>(dropdown->options.size())) {
    error = fmt::format("\"{}\" has no entry {} ({} entries)", target.Name(), index,
                        dropdown->options.size());
    return false;
  }
  dropdown->Choose(index);
  return true;
}

}  // namespace gw
