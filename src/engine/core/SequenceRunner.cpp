/*
 * Suspends timed sequences and resumes them when their waits end. An awaitable only writes its
 * wait into the coroutine's promise; the runner anchors that wait to the clock, tests it once per
 * Resume pass and continues the coroutine when it is over. Started sequences are owned through raw
 * handles in entries_, so each one must be destroyed here. Stopping empties an entry's handle, and
 * the entry itself goes at the end of a Resume pass or in Clear.
 */
#include "engine/core/SequenceRunner.h"

#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace gw {

// ---- awaitables --------------------------------------------------------------------------

void Sequence::promise_type::unhandled_exception() {
  // Rethrowing is how the active exception gets a type to catch. Nothing escapes, so the coroutine
  // goes on to its final suspend and counts as done; a parent awaiting it resumes as after a
  // normal end.
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error("Sequence stopped by an error: {}", e.what());
  } catch (...) {
    Log::Error("Sequence stopped by an unknown error");
  }
}

void Sequence::await_suspend(Handle parent) {
  parent.promise().wait = WaitKind::Child;
  // Borrowed: the awaited Sequence still owns the child's frame.
  parent.promise().child = handle_;
}

void Wait::await_suspend(Sequence::Handle h) const {
  h.promise().wait = Sequence::WaitKind::Seconds;
  h.promise().until = seconds;
  h.promise().anchored = false;
}

void WaitRealtime::await_suspend(Sequence::Handle h) const {
  h.promise().wait = Sequence::WaitKind::RealSeconds;
  h.promise().until = seconds;
  h.promise().anchored = false;
}

void NextFrame::await_suspend(Sequence::Handle h) const {
  h.promise().wait = Sequence::WaitKind::Frame;
  h.promise().anchored = false;
}

void Until::await_suspend(Sequence::Handle h) {
  h.promise().wait = Sequence::WaitKind::Until;
  h.promise().predicate = std::move(predicate);
}

// ---- runner ------------------------------------------------------------------------------

SequenceRunner::~SequenceRunner() { Clear(); }

void SequenceRunner::Anchor(Sequence::promise_type& p, const Time& t) {
  using K = Sequence::WaitKind;
  // Turns a length into an end time exactly once: Wait(1.5f) first seen at game time 10 ends at
  // 11.5. The flag keeps a second look from adding the clock again.
  if (!p.anchored) {
    p.anchored = true;
    if (p.wait == K::Seconds) p.until += t.time;
    if (p.wait == K::RealSeconds) p.until += t.unscaledTime;
    if (p.wait == K::Frame) p.frame = t.frameCount;
  }
  if (p.wait == K::Child && p.child && !p.child.done()) Anchor(p.child.promise(), t);
}

uint64_t SequenceRunner::Start(Component& owner, Sequence sequence) {
  if (sequence.Done()) return 0;
  Anchor(sequence.handle_.promise(), owner.GetWorld().GetTime());
  uint64_t id = nextId_++;
  entries_.push_back({id, Ref<Component>(&owner), &owner, sequence.Release()});
  return id;
}

void SequenceRunner::Kill(Entry& e) {
  if (!e.handle) return;
  // A coroutine must not be destroyed while it executes, so one that stops itself is only marked.
  // Ids start at 1, so the 0 in running_ between resumes matches no entry.
  if (e.id == running_) {
    killRunning_ = true;  // destroyed once it yields back to Resume
    return;
  }
  e.handle.destroy();
  e.handle = {};
}

void SequenceRunner::Stop(uint64_t id) {
  for (auto& e : entries_)
    if (e.id == id) Kill(e);
}

void SequenceRunner::StopOwnedBy(const Component& owner) {
  for (auto& e : entries_)
    if (e.ownerPtr == &owner && e.handle) Kill(e);
}

bool SequenceRunner::Ready(Sequence::promise_type& p, const Time& t) {
  using K = Sequence::WaitKind;
  switch (p.wait) {
    case K::None:
      return true;
    case K::Seconds:
      return t.time + 1e-9 >= p.until;
    case K::RealSeconds:
      return t.unscaledTime + 1e-9 >= p.until;
    case K::Frame:
      // A wait set in frame 7 is over in frame 8, never within the same frame.
      return t.frameCount > p.frame;
    case K::Until:
      return !p.predicate || p.predicate();
    case K::Child: {
      auto c = p.child;
      if (!c || c.done()) return true;
      // Testing a child also advances it, to any depth. If this step finishes the child, the
      // parent resumes in the same pass.
      if (Ready(c.promise(), t)) {
        c.resume();
        if (!c.done()) Anchor(c.promise(), t);
      }
      return c.done();
    }
  }
  return true;
}

void SequenceRunner::Resume(const Time& time) {
  // The count is fixed up front, so entries appended by running sequences are left for the next
  // pass.
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    if (!entries_[i].handle) continue;
    if (!entries_[i].owner) {
      Kill(entries_[i]);
      continue;
    }
    Sequence::Handle h = entries_[i].handle;
    // Set before Ready, which already runs sequence code (predicates and child steps) that may
    // stop this very sequence.
    running_ = entries_[i].id;
    killRunning_ = false;
    if (Ready(h.promise(), time) && !h.done()) {
      h.promise().wait = Sequence::WaitKind::None;
      h.resume();
      if (!h.done()) Anchor(h.promise(), time);
    }
    running_ = 0;
    // entries_ may have grown during the resume; index again.
    Entry& e = entries_[i];
    if (e.handle && (h.done() || killRunning_)) {
      e.handle.destroy();
      e.handle = {};
    }
    killRunning_ = false;
  }
  // Erasing waits until the loop is over because the loop goes by index.
  std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

size_t SequenceRunner::Running() const {
  size_t n = 0;
  for (auto& e : entries_) n += e.handle ? 1 : 0;
  return n;
}

void SequenceRunner::Clear() {
  for (auto& e : entries_)
    if (e.handle) e.handle.destroy();
  entries_.clear();
}

}  // namespace gw
