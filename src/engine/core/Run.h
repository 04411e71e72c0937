#pragma once
// One run of the game: everything that lives as long as the process would.
//
// The world, the clock, the log, the random generator and every piece of run-wide
// state (the game's "static" flags and counters, settings records, services) hang
// off the Run. A new Run is a fresh process as far as the game can tell, so a test
// that makes one gets a fresh game and nothing leaks between tests.
//
// One frame (Frame()):
//   1. systems poll input                  5. systems animate (clips, tweens)
//   2. fixed steps: FixedUpdate, physics   6. LateUpdate
//   3. Update                              7. systems draw
//   4. scheduled calls, then sequences     8. deferred destroys, then systems end the
//                                             frame (a pending scene change happens here)

#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"

namespace gw {

class Run;

// An engine module that takes part in the frame.
class System {
 public:
  virtual ~System() = default;
  virtual void BeginFrame(Run&) {}
  // After FixedUpdate, once per fixed step.
  virtual void FixedStep(Run&) {}
  virtual void Animate(Run&) {}
  virtual void Draw(Run&) {}
  virtual void EndFrame(Run&) {}
  // Just before the open scene's objects are discarded for another scene.
  virtual void SceneChanging(Run&) {}
  // A background load has built the objects of a scene that is not open yet (the staged
  // roots): the system may get ready for them, about `budget` objects' worth a call, as long
  // as nothing it does shows in the open scene. True once it is ready.
  virtual bool PrepareStaged(Run&, const std::vector<GameObject*>& /*roots*/, size_t /*budget*/) {
    return true;
  }
  // The staged scene was opened or dropped: let go of what was prepared for it and not used.
  virtual void StagedDone(Run&) {}
};

class Run {
 public:
  struct Options {
    uint64_t seed = 1;
    std::unique_ptr<Clock> clock;  // default: a virtual clock at 60 frames per second
  };

  Run();
  explicit Run(Options options);
  ~Run();
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  // The most recently made run that still exists (the one playing a frame, during its frame).
  // Only for the game's static entry points, which scenes call without an object; everything
  // else reaches its run through the world or component it is given (Component::GetRun).
  static Run& Current();

  Log& GetLog() { return log_; }
  Random& GetRandom() { return random_; }
  // The seed the run's random numbers started from (a stream of its own can start from it).
  uint64_t Seed() const { return seed_; }
  Time& GetTime() { return time_; }
  World& GetWorld() { return *world_; }
  Clock& GetClock() { return *clock_; }
  void SetClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }

  // Run-wide state or service of type T, made on first use: with this run when T can be
  // made from a Run& (a service that needs its world or clock keeps it from the start),
  // else default-made. A T that is a System joins the frame.
  template <class T>
  T& Get();
  // The T made so far, or nullptr.
  template <class T>
  T* Find() const;
  // Makes (or replaces) the T with constructor arguments.
  template <class T, class... A>
  T& Emplace(A&&... args);

  void AddSystem(System& system);
  void RemoveSystem(System& system);
  const std::vector<System*>& Systems() const { return systems_; }
  // Tells every system that the open scene is about to be discarded.
  void NotifySceneChanging();

  // Plays one frame.
  void Frame();
  void Frames(int count);
  // Plays frames until `seconds` of unscaled clock time have passed.
  void PlayFor(double seconds);

  void RequestQuit() { quit_ = true; }
  bool QuitRequested() const { return quit_; }

 private:
  struct Holder {
    virtual ~Holder() = default;
  };
  template <class T>
  struct HolderOf final : Holder {
    template <class... A>
    explicit HolderOf(A&&... a) : value(std::forward<A>(a)...) {}
    T value;
  };
  template <class T>
  T& Store(std::unique_ptr<HolderOf<T>> h);

  Log log_;
  uint64_t seed_;
  Random random_;
  Time time_;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<World> world_;
  std::unordered_map<std::type_index, Holder*> byType_;
  std::vector<std::unique_ptr<Holder>> holders_;  // in creation order, destroyed in reverse
  std::vector<System*> systems_;
  double fixedAccumulator_ = 0;
  bool quit_ = false;
  Run* previous_ = nullptr;
};

template <class T>
T& Run::Store(std::unique_ptr<HolderOf<T>> h) {
  T& value = h->value;
  auto it = byType_.find(typeid(T));
  if (it != byType_.end()) {
    if constexpr (std::is_base_of_v<System, T>)
      RemoveSystem(static_cast<HolderOf<T>*>(it->second)->value);
    for (auto& held : holders_)
      if (held.get() == it->second) held.reset();
  }
  byType_[typeid(T)] = h.get();
  holders_.push_back(std::move(h));
  if constexpr (std::is_base_of_v<System, T>) AddSystem(value);
  return value;
}

template <class T>
T& Run::Get() {
  auto it = byType_.find(typeid(T));
  if (it != byType_.end()) return static_cast<HolderOf<T>*>(it->second)->value;
  if constexpr (std::is_constructible_v<T, Run&>)
    return Store<T>(std::make_unique<HolderOf<T>>(*this));
  else
    return Store<T>(std::make_unique<HolderOf<T>>());
}

template <class T>
T* Run::Find() const {
  auto it = byType_.find(typeid(T));
  return it == byType_.end() ? nullptr : &static_cast<HolderOf<T>*>(it->second)->value;
}

template <class T, class... A>
T& Run::Emplace(A&&... args) {
  return Store<T>(std::make_unique<HolderOf<T>>(std::forward<A>(args)...));
}

}  // namespace gw
