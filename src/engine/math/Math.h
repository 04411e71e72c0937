#pragma once
// Vectors, quaternions and the engine's Euler-angle convention.
//
// Euler angles are in degrees and apply as Z, then X, then Y (roll, pitch,
// yaw) about the parent's axes, so a yaw alone turns about the world up axis.
// Angles read back from a rotation are normalised into [0, 360).

#define GLM_FORCE_XYZW_ONLY
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <string_view>

namespace gw {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

// "#rrggbb" or "#rrggbbaa" (hex digits in either case); nothing for anything else.
std::optional<Color> ParseHexColor(std::string_view text);

inline constexpr float Deg2Rad = 0.017453292519943295f;
inline constexpr float Rad2Deg = 57.29577951308232f;

inline const Quat QuatIdentity{1, 0, 0, 0};  // w, x, y, z

namespace vec3 {
inline constexpr Vec3 Zero{0, 0, 0};
inline constexpr Vec3 One{1, 1, 1};
inline constexpr Vec3 Up{0, 1, 0};
inline constexpr Vec3 Forward{0, 0, 1};
inline constexpr Vec3 Right{1, 0, 0};
}  // namespace vec3

// Wraps an angle in degrees into [0, 360).
float NormalizeAngle(float degrees);

// Rotation from Euler angles in degrees (Z, then X, then Y).
Quat FromEuler(Vec3 degrees);
inline Quat FromEuler(float x, float y, float z) { return FromEuler(Vec3{x, y, z}); }

// Euler angles in degrees, each in [0, 360), that FromEuler maps back to q.
Vec3 ToEuler(Quat q);

// Rotation by `degrees` about `axis` (need not be normalised).
Quat AngleAxis(float degrees, Vec3 axis);

// Rotation that looks along `forward` with `up` as the up hint.
Quat LookRotation(Vec3 forward, Vec3 up = vec3::Up);

float Clamp(float v, float lo, float hi);
float Clamp01(float v);
float Lerp(float a, float b, float t);
float LerpAngle(float a, float b, float t);
float MoveTowards(float current, float target, float maxDelta);
float DeltaAngle(float current, float target);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);
Quat Slerp(Quat a, Quat b, float t);
Quat RotateTowards(Quat from, Quat to, float maxDegrees);
float Angle(Quat a, Quat b);

}  // namespace gw
