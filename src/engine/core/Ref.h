#pragma once
// Generational handles to objects and components of the world.
//
// A Ref names a slot and the generation it had when the Ref was made. When the
// target is destroyed its slot's generation moves on, so every Ref to it reads
// as empty from then on: a sensor that held a destroyed rock simply does nothing.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace gw {

class Object;

// Slots shared by every object and component of one world.
class SlotTable {
 public:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };

  uint32_t Allocate(Object* object);
  void Release(uint32_t slot);

  Object* Resolve(uint32_t slot, uint32_t generation) const {
    if (slot >= slots_.size()) return nullptr;
    const Slot& s = slots_[slot];
    return s.generation == generation ? s.object : nullptr;
  }
  uint32_t GenerationOf(uint32_t slot) const { return slots_[slot].generation; }
  size_t Live() const { return slots_.size() - free_.size(); }

 private:
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

// Base of everything a Ref can point at.
class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  const SlotTable* Slots() const { return slots_; }
  uint32_t Slot() const { return slot_; }
  uint32_t Generation() const { return generation_; }

 private:
  friend class World;
  friend class GameObject;
  SlotTable* slots_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {  // NOLINT: implicit on purpose, refs are taken from pointers everywhere
    if (target) {
      const Object* o = target;
      slots_ = o->Slots();
      slot_ = o->Slot();
      generation_ = o->Generation();
    }
  }
  Ref(T& target) : Ref(&target) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other)
      : slots_(other.slots_), slot_(other.slot_), generation_(other.generation_) {}

  // The target, or nullptr once it has been destroyed (or was never set).
  T* Get() const {
    if (!slots_) return nullptr;
    return static_cast<T*>(slots_->Resolve(slot_, generation_));
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  // True when the Ref was set to something, even if that thing is gone now.
  bool WasSet() const { return slots_ != nullptr; }
  void Reset() { *this = Ref(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  template <class U>
  friend class Ref;
  template <class To, class From>
  friend Ref<To> RefCast(const Ref<From>&);
  const SlotTable* slots_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

// A Ref of the same target seen as a more derived type; empty when the target is not a To.
template <class To, class From>
Ref<To> RefCast(const Ref<From>& from) {
  return Ref<To>(dynamic_cast<To*>(from.Get()));
}

}  // namespace gw
