#pragma once
// The live (enabled, on an active object) components of one type in a run
// (run.Get<LiveList<T>>()), kept by the components' OnEnable and OnDisable, so that what asks
// for them every frame (the main camera, the sun, the particles, the joysticks) reads a short
// list instead of walking the object tree. The list is not in scene order: a component
// leaving moves the last one into its place; InTreeOrder gives the scene's order.

#include <algorithm>
#include <vector>

#include "engine/core/World.h"

namespace gw {

template <class T>
class LiveList {
 public:
  const std::vector<T*>& All() const { return items_; }
  // `index` is the component's own slot number, -1 while it is not listed.
  void Add(T& item, int& index) {
    if (index >= 0) return;
    index = static_cast<int>(items_.size());
    items_.push_back(&item);
    indices_.push_back(&index);
  }
  void Remove(T& item, int& index) {
    const int i = index;
    if (i < 0 || i >= static_cast<int>(items_.size()) || items_[static_cast<size_t>(i)] != &item)
      return;
    items_[static_cast<size_t>(i)] = items_.back();
    indices_[static_cast<size_t>(i)] = indices_.back();
    *indices_[static_cast<size_t>(i)] = i;
    items_.pop_back();
    indices_.pop_back();
    index = -1;
  }
  // The listed components in the order a walk of the scene meets them.
  std::vector<T*> InTreeOrder() const {
    std::vector<T*> out = items_;
    if (out.size() > 1)
      std::sort(out.begin(), out.end(),
                [](const T* a, const T* b) { return a->GetWorld().InTreeOrder(*a, *b); });
    return out;
  }

 private:
  std::vector<T*> items_;
  std::vector<int*> indices_;
};

}  // namespace gw
