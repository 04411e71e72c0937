#pragma once
// A set of pointers in one flat table (open addressing, linear probing), emptied and refilled
// every physics step: a lookup reads a cache line or two, where sorting and searching the
// step's lists cost more.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gw {

class PointerSet {
 public:
  PointerSet() : slots_(kFirstSize) {}

  void Insert(const void* p) {
    if ((used_.size() + 1) * 2 > slots_.size()) Grow();
    Place(p);
  }

  bool Contains(const void* p) const {
    const size_t mask = slots_.size() - 1;
    for (size_t i = Home(p); slots_[i]; i = (i + 1) & mask)
      if (slots_[i] == p) return true;
    return false;
  }

  // Empties the set and keeps its table. Only the slots in use are cleared: the table keeps
  // the size of the fullest step (the first steps of a scene meet far more than later ones).
  void Clear() {
    for (size_t i : used_) slots_[i] = nullptr;
    used_.clear();
  }

 private:
  static constexpr size_t kFirstSize = 16;

  size_t Home(const void* p) const {
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(p) * 0x9E3779B97F4A7C15ull) >> shift_);
  }

  void Place(const void* p) {
    const size_t mask = slots_.size() - 1;
    size_t i = Home(p);
    for (; slots_[i]; i = (i + 1) & mask)
      if (slots_[i] == p) return;
    slots_[i] = p;
    used_.push_back(i);
  }

  void Grow() {
    std::vector<const void*> old(slots_.size() * 2, nullptr);
    old.swap(slots_);
    --shift_;
    used_.clear();
    for (const void* p : old)
      if (p) Place(p);
  }

  std::vector<const void*> slots_;
  std::vector<size_t> used_;  // the slots filled, in the order they were
  int shift_ = 60;            // 64 - log2(slots_.size())
};

}  // namespace gw
