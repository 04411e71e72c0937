/*
 * Plays a game one frame at a time over a world, a clock and a list of systems. Frame takes a
 * length from the clock, updates the run's Time, then passes control between systems and world in
 * a fixed order, with the phases reading that same Time. A run makes itself and its log current
 * when it is built, and hands both on when it ends.
 */
#include "engine/core/Run.h"

#include <algorithm>

namespace gw {

namespace {
Run* current = nullptr;
}

Run::Run() : Run(Options{}) {}

Run::Run(Options options)
    : seed_(options.seed),
      random_(options.seed),
      clock_(options.clock ? std::move(options.clock) : std::make_unique<VirtualClock>()),
      world_(std::make_unique<World>(time_, this)),
      previous_(current) {
  current = this;
  Log::SetCurrent(&log_);
}

Run::~Run() {
  // Another run may be current when this one ends. This one steps in for the teardown, so that
  // static entry points called from OnDestroy reach it, and the other is put back afterwards.
  Run* self = current;
  current = this;
  Log::SetCurrent(&log_);
  // Objects go first: their OnDisable / OnDestroy may still talk to services.
  world_->Clear();
  systems_.clear();
  while (!holders_.empty()) holders_.pop_back();
  byType_.clear();
  world_.reset();
  current = self == this ? previous_ : self;
  Log::SetCurrent(current ? &current->log_ : nullptr);
}

Run& Run::Current() { return *current; }

void Run::AddSystem(System& system) {
  if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end())
    systems_.push_back(&system);
}

void Run::RemoveSystem(System& system) { std::erase(systems_, &system); }

void Run::NotifySceneChanging() {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->SceneChanging(*this);
}

void Run::Frame() {
  Run* outer = current;
  current = this;
  Log::SetCurrent(&log_);

  double raw = clock_->NextFrame();
  // Only scaled time is capped: with the default limit, a 0.5 s frame at scale 1 gives a deltaTime
  // of 0.333 but an unscaledDeltaTime of 0.5.
  double capped = std::min(raw, static_cast<double>(time_.maximumDeltaTime));
  time_.unscaledDeltaTime = static_cast<float>(raw);
  time_.deltaTime = static_cast<float>(capped * time_.timeScale);
  time_.time += time_.deltaTime;
  time_.unscaledTime += raw;
  ++time_.frameCount;

  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeginFrame(*this);
  world_->RunPendingStarts();

  // Fixed steps in scaled time; a tiny tolerance keeps 0.02 s steps exact at 50 fps.
  fixedAccumulator_ += time_.deltaTime;
  const double step = time_.fixedDeltaTime;
  float frameDelta = time_.deltaTime;
  // At 60 fps with 0.02 s steps, the first frame (0.0167) runs no step; the second reaches 0.0333,
  // runs one and carries 0.0133 over.
  while (fixedAccumulator_ + 1e-9 >= step) {
    fixedAccumulator_ -= step;
    time_.fixedTime += step;
    time_.inFixedStep = true;
    time_.deltaTime = time_.fixedDeltaTime;
    world_->DispatchFixedUpdate();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(*this);
    time_.inFixedStep = false;
    time_.deltaTime = frameDelta;
    world_->RunPendingStarts();
  }

  world_->DispatchUpdate();
  world_->GetScheduler().RunDue(time_.time);
  world_->Sequences().Resume(time_);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Animate(*this);
  world_->DispatchLateUpdate();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Draw(*this);
  world_->FlushDestroys();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndFrame(*this);

  if (outer && outer != this) {
    current = outer;
    Log::SetCurrent(&outer->log_);
  }
}

void Run::Frames(int count) {
  for (int i = 0; i < count && !quit_; ++i) Frame();
}

void Run::PlayFor(double seconds) {
  // The small margin keeps rounding in the summed time from costing an extra frame.
  double end = time_.unscaledTime + seconds - 1e-9;
  while (time_.unscaledTime < end && !quit_) Frame();
}

}  // namespace gw
