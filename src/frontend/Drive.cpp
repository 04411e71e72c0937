#include "frontend/Drive.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/vehicle/Joystick.h"

namespace gw {

namespace {

// How the stick is worked. Speeds in metres per second (of game time), angles in radians.
constexpr float kFullLockAngle = 0.5f;     // a bearing this far off is steered at full lock
constexpr float kApproachDecel = 2.5f;     // the speed allowed near the point stops in time
constexpr float kMinApproachSpeed = 0.6f;  // keeps a slow machine creeping up to the point
constexpr float kMaxApproachSpeed = 12.0f;
constexpr float kMinTurnShare = 0.35f;  // of the approach speed kept while turning hard
constexpr float kThrottleGain = 0.8f;   // stick per m/s of speed error
constexpr float kRestSpeed = 0.2f;      // slower than this counts as stopped
constexpr float kSpeedWindow = 0.1f;    // seconds of game time the speed is measured over
// No headway: the best distance so far has not shrunk by kHeadway in kStallSeconds.
constexpr float kHeadway = 0.3f;
constexpr double kStallSeconds = 2.5;
constexpr double kBackOffSeconds = 1.2;
constexpr float kBackOffThrottle = -0.6f;

Vec3 Flat(Vec3 v) { return {v.x, 0.0f, v.z}; }

Vec3 FlatDirection(Vec3 v, Vec3 fallback) {
  Vec3 f = Flat(v);
  float length = glm::length(f);
  return length > 1e-4f ? f / length : fallback;
}

// Speed over the ground from the positions of the last few frames; physics steps and frames do
// not line up, so a single frame's move says little.
class SpeedMeter {
 public:
  void Add(double gameTime, Vec3 position) {
    samples_.push_back({gameTime, Flat(position)});
    while (samples_.size() > 2 && gameTime - samples_[1].time >= kSpeedWindow) samples_.pop_front();
  }
  Vec3 Velocity() const {
    if (samples_.size() < 2) return {};
    const Sample& a = samples_.front();
    const Sample& b = samples_.back();
    double span = b.time - a.time;
    return span > 1e-6 ? (b.position - a.position) / static_cast<float>(span) : Vec3{};
  }
  // True once the speed has been measured over a full window.
  bool Measured() const {
    return samples_.size() >= 2 && samples_.back().time - samples_.front().time >= kSpeedWindow;
  }

 private:
  struct Sample {
    double time;
    Vec3 position;
  };
  std::deque<Sample> samples_;
};

}  // namespace

bool DriveTo(Run& run, GameObject& machine, Joystick& stick, const DriveGoal& goal,
             std::string& error) {
  Ref<GameObject> driven(machine);
  Ref<Joystick> held(stick);
  const Vec3 target{goal.x, 0.0f, goal.z};
  const Time& time = run.GetTime();
  const double start = time.unscaledTime;
  SpeedMeter meter;
  Vec3 forward = vec3::Forward;
  Vec3 right = vec3::Right;
  float best = INFINITY;
  double bestAt = 0.0;
  double backOffUntil = -1.0;
  float backOffSteer = 0.0f;
  float lastSteer = 0.0f;
  Vec3 position = Flat(machine.GetTransform().Position());

  auto letGo = [&] {
    if (held) held->Release();
  };
  auto where = [&] {
    return fmt::format("it ended at ({:.1f}, {:.1f}), {:.1f} m off", position.x, position.z,
                       glm::length(target - position));
  };
  for (;;) {
    const double elapsed = time.unscaledTime - start;
    if (!driven || !driven->ActiveInHierarchy()) {
      letGo();
      error = fmt::format("\"{}\" went away after {:.1f} s", machine.Name(), elapsed);
      return false;
    }
    if (!held || !held->IsActiveAndEnabled()) {
      error = fmt::format("the joystick was hidden after {:.1f} s; {}", elapsed, where());
      return false;
    }
    const Transform& t = driven->GetTransform();
    position = Flat(t.Position());
    meter.Add(time.time, position);
    forward = FlatDirection(t.Forward(), forward);
    right = FlatDirection(t.Right(), right);
    const Vec3 toTarget = target - position;
    const float distance = glm::length(toTarget);
    const Vec3 velocity = meter.Velocity();
    const float along = glm::dot(velocity, forward);

    if (distance <= goal.within && meter.Measured() && glm::length(velocity) < kRestSpeed) {
      letGo();
      return true;
    }
    if (elapsed >= goal.seconds - 1e-9 || run.QuitRequested()) {
      letGo();
      error = fmt::format("not within {:g} m of ({:g}, {:g}) after {:g} s: {}", goal.within, goal.x,
                          goal.z, goal.seconds, where());
      return false;
    }

    float steer = 0.0f;
    float throttle = 0.0f;
    if (distance <= goal.within) {
      // There: brake against whatever motion is left.
      throttle = std::clamp(-along * kThrottleGain * 2.0f, -1.0f, 1.0f);
    } else if (elapsed < backOffUntil) {
      steer = backOffSteer;
      throttle = kBackOffThrottle;
    } else {
      float bearing = std::atan2(glm::dot(toTarget, right), glm::dot(toTarget, forward));
      // Right behind: keep turning the way already chosen instead of flipping each frame.
      if (std::abs(bearing) > 2.6f && lastSteer != 0.0f)
        bearing = std::copysign(std::abs(bearing), lastSteer);
      steer = std::clamp(bearing / kFullLockAngle, -1.0f, 1.0f);
      float wanted = std::clamp(
          std::sqrt(2.0f * kApproachDecel * std::max(distance - 0.5f * goal.within, 0.0f)),
          kMinApproachSpeed, kMaxApproachSpeed);
      wanted *= std::clamp(std::cos(bearing), kMinTurnShare, 1.0f);
      throttle = std::clamp((wanted - along) * kThrottleGain, -1.0f, 1.0f);

      if (distance < best - kHeadway) {
        best = distance;
        bestAt = elapsed;
      } else if (elapsed - bestAt > kStallSeconds) {
        // Back off with the wheel the other way: the nose swings towards the point.
        backOffUntil = elapsed + kBackOffSeconds;
        backOffSteer = bearing >= 0.0f ? -1.0f : 1.0f;
        best = distance;
        bestAt = backOffUntil;
      }
    }
    lastSteer = steer;
    held->SetAxis("Horizontal", steer);
    held->SetAxis("Vertical", throttle);
    run.Frame();
  }
}

}  // namespace gw
