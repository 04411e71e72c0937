/*
 * Parses hex colors and supplies angle, quaternion and smoothing helpers on top of glm. Angles go
 * in and out in degrees and become radians only around the trigonometry. Nothing is stored between
 * calls; SmoothDamp's caller keeps its velocity.
 */
#include "engine/math/Math.h"

#include <algorithm>
#include <charconv>

namespace gw {

std::optional<Color> ParseHexColor(std::string_view text) {
  if (text.empty() || text[0] != '#') return std::nullopt;
  const std::string_view hex = text.substr(1);
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  // Alpha stays 1 when only six digits are given: "#FF8000" becomes 1, 0.502, 0, 1.
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < hex.size(); i += 2) {
    unsigned value = 0;
    auto [end, ec] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
    // from_chars stops at the first character that is no hex digit, so "1G" parses as 1 without an
    // error; comparing `end` rejects it.
    if (ec != std::errc() || end != hex.data() + i + 2) return std::nullopt;
    channels[i / 2] = static_cast<float>(value) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

// Wraps into 0..360, 360 excluded: -90 gives 270 and 725 gives 5.
float NormalizeAngle(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a < 0) a += 360.0f;
  // fmod of a tiny negative can round up to exactly 360.
  if (a >= 360.0f) a -= 360.0f;
  return a;
}

Quat FromEuler(Vec3 d) {
  Quat qx = glm::angleAxis(d.x * Deg2Rad, Vec3{1, 0, 0});
  Quat qy = glm::angleAxis(d.y * Deg2Rad, Vec3{0, 1, 0});
  Quat qz = glm::angleAxis(d.z * Deg2Rad, Vec3{0, 0, 1});
  // Applied to a vector right to left: z first, then x, then y. ToEuler relies on this order.
  return qy * qx * qz;
}

Vec3 ToEuler(Quat q) {
  // Inverse of R = Ry * Rx * Rz: the (2,1) element (row 1, col 2) is -sin(x).
  q = glm::normalize(q);
  glm::mat3 m = glm::mat3_cast(q);  // column-major: m[col][row]
  float sx = -m[2][1];
  // Rounding can push the value just past 1, where asin would return NaN.
  sx = std::clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  // Beyond about 89.2 degrees of pitch, the atan2 arguments below shrink towards zero and yaw and
  // roll can no longer be told apart.
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold the roll into the yaw.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {NormalizeAngle(x * Rad2Deg), NormalizeAngle(y * Rad2Deg), NormalizeAngle(z * Rad2Deg)};
}

Quat AngleAxis(float degrees, Vec3 axis) {
  float len = glm::length(axis);
  if (len < 1e-9f) return QuatIdentity;
  return glm::angleAxis(degrees * Deg2Rad, axis / len);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  float len = glm::length(forward);
  if (len < 1e-9f) return QuatIdentity;
  Vec3 f = forward / len;
  Vec3 r = glm::cross(up, f);
  // `up` is parallel to `forward`, so another axis has to stand in: with both at (0, 1, 0) this
  // gives (-1, 0, 0).
  if (glm::length(r) < 1e-6f) r = glm::cross(Vec3{0, 0, 1}, f);
  r = glm::normalize(r);
  Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

// Signed shortest way round: 350 to 10 is -340, which becomes 20.
float DeltaAngle(float current, float target) {
  float d = std::fmod(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
  Vec3 d = target - current;
  float len = glm::length(d);
  // The second test prevents a division by zero when maxDelta is negative.
  if (len <= maxDelta || len < 1e-9f) return target;
  return current + d / len * maxDelta;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  // Approximates exp(-x), the decay of a critically damped spring.
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // True when the step went past the target; `out` then snaps to it and the velocity becomes 0.
  if ((target - current > 0.0f) == (out > target)) {
    out = target;
    velocity = dt > 0 ? (out - target) / dt : 0;
  }
  return out;
}

Quat Slerp(Quat a, Quat b, float t) { return glm::slerp(a, b, Clamp01(t)); }

float Angle(Quat a, Quat b) {
  // q and -q are the same rotation, hence abs; min keeps acos within its domain.
  float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return 2.0f * std::acos(d) * Rad2Deg;
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle < 1e-4f) return to;
  // For 90 degrees apart and a limit of 30, t is 1/3.
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

}  // namespace gw
