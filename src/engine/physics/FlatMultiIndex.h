#pragma once
// A multimap from 64-bit keys to non-null pointers, in one flat table: open addressing with
// linear probing, erasure by shifting the rest of the run back (no tombstones). A lookup
// reads one or two cache lines, where a node-based map follows a chain of allocations; the
// physics world finds a step's manifolds through it.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gw {

template <class T>
class FlatMultiIndex {
 public:
  FlatMultiIndex() : slots_(kFirstSize) {}

  void Insert(uint64_t key, T* value) {
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    Place(key, value);
    ++count_;
  }

  // Removes one entry of `key` holding `value`; false when there is none.
  bool Erase(uint64_t key, const T* value) {
    const size_t mask = slots_.size() - 1;
    size_t i = Home(key);
    for (; slots_[i].value; i = (i + 1) & mask)
      if (slots_[i].key == key && slots_[i].value == value) break;
    if (!slots_[i].value) return false;
    // Move later entries of the run back into the hole when their home is not past it.
    for (size_t j = (i + 1) & mask; slots_[j].value; j = (j + 1) & mask) {
      const size_t home = Home(slots_[j].key);
      const bool movable = i <= j ? (home <= i || home > j) : (home <= i && home > j);
      if (movable) {
        slots_[i] = slots_[j];
        i = j;
      }
    }
    slots_[i] = Slot{};
    --count_;
    return true;
  }

  // Calls f(value) for every entry of `key`.
  template <class F>
  void ForEach(uint64_t key, F&& f) const {
    const size_t mask = slots_.size() - 1;
    for (size_t i = Home(key); slots_[i].value; i = (i + 1) & mask)
      if (slots_[i].key == key) f(slots_[i].value);
  }

  bool Contains(uint64_t key, const T* value) const {
    const size_t mask = slots_.size() - 1;
    for (size_t i = Home(key); slots_[i].value; i = (i + 1) & mask)
      if (slots_[i].key == key && slots_[i].value == value) return true;
    return false;
  }

  // Empties the index and keeps its table.
  void Clear() {
    if (count_ == 0) return;
    for (Slot& s : slots_) s = Slot{};
    count_ = 0;
  }

  size_t Size() const { return count_; }

 private:
  struct Slot {
    uint64_t key = 0;
    T* value = nullptr;  // null: empty
  };
  static constexpr size_t kFirstSize = 16;

  size_t Home(uint64_t key) const {
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
  }

  void Place(uint64_t key, T* value) {
    const size_t mask = slots_.size() - 1;
    size_t i = Home(key);
    while (slots_[i].value) i = (i + 1) & mask;
    slots_[i] = {key, value};
  }

  void Grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    --shift_;
    for (const Slot& s : old)
      if (s.value) Place(s.key, s.value);
  }

  std::vector<Slot> slots_;
  size_t count_ = 0;
  int shift_ = 60;  // 64 - log2(slots_.size())
};

}  // namespace gw
