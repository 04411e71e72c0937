/*
 * Runs timed animations of transforms and plain values. The makers fill in a TweenState and hand
 * it to the run's TweenSystem, which owns it; callers get a handle that finds the state again by
 * id. Each Animate pass advances the live states: after the delay, Begin records the start pose,
 * Apply writes the pose for the current fraction, and Finish ends the tween and calls its
 * completion. Ended states stay in the list until the pass is over, so callbacks can make or kill
 * tweens while it runs.
 */
#include "engine/vehicle/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Transform.h"

namespace gw {

// Settings and progress of one tween. The meaning of from and to depends on the kind: punches and
// shakes keep their amplitude in to, and a Value tween uses only the x parts.
struct TweenState {
  uint64_t id = 0;
  TweenKind kind = TweenKind::Value;
  Ref<Transform> target;
  float duration = 0;
  float delay = 0;
  Ease ease = Ease::OutQuad;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  // Counts from the first advance, delay included.
  double elapsed = 0;
  bool started = false;
  // Set once, by Finish; from then on the state only waits to be swept out by Animate.
  bool ended = false;
  Vec3 from{}, to{};
  Quat fromRotation = QuatIdentity, toRotation = QuatIdentity;
  // Paths: the polyline walked (the start is the target's position) and its running lengths.
  std::vector<Vec3> waypoints, polyline;
  // Same size as polyline: entry i is the distance walked from the start to point i.
  std::vector<float> lengths;
  PathType pathType = PathType::Linear;
  bool local = false;
  // Punches and shakes.
  int vibrato = 10;
  float elasticity = 1;
  std::vector<Vec3> jolts;
  std::function<void(float)> setter;
  std::function<void()> onComplete;
};

namespace {

constexpr float kPi = 3.14159265358979f;

// A range test, so it depends on the order of the enum: a kind placed between these two counts as
// an envelope and loses its easing in Apply.
bool Envelope(TweenKind k) {
  return k >= TweenKind::PunchPosition && k <= TweenKind::ShakeRotation;
}

TweenHandle Make(Run& run, TweenKind kind, Transform* target, float duration) {
  auto s = std::make_unique<TweenState>();
  s->kind = kind;
  if (target) s->target = target;
  s->duration = duration;
  return run.Get<TweenSystem>().Add(std::move(s));
}

TweenHandle Make(TweenKind kind, Transform& target, float duration) {
  return Make(target.GetRun(), kind, &target, duration);
}

// Out, back past the start (scaled by elasticity), dying out by the end.
float Punch(float t, int vibrato, float elasticity) {
  // The sine gives vibrato half-waves, the last factor fades them. With vibrato 10 and elasticity
  // 0.5, t = 0.05 gives 0.95, and t = 0.15 gives -0.85, scaled to -0.425. At t = 1 the result is
  // zero, so the target ends where it began.
  float wave = std::sin(kPi * std::max(vibrato, 1) * t) * (1 - t);
  return wave < 0 ? wave * elasticity : wave;
}

// The curve passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the tangents there.
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
  const float t2 = t * t, t3 = t2 * t;
  return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

void BuildPath(TweenState& s, Vec3 start) {
  std::vector<Vec3> points{start};
  points.insert(points.end(), s.waypoints.begin(), s.waypoints.end());
  s.polyline.clear();
  // Two points have no bend to round off, so they stay a straight line.
  if (s.pathType == PathType::Linear || points.size() < 3) {
    s.polyline = points;
  } else {
    constexpr int kSamples = 16;
    const int n = static_cast<int>(points.size());
    s.polyline.push_back(points[0]);
    for (int i = 0; i + 1 < n; ++i) {
      // The first and last segments lack an outer neighbour, so the end point itself stands in for
      // it. Three points give 1 + 2 * 16 = 33 polyline points.
      const Vec3 p0 = points[std::max(i - 1, 0)], p3 = points[std::min(i + 2, n - 1)];
      for (int k = 1; k <= kSamples; ++k)
        s.polyline.push_back(CatmullRom(p0, points[i], points[i + 1], p3, float(k) / kSamples));
    }
  }
  // Running lengths let PointOnPath move at even speed however unevenly the points are spaced.
  s.lengths.assign(1, 0.0f);
  for (size_t i = 1; i < s.polyline.size(); ++i)
    s.lengths.push_back(s.lengths.back() + glm::length(s.polyline[i] - s.polyline[i - 1]));
}

Vec3 PointOnPath(const TweenState& s, float fraction) {
  // With no waypoints, or all points in one place, there is no length to divide by; the last point
  // is the answer.
  if (s.polyline.size() < 2 || s.lengths.back() <= 0)
    return s.polyline.empty() ? Vec3{} : s.polyline.back();
  // The clamp matters for OutBack, which rises above 1: a path stops at its end instead of
  // overshooting.
  const float d = std::clamp(fraction, 0.0f, 1.0f) * s.lengths.back();
  // Finds the first point further along than d. For lengths 0, 3, 7 and fraction 0.5, d is 3.5, i
  // is 2 and f is 0.5 / 4 = 0.125. Entry 0 is never above d, so i - 1 is valid.
  const size_t i = std::upper_bound(s.lengths.begin(), s.lengths.end(), d) - s.lengths.begin();
  // At the full length no entry is greater than d.
  if (i >= s.lengths.size()) return s.polyline.back();
  const float span = s.lengths[i] - s.lengths[i - 1];
  const float f = span > 0 ? (d - s.lengths[i - 1]) / span : 1.0f;
  return s.polyline[i - 1] + (s.polyline[i] - s.polyline[i - 1]) * f;
}

// Blends between neighbouring jolts while fading out. Needs at least two entries, which Begin
// guarantees.
Vec3 Jolt(const TweenState& s, float t) {
  const float x = std::clamp(t, 0.0f, 1.0f) * (s.jolts.size() - 1);
  // Capped so that i + 1 stays inside at t = 1: with 11 jolts x is 10, i is 9, and the blend lands
  // fully on the last one.
  const size_t i = std::min(static_cast<size_t>(x), s.jolts.size() - 2);
  return glm::mix(s.jolts[i], s.jolts[i + 1], x - i) * (1 - t);
}

// Reads the start pose when the tween starts to move rather than when it was made, so a delayed
// tween continues from wherever the target is by then. t may be null for Value, which never
// touches it.
void Begin(TweenState& s, Transform* t, Random& random) {
  switch (s.kind) {
    case TweenKind::Move:
      s.from = t->Position();
      break;
    case TweenKind::LocalMove:
      s.from = t->LocalPosition();
      break;
    case TweenKind::Path:
      BuildPath(s, s.local ? t->LocalPosition() : t->Position());
      break;
    case TweenKind::Rotate:
      s.fromRotation = t->Rotation();
      break;
    case TweenKind::LocalRotate:
      s.fromRotation = t->LocalRotation();
      break;
    case TweenKind::Scale:
      s.from = t->LocalScale();
      break;
    case TweenKind::PunchPosition:
    case TweenKind::ShakePosition:
      s.from = t->LocalPosition();
      break;
    case TweenKind::PunchRotation:
    case TweenKind::ShakeRotation:
      s.fromRotation = t->LocalRotation();
      break;
    case TweenKind::PunchScale:
      s.from = t->LocalScale();
      break;
    case TweenKind::Value:
      break;
  }
  if (s.kind == TweenKind::ShakePosition || s.kind == TweenKind::ShakeRotation) {
    // Zero at both ends makes the shake leave from and return to the rest pose. Vibrato 10 gives 9
    // random jolts between them, 11 entries in all.
    s.jolts.assign(1, vec3::Zero);
    for (int i = 1; i < std::max(s.vibrato, 1); ++i)
      s.jolts.push_back(random.InsideUnitSphere() * s.to);
    s.jolts.push_back(vec3::Zero);
  }
}

// Puts the target where the tween is at fraction t of one run.
void Apply(TweenState& s, Transform* t, float fraction) {
  // Punches and shakes carry their own decay, so the ease setting has no effect on them.
  const float e = Envelope(s.kind) ? fraction : Evaluate(s.ease, fraction);
  switch (s.kind) {
    case TweenKind::Move:
      t->SetPosition(glm::mix(s.from, s.to, e));
      break;
    case TweenKind::LocalMove:
      t->SetLocalPosition(glm::mix(s.from, s.to, e));
      break;
    case TweenKind::Path:
      if (s.local)
        t->SetLocalPosition(PointOnPath(s, e));
      else
        t->SetPosition(PointOnPath(s, e));
      break;
    case TweenKind::Rotate:
      t->SetRotation(Slerp(s.fromRotation, s.toRotation, e));
      break;
    case TweenKind::LocalRotate:
      t->SetLocalRotation(Slerp(s.fromRotation, s.toRotation, e));
      break;
    case TweenKind::Scale:
      t->SetLocalScale(glm::mix(s.from, s.to, e));
      break;
    case TweenKind::PunchPosition:
      t->SetLocalPosition(s.from + s.to * Punch(e, s.vibrato, s.elasticity));
      break;
    case TweenKind::PunchScale:
      t->SetLocalScale(s.from + s.to * Punch(e, s.vibrato, s.elasticity));
      break;
    case TweenKind::PunchRotation:
      // Multiplying on the right turns the target about its own starting axes, not its parent's.
      t->SetLocalRotation(s.fromRotation * FromEuler(s.to * Punch(e, s.vibrato, s.elasticity)));
      break;
    case TweenKind::ShakePosition:
      t->SetLocalPosition(s.from + Jolt(s, e));
      break;
    case TweenKind::ShakeRotation:
      t->SetLocalRotation(s.fromRotation * FromEuler(Jolt(s, e)));
      break;
    case TweenKind::Value:
      if (s.setter) s.setter(s.from.x + (s.to.x - s.from.x) * e);
      break;
  }
}

// Where a finished tween rests: the end, or the start after an even number of ping-pongs.
float EndFraction(const TweenState& s) {
  // Two ping-pong loops go out and back, so they rest at 0; three rest at 1. Endless loops are
  // stored as -1, which is not even, so completing them by hand goes to the end.
  return s.loopType == LoopType::PingPong && s.loops % 2 == 0 ? 0.0f : 1.0f;
}

}  // namespace

// Maps progress to eased progress, 0 to 0 and 1 to 1. Input outside that range is clamped first;
// only OutBack returns values above 1.
float Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      // Both halves give 0.5 at t = 0.5, so the curve has no jump where they meet.
      return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::OutBack: {
      constexpr float c1 = 1.70158f, c3 = c1 + 1;
      // Overshoots and settles back: t = 0.5 already gives about 1.09.
      return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
    }
  }
  return t;
}

