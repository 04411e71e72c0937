/*
 * Keeps named parameters and turns their changes into delayed transitions. A changed bool queues
 * its matching transitions at once through Queue, while a set trigger waits in its slot until
 * Advance queues the transitions on it. Advance then counts down the pending entries and hands
 * those that are due to Fire. Slots are created by the setters; the getters fall back to the
 * declared defaults without storing anything.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Run.h"

namespace gw {

// Parameters get their slot, with the declared default, the first time they are used.
Animator::Slot* Animator::Find(std::string_view name, AnimatorParameterType type) {
  // Slots match by name alone, so an existing slot keeps its type whatever the caller asks for.
  // The returned pointer holds only until another slot is added.
  for (Slot& s : slots_)
    if (s.name == name) return &s;
  if (const AnimatorParameter* p = Declared(name)) {
    slots_.push_back({p->name, p->type, p->defaultBool, p->defaultFloat, p->defaultInt});
  } else {
    Log::Warning("Parameter '{}' does not exist.", name);
    // Storing an undeclared name too means the setters warn about it once, not on every call.
    slots_.push_back({std::string(name), type});
  }
  return &slots_.back();
}

Animator::Slot Animator::Read(std::string_view name) const {
  for (const Slot& s : slots_)
    if (s.name == name) return s;
  if (const AnimatorParameter* p = Declared(name))
    return {p->name, p->type, p->defaultBool, p->defaultFloat, p->defaultInt};
  return {std::string(name), AnimatorParameterType::Bool};
}

const AnimatorParameter* Animator::Declared(std::string_view name) const {
  for (const AnimatorParameter& p : parameters)
    if (p.name == name) return &p;
  return nullptr;
}

void Animator::SetBool(std::string_view name, bool value) {
  Slot* s = Find(name, AnimatorParameterType::Bool);
  // Only a change queues transitions: setting a bool that defaults to false to false does nothing.
  if (s->b == value) return;
  s->b = value;
  Queue(name, value);
}

bool Animator::GetBool(std::string_view name) const { return Read(name).b; }

void Animator::SetTrigger(std::string_view name) {
  Find(name, AnimatorParameterType::Trigger)->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  Find(name, AnimatorParameterType::Trigger)->b = false;
}
void Animator::SetFloat(std::string_view name, float value) {
  Find(name, AnimatorParameterType::Float)->f = value;
}
float Animator::GetFloat(std::string_view name) const { return Read(name).f; }
void Animator::SetInteger(std::string_view name, int value) {
  Find(name, AnimatorParameterType::Int)->i = value;
}
int Animator::GetInteger(std::string_view name) const { return Read(name).i; }

void Animator::Queue(std::string_view parameter, bool value) {
  for (size_t i = 0; i < transitions.size(); ++i) {
    const AnimatorTransition& t = transitions[i];
    if (t.parameter == parameter && t.value == value) pending_.push_back({i, t.delay});
  }
}

void Animator::Advance(float seconds) {
  // Triggers are queued before the countdown, so this frame's seconds already count against their
  // delay: 0.5 with a step of 0.2 leaves 0.3. A trigger that no transition follows stays set.
  for (Slot& s : slots_) {
    if (s.type != AnimatorParameterType::Trigger || !s.b) continue;
    bool used = false;
    for (size_t i = 0; i < transitions.size(); ++i)
      if (transitions[i].parameter == s.name) {
        pending_.push_back({i, transitions[i].delay});
        used = true;
      }
    if (used) s.b = false;  // consumed
  }
  // Due transitions are copied and taken off pending_ before any fires, because firing may set
  // parameters and so grow pending_, or change transitions. Entries queued that way wait for the
  // next Advance.
  std::vector<AnimatorTransition> due;
  std::erase_if(pending_, [&](Pending& p) {
    p.remaining -= seconds;
    if (p.remaining > 0) return false;
    // An index can be out of range if transitions shrank during the delay; the entry is then
    // dropped.
    if (p.transition < transitions.size()) due.push_back(transitions[p.transition]);
    return true;
  });
  Ref<Animator> self(this);
  for (const AnimatorTransition& t : due) {
    if (!self || !IsActiveAndEnabled()) return;
    Fire(t);
  }
}

// Runs the clip, the operation and the bindings in that order, checking in between that the
// animator still exists. t refers to a copy held by Advance, so it outlives changes to
// transitions.
void Animator::Fire(const AnimatorTransition& t) {
  Ref<Animator> self(this);
  if (!t.clip.empty())
    if (Animation* animation = GetComponent<Animation>()) animation->Play(t.clip);
  if (!self) return;
  if (!t.function.empty()) GetGameObject().SendMessage(t.function);
  if (!self) return;
  t.events.Invoke();
}

void Animator::OnEnable() { GetRun().Get<AnimationSystem>().Add(*this); }

void Animator::OnDisable() {
  if (AnimationSystem* system = GetRun().Find<AnimationSystem>()) system->Remove(*this);
}

}  // namespace gw
