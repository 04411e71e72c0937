/*
 * Advances the registered animations, then the animators, by the frame's deltaTime. Add and Remove
 * keep the lists, and the references in them let destroyed components be noticed and dropped.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"

namespace gw {

namespace {

template <class T>
void AdvanceAll(std::vector<Ref<T>>& list, float dt) {
  // A snapshot: events may enable, disable or destroy animations as they fire.
  const std::vector<Ref<T>> snapshot = list;
  // Checked just before each call, because an earlier one may have disabled or destroyed this
  // component.
  for (const Ref<T>& r : snapshot)
    if (T* t = r.Get(); t && t->IsActiveAndEnabled()) t->Advance(dt);
  std::erase_if(list, [](const Ref<T>& r) { return !r; });
}

template <class T>
void AddTo(std::vector<Ref<T>>& list, T& item) {
  // A second entry would advance the component twice per frame.
  for (const Ref<T>& r : list)
    if (r.Get() == &item) return;
  list.emplace_back(&item);
}

}  // namespace

void AnimationSystem::Animate(Run& run) {
  const float dt = run.GetTime().deltaTime;
  AdvanceAll(animations_, dt);
  AdvanceAll(animators_, dt);
}

void AnimationSystem::Add(Animation& animation) { AddTo(animations_, animation); }
void AnimationSystem::Remove(Animation& animation) {
  std::erase_if(animations_, [&](const Ref<Animation>& r) { return !r || r.Get() == &animation; });
}
void AnimationSystem::Add(Animator& animator) { AddTo(animators_, animator); }
void AnimationSystem::Remove(Animator& animator) {
  std::erase_if(animators_, [&](const Ref<Animator>& r) { return !r || r.Get() == &animator; });
}

}  // namespace gw