// ---- handles -----------------------------------------------------------------------------

TweenSystem* TweenHandle::Owner() const {
  // The system holds the shared pointer, so a handle that outlives it gets null here instead of a
  // dangling pointer.
  std::shared_ptr<TweenSystem* const> system = system_.lock();
  return system ? *system : nullptr;
}

TweenState* TweenHandle::State() const {
  TweenSystem* system = Owner();
  // Looking up by id means a handle to an ended tween finds nothing, and the setters below then do
  // nothing.
  return system && id_ ? system->Find(id_) : nullptr;
}

bool TweenHandle::IsActive() const { return State() != nullptr; }

void TweenHandle::Kill(bool complete) {
  if (TweenState* s = State()) Owner()->Finish(*s, complete);
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (TweenState* s = State()) s->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
  if (TweenState* s = State()) {
    // Any negative count means endless; 0 is raised to one run.
    s->loops = loops < 0 ? -1 : std::max(loops, 1);
    s->loopType = type;
  }
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (TweenState* s = State()) s->delay = std::max(seconds, 0.0f);
  return *this;
}

TweenHandle& TweenHandle::SetUnscaledTime(bool unscaled) {
  if (TweenState* s = State()) s->unscaled = unscaled;
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
  if (TweenState* s = State()) s->onComplete = std::move(callback);
  return *this;
}

