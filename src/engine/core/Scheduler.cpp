/*
 * Keeps delayed calls in a binary heap with the earliest at the front, equal times in the order
 * they were added. RunDue moves the due ones into a second list and calls them from there, so
 * cancelling and pending checks look through both lists. Cancelling just flags an entry; it is
 * dropped when it comes due or reaches the top.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace gw {

void Scheduler::Add(Component& target, const MethodInfo& method, double due, double period) {
  // The method is kept by address and has to outlive the entry. Later as the comparison turns the
  // standard max-heap round, so the front is the earliest.
  heap_.push_back({due, nextOrder_++, period, Ref<Component>(&target), &target, &method});
  std::push_heap(heap_.begin(), heap_.end(), Later);
}

// Flagging leaves the heap order intact, and reaching into due_ lets one call stop another of the
// same batch. The target must still resolve because a new component could stand at a dead one's
// address.
void Scheduler::Cancel(const Component& target, std::string_view method) {
  for (auto& e : heap_)
    if (e.owner == &target && e.target && e.method->name == method) e.cancelled = true;
  for (auto& e : due_)
    if (e.owner == &target && e.target && e.method->name == method) e.cancelled = true;
}

void Scheduler::CancelAll(const Component& target) {
  for (auto& e : heap_)
    if (e.owner == &target && e.target) e.cancelled = true;
  for (auto& e : due_)
    if (e.owner == &target && e.target) e.cancelled = true;
}

bool Scheduler::IsPending(const Component& target, std::string_view method) const {
  auto match = [&](const Entry& e) {
    return !e.cancelled && e.owner == &target && e.target && e.method->name == method;
  };
  return std::any_of(heap_.begin(), heap_.end(), match) ||
         std::any_of(due_.begin(), due_.end(), match);
}

bool Scheduler::IsPending(const Component& target) const {
  auto match = [&](const Entry& e) { return !e.cancelled && e.owner == &target && e.target; };
  return std::any_of(heap_.begin(), heap_.end(), match) ||
         std::any_of(due_.begin(), due_.end(), match);
}

void Scheduler::RunDue(double now) {
  // Take out everything due first, so that calls scheduled meanwhile wait a frame.
  due_.clear();
  while (!heap_.empty() && heap_.front().due <= now + 1e-9) {
    std::pop_heap(heap_.begin(), heap_.end(), Later);
    due_.push_back(std::move(heap_.back()));
    heap_.pop_back();
  }
  for (size_t i = 0; i < due_.size(); ++i) {
    Entry& e = due_[i];
    if (e.cancelled) continue;
    Component* c = e.target.Get();
    if (!c) continue;
    if (e.period >= 0) {
      // Repeat before the call, so the call itself may cancel the repetition.
      Entry next = e;
      // Counting from the due time avoids drift: due 1.0 with period 0.5, run at 1.2, comes next
      // at 1.5. A late entry catches up by one call per RunDue. Period 0 becomes due again at the
      // next RunDue.
      next.due = e.period > 0 ? e.due + e.period : now;
      next.order = nextOrder_++;
      heap_.push_back(next);
      std::push_heap(heap_.begin(), heap_.end(), Later);
    }
    const MethodInfo* m = e.method;
    e.cancelled = true;  // a pending check from inside the call must not count this one
    // The call may add entries, but they go to heap_, so due_ does not move under this loop.
    m->call(*c, Value{});
  }
  due_.clear();
  // Drop cancelled entries that reached the top.
  while (!heap_.empty() && (heap_.front().cancelled || !heap_.front().target)) {
    std::pop_heap(heap_.begin(), heap_.end(), Later);
    heap_.pop_back();
  }
}

}  // namespace gw
