#pragma once
// Tweens: transforms and values moved over time with easing, advanced in the frame's
// animation phase.
//
//   Tween::LocalRotate(arm, {0, 90, 0}, 2.0f).SetEase(Ease::InOutCubic).SetLoops(-1,
//   LoopType::PingPong); Tween::MovePath(hook, {a, b, c}, 4.0f).OnComplete([this] { Drop(); });
//
// A tween captures where its target is when it starts (after its delay), runs in scaled game
// time unless told otherwise, and finishes exactly on its end value (punches and shakes: back
// where they started). The default ease is OutQuad. A tween whose target is destroyed ends
// without completing. A tween belongs to its target's run (a value tween to the world's it is
// given). Handles may outlive their tween, and its run: they then do nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Run.h"
#include "engine/math/Math.h"

namespace gw {

class Transform;
class TweenSystem;
struct TweenState;

enum class TweenKind : uint8_t {
  Move,
  LocalMove,
  Path,
  Rotate,
  LocalRotate,
  Scale,
  PunchPosition,
  PunchRotation,
  PunchScale,
  ShakePosition,
  ShakeRotation,
  Value
};

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  OutBack
};
enum class LoopType { Restart, PingPong };  // ping-pong: there and back, a loop each way
enum class PathType { Linear, CatmullRom };

// The eased fraction for t in 0..1.
float Evaluate(Ease ease, float t);

class TweenHandle {
 public:
  TweenHandle() = default;
  // False once the tween has ended (or was never made).
  bool IsActive() const;
  // Ends the tween; with `complete` it first jumps to its end and runs its completion.
  void Kill(bool complete = false);
  TweenHandle& SetEase(Ease ease);
  // Number of runs; -1 repeats forever.
  TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
  TweenHandle& SetDelay(float seconds);
  // Runs on unscaled time: keeps going while the game clock is slowed.
  TweenHandle& SetUnscaledTime(bool unscaled = true);
  TweenHandle& OnComplete(std::function<void()> callback);

 private:
  friend class Tween;
  friend class TweenSystem;
  TweenHandle(std::weak_ptr<TweenSystem* const> system, uint64_t id)
      : system_(std::move(system)), id_(id) {}
  TweenSystem* Owner() const;
  TweenState* State() const;
  std::weak_ptr<TweenSystem* const> system_;
  uint64_t id_ = 0;
};

class Tween {
 public:
  static TweenHandle Move(Transform& target, Vec3 to, float duration);
  static TweenHandle LocalMove(Transform& target, Vec3 to, float duration);
  // Through the waypoints, from where the target is, at an even speed along the path.
  static TweenHandle MovePath(Transform& target, std::vector<Vec3> waypoints, float duration,
                              PathType type = PathType::Linear, bool local = false);
  // To a rotation given as Euler angles, the short way round.
  static TweenHandle Rotate(Transform& target, Vec3 euler, float duration);
  static TweenHandle LocalRotate(Transform& target, Vec3 euler, float duration);
  static TweenHandle Scale(Transform& target, Vec3 to, float duration);
  // Out along `punch` and back, swinging `vibrato` times; elasticity scales the swings back.
  static TweenHandle PunchPosition(Transform& target, Vec3 punch, float duration, int vibrato = 10,
                                   float elasticity = 1.0f);
  static TweenHandle PunchRotation(Transform& target, Vec3 punchEuler, float duration,
                                   int vibrato = 10, float elasticity = 1.0f);
  static TweenHandle PunchScale(Transform& target, Vec3 punch, float duration, int vibrato = 10,
                                float elasticity = 1.0f);
  // Random jolts within `strength` (per axis), `vibrato` of them, dying out by the end.
  static TweenHandle ShakePosition(Transform& target, float duration, Vec3 strength,
                                   int vibrato = 10);
  static TweenHandle ShakeRotation(Transform& target, float duration, Vec3 strength,
                                   int vibrato = 10);
  // A number from `from` to `to`, handed to `setter`, in the time of `world`'s run.
  static TweenHandle Value(World& world, float from, float to, float duration,
                           std::function<void(float)> setter);
  // Ends every tween on `target`; returns how many there were.
  static int Kill(Transform& target, bool complete = false);

 private:
  static TweenHandle MakeEnvelope(TweenKind kind, Transform& target, Vec3 amount, float duration,
                                  int vibrato, float elasticity);
};

// The run's tweens (run.Get<TweenSystem>()).
class TweenSystem final : public System {
 public:
  explicit TweenSystem(Run& run);
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;
  void Animate(Run& run) override;

  TweenHandle Add(std::unique_ptr<TweenState> state);
  TweenState* Find(uint64_t id) const;
  int KillAll(const Transform& target, bool complete);
  void Finish(TweenState& state, bool complete);
  size_t ActiveCount() const { return byId_.size(); }

 private:
  void Advance(TweenState& s, float dt);
  Run& run_;
  // What handles hold: it expires with the system, so a handle kept past its run is inert.
  std::shared_ptr<TweenSystem* const> self_;
  std::vector<std::unique_ptr<TweenState>> tweens_;
  std::unordered_map<uint64_t, TweenState*> byId_;
  uint64_t nextId_ = 1;
};

}  // namespace gw
