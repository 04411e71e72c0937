#include "engine/vehicle/CameraShaker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Run.h"
#include "engine/core/Transform.h"

namespace gw {

namespace {

// Smooth 1D gradient noise in about -1..1.
float Noise(float x) {
  // Hashes a lattice index to a repeatable slope in -1..1: low bits of 0 give -1 and 65535 gives
  // 1.
  auto gradient = [](int32_t i) {
    uint32_t h = static_cast<uint32_t>(i) * 2654435761u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return (h & 0xffff) / 32767.5f - 1.0f;
  };
  const float fl = std::floor(x);
  const int32_t i = static_cast<int32_t>(fl);
  const float f = x - fl;
  // Smoothstep weight, flat at both ends, so neighbouring cells join without a kink. The noise is
  // 0 at whole x.
  const float u = f * f * (3 - 2 * f);
  const float a = gradient(i) * f, b = gradient(i + 1) * (f - 1);
  return 2.0f * (a + (b - a) * u);
}

}  // namespace

void CameraShaker::ShakeOnce(float magnitude, float roughness, float fadeInTime,
                             float fadeOutTime) {
  Shake s;
  s.magnitude = magnitude;
  s.roughness = roughness;
  s.fadeIn = std::max(fadeInTime, 0.0f);
  s.fadeOut = std::max(fadeOutTime, 0.0f);
  Random& random = GetRun().GetRandom();
  for (float& seed : s.seed) seed = random.Range(0.0f, 1000.0f);
  shakes_.push_back(s);
}

void CameraShaker::LateUpdate() {
  if (shakes_.empty() && !applied_) return;
  const float dt = GetRun().GetTime().deltaTime;
  Vec3 position{}, euler{};
  for (Shake& s : shakes_) {
    s.age += dt;
    // Fades in over fadeIn, then out over fadeOut.
    float amount;
    if (s.age < s.fadeIn)
      amount = s.age / s.fadeIn;
    else if (s.fadeOut > 0)
      amount = 1.0f - (s.age - s.fadeIn) / s.fadeOut;
    else
      amount = 0.0f;
    amount = std::clamp(amount, 0.0f, 1.0f);
    const float tick = s.age * s.roughness;
    const float m = s.magnitude * amount;
    Vec3 n{Noise(s.seed[0] + tick), Noise(s.seed[1] + tick), Noise(s.seed[2] + tick)};
    Vec3 r{Noise(s.seed[3] + tick), Noise(s.seed[4] + tick), Noise(s.seed[5] + tick)};
    position += n * positionInfluence * m;
    euler += r * rotationInfluence * m;
  }
  std::erase_if(shakes_, [](const Shake& s) { return s.age >= s.fadeIn + s.fadeOut; });
  Apply(position, euler);
}

void CameraShaker::Apply(Vec3 position, Vec3 euler) {
  Transform& t = GetTransform();
  // Whoever wrote the transform since our last write set the new rest pose.
  if (!applied_ || t.LocalPosition() != writtenPosition_ || t.LocalRotation() != writtenRotation_) {
    restPosition_ = t.LocalPosition();
    restRotation_ = t.LocalRotation();
  }
  offsetPosition_ = position;
  offsetEuler_ = euler;
  const bool still = position == vec3::Zero && euler == vec3::Zero;
  t.SetLocalPosition(restPosition_ + position);
  // At rest the stored rotation is written back as it is, without a multiplication that could
  // round it.
  t.SetLocalRotation(still ? restRotation_ : restRotation_ * FromEuler(euler));
  // Read back from the transform, so that rounding inside it is not mistaken for somebody else's
  // write on the next call.
  writtenPosition_ = t.LocalPosition();
  writtenRotation_ = t.LocalRotation();
  applied_ = !still;
}

void CameraShaker::BaseMoved() {
  // Clearing the flag makes Apply take the current pose as rest, even if it happens to equal the
  // last written one.
  applied_ = false;  // the follower's pose is the rest pose now
  if (!shakes_.empty()) Apply(offsetPosition_, offsetEuler_);
}

void CameraShaker::OnDisable() {
  // Leaves the object at rest.
  if (applied_) Apply(vec3::Zero, vec3::Zero);
  shakes_.clear();
}

}  // namespace gw
