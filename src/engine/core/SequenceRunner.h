#pragma once
// Keeps the running timed sequences of a world and resumes them once their waits are over.

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"

namespace gw {

class Component;

class SequenceRunner {
 public:
  ~SequenceRunner();
  // Takes a sequence that is waiting; returns its id (0 when it had already finished).
  uint64_t Start(Component& owner, Sequence sequence);
  void Stop(uint64_t id);
  void StopOwnedBy(const Component& owner);
  // Resumes every sequence whose wait is over (sequences started meanwhile wait a frame).
  void Resume(const Time& time);
  size_t Running() const;
  void Clear();

 private:
  struct Entry {
    uint64_t id;
    Ref<Component> owner;
    const Component* ownerPtr;
    Sequence::Handle handle;
  };
  // Measures the waits set since the runner last saw the sequence from `time` (this frame's).
  static void Anchor(Sequence::promise_type& p, const Time& time);
  static bool Ready(Sequence::promise_type& p, const Time& time);
  void Kill(Entry& e);
  std::vector<Entry> entries_;
  uint64_t nextId_ = 1;
  uint64_t running_ = 0;  // id of the sequence being resumed; it cannot be destroyed mid-run
  bool killRunning_ = false;
};

}  // namespace gw