// ---- makers ------------------------------------------------------------------------------

TweenHandle Tween::Move(Transform& target, Vec3 to, float duration) {
  TweenHandle h = Make(TweenKind::Move, target, duration);
  // State() cannot be null here: Make has just registered the tween and no step has run since.
  h.State()->to = to;
  return h;
}

TweenHandle Tween::LocalMove(Transform& target, Vec3 to, float duration) {
  TweenHandle h = Make(TweenKind::LocalMove, target, duration);
  h.State()->to = to;
  return h;
}

TweenHandle Tween::MovePath(Transform& target, std::vector<Vec3> waypoints, float duration,
                            PathType type, bool local) {
  TweenHandle h = Make(TweenKind::Path, target, duration);
  TweenState& s = *h.State();
  // Only stored for now; BuildPath adds the start point and measures the path when the tween
  // begins.
  s.waypoints = std::move(waypoints);
  s.pathType = type;
  s.local = local;
  return h;
}

TweenHandle Tween::Rotate(Transform& target, Vec3 euler, float duration) {
  TweenHandle h = Make(TweenKind::Rotate, target, duration);
  h.State()->toRotation = FromEuler(euler);
  return h;
}

TweenHandle Tween::LocalRotate(Transform& target, Vec3 euler, float duration) {
  TweenHandle h = Make(TweenKind::LocalRotate, target, duration);
  h.State()->toRotation = FromEuler(euler);
  return h;
}

