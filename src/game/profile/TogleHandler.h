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

// Writes `Prefix` + the slider's value (to a tenth) + `Postfix` into the text on its object
// when it becomes active, and again whenever the value changes while it is shown, so the
// label follows a drag (and a reset that sets the slider without its bindings).
class SliderValueText : public Behaviour {
 public:
  std::string Prefix;
  std::string Postfix;
  Ref<Slider> SliderValue;

  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Refresh();

  Ref<Text> T_;
  float shown_ = 0;
};

}  // namespace gw
