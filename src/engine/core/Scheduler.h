#pragma once
// Calls of a component's own operations by name after a delay, in scaled game time.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace gw {

class Component;
struct MethodInfo;

class Scheduler {
 public:
  // Schedules `method` on `target` at game time `due`, then every `period` seconds when period >=
  // 0.
  void Add(Component& target, const MethodInfo& method, double due, double period);
  void Cancel(const Component& target, std::string_view method);
  void CancelAll(const Component& target);
  bool IsPending(const Component& target, std::string_view method) const;
  bool IsPending(const Component& target) const;
  // Runs every call due at or before `now`, in due order. Calls scheduled while running
  // wait for the next frame even when due at once.
  void RunDue(double now);
  size_t Pending() const { return heap_.size(); }
  void Clear() { heap_.clear(); }

 private:
  struct Entry {
    double due;
    uint64_t order;
    double period;  // < 0: once
    Ref<Component> target;
    const Component* owner;  // identity for cancel; compared only while target is alive
    const MethodInfo* method;
    bool cancelled = false;
  };
  static bool Later(const Entry& a, const Entry& b) {
    return a.due != b.due ? a.due > b.due : a.order > b.order;
  }
  std::vector<Entry> heap_;
  std::vector<Entry> due_;
  uint64_t nextOrder_ = 0;
};

}  // namespace gw
