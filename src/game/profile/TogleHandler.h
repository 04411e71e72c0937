#pragma once
// Small helpers of the settings panel: a switch-state indicator and a slider value label.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace gw {

class Slider;
class Text;
class Toggle;

// Shows `OnOn` exactly while the switch on its object is on and `OnOff` while it is off.
class TogleHandler : public Behaviour {
 public:
  Ref<GameObject> OnOn;
  Ref<GameObject> OnOff;
  Ref<Toggle> Tog;

  void Start() override;
  void Update() override;
};

// Writes `Prefix` + the slider's value + `Postfix` into the text on its object each time it
// becomes active; it is not refreshed while active.
class SliderValueText : public Behaviour {
 public:
  std::string Prefix;
  std::string Postfix;
  Ref<Slider> SliderValue;

  void OnEnable() override;

 private:
  Ref<Text> T_;
};

}  // namespace gw
