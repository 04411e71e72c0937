#pragma once
// Timed sequences: C++20 coroutines owned by a component.
//
//   Sequence Crusher::Explode() {
//     co_await Wait(1.5f);           // scaled game time
//     co_await NextFrame();
//     co_await Until([this] { return done_; });
//   }
//   ... StartSequence(Explode());    // or a registered operation that returns Sequence
//
// GCC 12 destroys the by-value captures of a lambda written inside a co_await operand
// twice: keep captures in Until{...} to plain pointers or references (this, &x), never a
// shared_ptr or other owning value.
//
// A sequence runs at once up to its first wait, then resumes in the frame's
// sequence phase once its wait is over. It stops (its frame is destroyed) when
// its component is destroyed or its object deactivated.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace gw {

class Sequence {
 public:
  enum class WaitKind : uint8_t { None, Seconds, RealSeconds, Frame, Until, Child };

  struct promise_type {
    WaitKind wait = WaitKind::None;
    // A wait knows only its length when it is set: the first one comes before any runner has
    // the sequence. Its runner anchors it to the run's clock when it next sees it, in the same
    // frame, and from then on `until` and `frame` hold the time and frame it was set in.
    bool anchored = true;
    double until = 0;  // game or real time at which a Seconds wait ends (its length until anchored)
    int frame = 0;     // frame in which a NextFrame wait was set
    std::function<bool()> predicate;
    std::coroutine_handle<promise_type> child;

    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { Reset(); }

  bool Done() const { return !handle_ || handle_.done(); }
  Handle Release() { return std::exchange(handle_, {}); }
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

  // Awaiting a sequence inside another runs it as a child: the parent resumes when it ends.
  bool await_ready() const noexcept { return Done(); }
  void await_suspend(Handle parent);
  void await_resume() const noexcept {}

 private:
  friend class SequenceRunner;
  Handle handle_;
};

// Awaitables. Their waits are measured by the clock of the world the sequence runs in.
struct Wait {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

// Waits in unscaled time (keeps going while the game clock is slowed).
struct WaitRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

struct Until {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate(); }
  void await_suspend(Sequence::Handle h);
  void await_resume() const noexcept {}
};

}  // namespace gw
