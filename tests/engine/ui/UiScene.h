#pragma once
// A small screen for widget tests: a fresh run with one 1280 x 720 canvas (one canvas unit
// per pixel, canvas origin at the screen centre) and a probe whose operations bindings
// call.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Run.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiDriver.h"

namespace gw::test {

// Notes every call a binding makes, as "Operation(argument)".
class UiProbe : public Behaviour {
 public:
  std::vector<std::string> calls;
  void Hit() { calls.push_back("Hit()"); }
  void Add(int n) { calls.push_back("Add(" + std::to_string(n) + ")"); }
  void Say(std::string s) { calls.push_back("Say(" + s + ")"); }
  void Flag(bool b) { calls.push_back(std::string("Flag(") + (b ? "true" : "false") + ")"); }
  void Amount(float f) { calls.push_back("Amount(" + detail::FormatFloat(f) + ")"); }
};

inline void RegisterUiProbe() {
  static const bool once = [] {
    Registry::Global()
        .Class<UiProbe>("UiProbe")
        .Method("Hit", &UiProbe::Hit)
        .Method("Add", &UiProbe::Add)
        .Method("Say", &UiProbe::Say)
        .Method("Flag", &UiProbe::Flag)
        .Method("Amount", &UiProbe::Amount);
    return true;
  }();
  (void)once;
}

struct UiScene {
  gw::Run run;
  GameObject& canvas;
  UiProbe& probe;
  UiDriver ui{run};

  UiScene()
      : canvas(run.GetWorld().CreateGameObject("Canvas")),
        probe(
            (RegisterUiProbe(), run.GetWorld().CreateGameObject("Probe").AddComponent<UiProbe>())) {
    canvas.AddComponent<Canvas>();
  }

  // An object with a rect of `size` centred at `at` (canvas units) under `parent`.
  GameObject& Widget(const std::string& name, Vec2 at, Vec2 size = {200, 80},
                     GameObject* parent = nullptr) {
    GameObject& o =
        run.GetWorld().CreateGameObject(name, &(parent ? *parent : canvas).GetTransform());
    auto& rt = o.AddComponent<RectTransform>();
    rt.anchoredPosition = at;
    rt.sizeDelta = size;
    return o;
  }
  Button& AddButton(const std::string& name, Vec2 at = {0, 0}, GameObject* parent = nullptr) {
    GameObject& o = Widget(name, at, {200, 80}, parent);
    o.AddComponent<Image>();
    return o.AddComponent<Button>();
  }
  // A binding to one of the probe's operations, with an argument of its own or none.
  Binding Call(const std::string& method, Value arg = {}) {
    return {probe.GetGameObject().Self(), "", method, arg};
  }

  // The screen pixel of a canvas point.
  static Vec2 ToScreen(Vec2 canvasPoint) { return canvasPoint + Vec2(640, 360); }
};

}  // namespace gw::test