TweenHandle Tween::Scale(Transform& target, Vec3 to, float duration) {
  TweenHandle h = Make(TweenKind::Scale, target, duration);
  h.State()->to = to;
  return h;
}

TweenHandle Tween::MakeEnvelope(TweenKind kind, Transform& target, Vec3 amount, float duration,
                                int vibrato, float elasticity) {
  TweenHandle h = Make(kind, target, duration);
  TweenState& s = *h.State();
  // The amplitude goes into to, while the rest pose is filled in by Begin.
  s.to = amount;
  s.vibrato = vibrato;
  s.elasticity = Clamp01(elasticity);
  return h;
}

TweenHandle Tween::PunchPosition(Transform& target, Vec3 punch, float duration, int vibrato,
                                 float elasticity) {
  return MakeEnvelope(TweenKind::PunchPosition, target, punch, duration, vibrato, elasticity);
}

TweenHandle Tween::PunchRotation(Transform& target, Vec3 punchEuler, float duration, int vibrato,
                                 float elasticity) {
  return MakeEnvelope(TweenKind::PunchRotation, target, punchEuler, duration, vibrato, elasticity);
}

TweenHandle Tween::PunchScale(Transform& target, Vec3 punch, float duration, int vibrato,
                              float elasticity) {
  return MakeEnvelope(TweenKind::PunchScale, target, punch, duration, vibrato, elasticity);
}

TweenHandle Tween::ShakePosition(Transform& target, float duration, Vec3 strength, int vibrato) {
  return MakeEnvelope(TweenKind::ShakePosition, target, strength, duration, vibrato, 1);
}

TweenHandle Tween::ShakeRotation(Transform& target, float duration, Vec3 strength, int vibrato) {
  return MakeEnvelope(TweenKind::ShakeRotation, target, strength, duration, vibrato, 1);
}

TweenHandle Tween::Value(World& world, float from, float to, float duration,
                         std::function<void(float)> setter) {
  // Without a target, Tween::Kill and KillAll cannot match this tween; stopping it early takes its
  // handle.
  TweenHandle h = Make(world.GetRun(), TweenKind::Value, nullptr, duration);
  TweenState& s = *h.State();
  s.from.x = from;
  s.to.x = to;
  s.setter = std::move(setter);
  return h;
}

