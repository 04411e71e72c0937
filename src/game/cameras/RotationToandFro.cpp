/*
 * Runs an endless back-and-forth rotation tween for as long as the component lives.
 */
#include "game/cameras/RotationToandFro.h"

namespace gw {

void RotationToandFro::Start() {
  tween_ = Tween::LocalRotate(GetTransform(), Rotation, AnimationTime);
  tween_.SetEase(Ease::InOutCubic).SetLoops(-1, LoopType::PingPong);
}

// With -1 loops the tween never finishes by itself.
void RotationToandFro::OnDestroy() { tween_.Kill(); }

}  // namespace gw
