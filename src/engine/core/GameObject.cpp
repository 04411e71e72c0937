/*
 * Ties components to their object and keeps a summary of the callbacks they override. New
 * components pass through Attach, which fills in their links, takes ownership, adds their bits to
 * the summary and only then lets the component and the world react. Bits can only be added one
 * component at a time, so a removal needs the full rebuild in NoteCallbacks.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/Registry.h"

namespace gw {

void GameObject::SetLayer(int layer) {
  if (layer == layer_) return;
  layer_ = layer;
  world_->NoteNewLayer();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  world_->OnActiveChanged(*this);
}

Component& GameObject::Attach(std::unique_ptr<Component> c, const ClassInfo& info) {
  // Taken before the move below empties c; the component itself stays at the same address.
  Component& ref = *c;
  ref.gameObject_ = this;
  ref.class_ = &info;
  ref.classIndex_ = info.Index();
  ref.callbacks_ = info.Callbacks();
  ref.slots_ = &world_->Slots();
  ref.slot_ = world_->Slots().Allocate(&ref);
  ref.generation_ = world_->Slots().GenerationOf(ref.slot_);
  components_.push_back(std::move(c));
  KeepCallbacks(components_.size() - 1, ref.callbacks_);
  // The links, slot and callback bits are complete by now, so Attached may already use the object,
  // world and run.
  ref.Attached();
  world_->OnAttached(ref);
  return ref;
}

void GameObject::NoteCallbacks() {
  componentCallbacks_ = 0;
  firstCallbacks_ = 0;
  for (size_t i = 0; i < components_.size(); ++i) KeepCallbacks(i, components_[i]->callbacks_);
}

void GameObject::KeepCallbacks(size_t index, uint8_t bits) {
  componentCallbacks_ |= bits;
  // One byte per component: bits 5 at index 2 are shifted by 16 and become 0x50000. From index 8
  // on the shift would exceed the 64 bits, so CallbacksOf asks the component instead.
  if (index < kKeptCallbacks) firstCallbacks_ |= uint64_t{bits} << (8 * index);
}

Component& GameObject::AddComponent(const ClassInfo& info) { return Attach(info.Create(), info); }

void GameObject::SendMessage(std::string_view method, const Value& arg, bool requireReceiver) {
  bool received = false;
  // Index loop: a receiver may add components.
  for (size_t i = 0; i < components_.size(); ++i) {
    // Refers to the component and not to its vector element, which may move when a receiver adds
    // one.
    Component& c = *components_[i];
    if (c.destroyed_) continue;
    if (const MethodInfo* m = c.Class().FindMethod(method)) {
      received = true;
      m->call(c, arg);
    }
  }
  if (!received && requireReceiver) Log::Error("SendMessage {} has no receiver!", method);
}

// Only the root's flag counts, so a child's answer changes when it is moved under another root.
bool GameObject::IsPersistent() const { return transform_->Root().GetGameObject().persistent_; }

}  // namespace gw
