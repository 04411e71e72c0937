#pragma once
// The run's animation phase (Run::Get<AnimationSystem>()): advances every live Animation and
// Animator once per frame, in scaled time.

#include <vector>

#include "engine/core/Run.h"

namespace gw {

class Animation;
class Animator;

class AnimationSystem final : public System {
 public:
  void Animate(Run& run) override;

  void Add(Animation& animation);
  void Remove(Animation& animation);
  void Add(Animator& animator);
  void Remove(Animator& animator);

 private:
  std::vector<Ref<Animation>> animations_;
  std::vector<Ref<Animator>> animators_;
};

}  // namespace gw
