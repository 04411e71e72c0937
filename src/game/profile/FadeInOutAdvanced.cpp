/*
 * FadeInOut and FadeOutIn schedule each other by name through Invoke, so no Update is needed;
 * currentCount_ counts the fade-outs begun and ends the chain.
 */
#include "game/profile/FadeInOutAdvanced.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "game/app/ASyncSceneLoader.h"

namespace gw {

void FadeInOutAdvanced::Start() {
  Canvas_Group_ = Ref<CanvasGroup>(GetComponent<CanvasGroup>());
  Fade_ = Ref<HDK_UIFade>(GetComponent<HDK_UIFade>());
  Invoke("FadeInOut", StartDelay);
}

void FadeInOutAdvanced::FadeInOut() {
  if (HDK_UIFade* f = Fade_.Get()) f->FadeIn();
  Invoke("FadeOutIn", VisibleDuration);
}

void FadeInOutAdvanced::FadeOutIn() {
  if (HDK_UIFade* f = Fade_.Get()) f->FadeOut();
  ++currentCount_;
  // With Count 2, the first fade-out gives 1 < 2 and schedules another fade-in; the second gives 2
  // and stops. The test follows the fade, so a Count of 0 still shows the panel once.
  if (currentCount_ < Count)
    Invoke("FadeInOut", FadeDuration);
  else if (SelfDestructAfter)
    GetWorld().Destroy(GetGameObject(), FadeDuration);
}

}  // namespace gw