int Tween::Kill(Transform& target, bool complete) {
  TweenSystem* system = target.GetRun().Find<TweenSystem>();
  return system ? system->KillAll(target, complete) : 0;
}

// ---- the system --------------------------------------------------------------------------

TweenSystem::TweenSystem(Run& run) : run_(run), self_(std::make_shared<TweenSystem* const>(this)) {}
// Defined here because destroying the owned states needs the complete TweenState type.
TweenSystem::~TweenSystem() = default;

TweenHandle TweenSystem::Add(std::unique_ptr<TweenState> state) {
  state->id = nextId_++;
  // The raw pointer stays valid as tweens_ grows, because each state has its own heap allocation.
  byId_[state->id] = state.get();
  tweens_.push_back(std::move(state));
  return TweenHandle(self_, tweens_.back()->id);
}

TweenState* TweenSystem::Find(uint64_t id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

void TweenSystem::Finish(TweenState& s, bool complete) {
  if (s.ended) return;
  // Marked and unregistered before any callback runs, so a completion that kills its own handle
  // finds nothing and cannot finish the tween twice.
  s.ended = true;
  byId_.erase(s.id);
  // A plain kill leaves the target where it is and skips the completion.
  if (!complete) return;
  Transform* t = s.target.Get();
  if (t || s.kind == TweenKind::Value) {
    // A tween killed during its delay has no start pose yet, and Apply needs one for punches,
    // shakes and paths.
    if (!s.started) Begin(s, t, run_.GetRandom());
    Apply(s, t, EndFraction(s));
  }
  if (s.onComplete) s.onComplete();
}

int TweenSystem::KillAll(const Transform& target, bool complete) {
  int n = 0;
  // Walks by index because a completion called from Finish may append tweens, which would
  // invalidate iterators.
  for (size_t i = 0; i < tweens_.size(); ++i) {
    TweenState& s = *tweens_[i];
    if (s.ended || s.target.Get() != &target) continue;
    Finish(s, complete);
    ++n;
  }
  return n;
}

void TweenSystem::Advance(TweenState& s, float dt) {
  Transform* t = s.target.Get();
  if (s.kind != TweenKind::Value && !t) {
    Finish(s, false);  // its target is gone
    return;
  }
  s.elapsed += dt;
  // Time beyond the delay is not lost: with a delay of 0.5 and 0.6 elapsed, the tween starts 0.1
  // in.
  const double time = s.elapsed - s.delay;
  if (time < 0) return;
  if (!s.started) {
    s.started = true;
    Begin(s, t, run_.GetRandom());
  }
  // Infinity makes a tween of zero duration with a finite loop count finish on its first step
  // after the delay.
  const double runs = s.duration > 0 ? time / s.duration : std::numeric_limits<double>::infinity();
  // Tested before the fraction is taken, so the last step lands exactly on the end pose instead of
  // wrapping into another run.
  if (s.loops >= 0 && runs >= s.loops) {
    Finish(s, true);
    return;
  }
  // For duration 2 and time 3.5, runs is 1.75: run 1, fraction 0.75. Under ping-pong run 1 is odd,
  // so the target is on its way back at 0.25.
  const double run = std::floor(runs);
  float fraction = static_cast<float>(runs - run);
  if (s.loopType == LoopType::PingPong && static_cast<int64_t>(run) % 2 == 1)
    fraction = 1 - fraction;
  Apply(s, t, fraction);
}

void TweenSystem::Animate(Run& run) {
  const Time& time = run.GetTime();
  // Tweens made during the pass (by a completion) start next frame.
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    // The reference survives a completion that appends tweens, since only the pointers in the
    // vector move.
    TweenState& s = *tweens_[i];
    if (!s.ended) Advance(s, s.unscaled ? time.unscaledDeltaTime : time.deltaTime);
  }
  // Removal waits until the loop is over; erasing earlier would shift the indexes and could free
  // the state whose callback is running.
  std::erase_if(tweens_, [](const std::unique_ptr<TweenState>& s) { return s->ended; });
}

}  // namespace gw
