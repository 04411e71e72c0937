/*
 * Evaluates a curve by holding its end values outside the keys and blending the two neighbouring
 * keys between them.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace gw {

Vec3 AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return vec3::Zero;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The returns above ensure that a key exists on both sides.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  const float span = b.time - a.time;
  float f = span > 0 ? (time - a.time) / span : 1.0f;
  switch (interpolation) {
    case CurveInterpolation::Constant:
      return a.value;
    case CurveInterpolation::Smooth:
      // Eases in and out: 0.25 becomes 0.15625, while 0.5 stays.
      f = f * f * (3 - 2 * f);
      break;
    case CurveInterpolation::Linear:
      break;
  }
  return glm::mix(a.value, b.value, f);
}

}  // namespace gw
