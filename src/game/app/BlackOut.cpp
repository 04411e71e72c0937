/*
 * Times the overlay in unscaled seconds from each enabling and deactivates it once the default
 * clip's length has passed; without an animation or clip it waits for HideBO.
 */
#include "game/app/BlackOut.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Run.h"

namespace gw {

void BlackOut::OnEnable() { shownAt_ = GetRun().GetTime().unscaledTime; }

void BlackOut::Update() {
  const auto* anim = GetGameObject().GetComponent<Animation>();
  const AnimationClip* blink = anim ? anim->GetClip(anim->clip) : nullptr;
  if (blink && GetRun().GetTime().unscaledTime - shownAt_ >= blink->length) HideBO();
}

void BlackOut::HideBO() { GetGameObject().SetActive(false); }

}  // namespace gw
