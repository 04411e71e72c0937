#pragma once
// The cross-promotion icon: downloads the icons of the advertisement settings one after the
// other, shows each for DelayPerAd seconds and opens the shown icon's store page when pressed.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace gw {

class Image;

class IconAdHandler : public Behaviour {
 public:
  // Seconds each icon stays; the settings' DelayPerAd replaces it when they give one.
  float DelayPerAd = 5;
  Ref<gw::Image> IconImage;

  void Start() override;
  // Bound to the icon: opens the store page of the icon shown.
  void IconAdDidPressed();

  // Index of the icon shown, or -1 before the first one arrived.
  int ShownIcon() const { return shown_; }

 private:
  Sequence RotateIcons();

  int shown_ = -1;
  std::string shownStorePage_;
};

}  // namespace gw
