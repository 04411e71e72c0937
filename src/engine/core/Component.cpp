/*
 * Gives a component its way to its object, world and run, and passes timed work on to the world.
 * The calls rely on gameObject_ and class_, which GameObject::Attach fills in, so they must wait
 * until the component is attached and cannot be used in its constructor. Named calls are resolved
 * to a MethodInfo first and then queued in the scheduler; sequences go to the world's own store.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/Registry.h"

namespace gw {

Component::~Component() = default;

Transform& Component::GetTransform() const { return gameObject_->GetTransform(); }
World& Component::GetWorld() const { return gameObject_->GetWorld(); }
Run& Component::GetRun() const { return GetWorld().GetRun(); }
const std::string& Component::Name() const { return gameObject_->Name(); }
const std::string& Component::Tag() const { return gameObject_->Tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is already changed when the world is told, and setting the same value again tells it
  // nothing.
  gameObject_->GetWorld().OnEnabledChanged(*this);
}

void Component::Invoke(std::string_view method, float delay) {
  const MethodInfo* m = class_->FindMethod(method);
  if (!m) {
    Log::Error("Trying to Invoke method: {}.{} couldn't be called.", class_->Name(), method);
    return;
  }
  World& w = GetWorld();
  // The due time is absolute on the scaled clock: a delay of 2 at time 10 gives 12. The -1 in the
  // period's place stands for a call that does not repeat.
  w.GetScheduler().Add(*this, *m, w.GetTime().time + delay, -1);
}

void Component::InvokeRepeating(std::string_view method, float delay, float period) {
  const MethodInfo* m = class_->FindMethod(method);
  if (!m) {
    Log::Error("Trying to Invoke method: {}.{} couldn't be called.", class_->Name(), method);
    return;
  }
  World& w = GetWorld();
  // A negative period is raised to 0, because Invoke uses -1 to ask for a single call.
  w.GetScheduler().Add(*this, *m, w.GetTime().time + delay, period < 0 ? 0 : period);
}

void Component::CancelInvoke(std::string_view method) {
  GetWorld().GetScheduler().Cancel(*this, method);
}
void Component::CancelInvoke() { GetWorld().GetScheduler().CancelAll(*this); }
bool Component::IsInvoking(std::string_view method) const {
  return gameObject_->GetWorld().GetScheduler().IsPending(*this, method);
}
bool Component::IsInvoking() const {
  return gameObject_->GetWorld().GetScheduler().IsPending(*this);
}

void Component::SendMessage(std::string_view method, const Value& arg, bool requireReceiver) {
  gameObject_->SendMessage(method, arg, requireReceiver);
}

uint64_t Component::StartSequence(Sequence sequence) {
  // An id of 0 means nothing was started; a sequence that is already done gets it without a
  // warning.
  if (sequence.Done()) return 0;
  // This looks at the object's activity and not at enabled_, so a disabled component on an active
  // object can still start a sequence.
  if (!gameObject_->ActiveInHierarchy() || destroyed_) {
    Log::Warning("Sequence couldn't be started because the game object '{}' is inactive!",
                 gameObject_->Name());
    return 0;
  }
  hasSequences_ = true;
  return GetWorld().Sequences().Start(*this, std::move(sequence));
}

void Component::StopSequence(uint64_t id) { GetWorld().Sequences().Stop(id); }
void Component::StopAllSequences() { GetWorld().Sequences().StopOwnedBy(*this); }

}  // namespace gw
