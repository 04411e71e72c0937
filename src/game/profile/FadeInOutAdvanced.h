#pragma once
// A panel that fades in and out `Count` times: in after `StartDelay`, out after
// `VisibleDuration`, in again after `FadeDuration`; optionally removed after the last fade.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gw {

class CanvasGroup;
class HDK_UIFade;

class FadeInOutAdvanced : public Behaviour {
 public:
  float StartDelay = 1;
  float VisibleDuration = 2;
  float FadeDuration = 1;
  bool SelfDestructAfter = false;
  int Count = 1;

  void Start() override;
  void FadeInOut();
  void FadeOutIn();
  int Shown() const { return currentCount_; }

 private:
  int currentCount_ = 0;
  Ref<CanvasGroup> Canvas_Group_;
  Ref<HDK_UIFade> Fade_;
};

}  // namespace gw
