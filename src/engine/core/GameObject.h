#pragma once
// A named thing in the scene: a tag, a layer, an activity flag, one Transform and its components.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace gw {

namespace detail {
// Whether a component is a T, by its class's type id: the answer for each class is worked
// out once (with a dynamic_cast) and then read from a table. A component's class is the one
// it was made as, so all components of one class give the same answer.
template <class T>
bool IsA(const Component& c) {
  if constexpr (std::is_same_v<T, Component>) {
    return true;
  } else {
    static std::vector<int8_t> known;  // by class index: 0 not yet asked, 1 a T, -1 not
    const uint32_t index = c.ClassIndex();
    if (index >= known.size()) known.resize(index + 1, 0);
    int8_t& k = known[index];
    if (k == 0) k = dynamic_cast<const T*>(&c) ? 1 : -1;
    return k > 0;
  }
}
// The component as a T, once IsA said it is one.
template <class T>
T* As(Component* c) {
  if constexpr (std::is_base_of_v<Component, T>)
    return static_cast<T*>(c);
  else
    return dynamic_cast<T*>(c);
}
}  // namespace detail

class GameObject final : public Object {
 public:
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  // A new layer also moves its world's LayerVersion.
  void SetLayer(int layer);

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  // Shows or hides the object and, through the hierarchy, its children.
  void SetActive(bool active);

  Transform& GetTransform() const { return *transform_; }
  World& GetWorld() const { return *world_; }
  Ref<GameObject> Self() { return Ref<GameObject>(this); }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  // The callback bits of its components together: a message no component handles can skip
  // the object without looking at them.
  uint8_t ComponentCallbacks() const { return componentCallbacks_; }
  // The callback bits of component `index`, read from the object itself for the first few
  // (a message's receivers are found without visiting the other components).
  uint8_t CallbacksOf(size_t index) const {
    return index < kKeptCallbacks ? static_cast<uint8_t>(firstCallbacks_ >> (8 * index))
                                  : components_[index]->Callbacks();
  }

  // Lookups compare type ids (see detail::IsA), not run-time type names. T may also be an
  // interface a component class implements besides Component.
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyed_ && detail::IsA<T>(*c)) return detail::As<T>(c.get());
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroyed_ && detail::IsA<T>(*c)) out.push_back(detail::As<T>(c.get()));
    return out;
  }
  // First T on this object or a descendant, depth first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Adds a component; on a live, active object it is awoken and enabled at once.
  template <class T>
  T& AddComponent();
  // Adds a component of a registered class.
  Component& AddComponent(const ClassInfo& info);

  void SendMessage(std::string_view method, const Value& arg = {}, bool requireReceiver = false);
  // True while the object belongs to the world's live hierarchy (not a template being built).
  bool IsLive() const { return live_; }
  bool IsPersistent() const;

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  Component& Attach(std::unique_ptr<Component> c, const ClassInfo& info);
  // Reads the components' callback bits again, after one left.
  void NoteCallbacks();
  // Adds the bits of the component at `index` to what the object keeps.
  void KeepCallbacks(size_t index, uint8_t bits);

  World* world_ = nullptr;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool live_ = false;
  bool persistent_ = false;
  bool pendingDestroy_ = false;
  bool destroyed_ = false;
  static constexpr size_t kKeptCallbacks = 8;
  uint8_t componentCallbacks_ = 0;
  uint64_t firstCallbacks_ = 0;  // a byte per component, for the first kKeptCallbacks
  int storeIndex_ = -1;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

// ---- templates ---------------------------------------------------------------------------

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_ && live_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* c : transform_->Children())
    if (T* t = c->GetGameObject().GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_ && live_) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (Transform* c : transform_->Children()) {
    auto sub = c->GetGameObject().GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), sub.begin(), sub.end());
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = transform_; t; t = t->Parent())
    if (T* c = t->GetGameObject().GetComponent<T>()) return c;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace gw
