/*
 * Draws uniform integers, floats and points from one shared generator that each draw advances, so
 * results depend on the seed and on call order.
 */
#include "engine/math/Random.h"

namespace gw {

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
  return d(engine_);
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  std::uniform_real_distribution<float> d(minInclusive, maxInclusive);
  return d(engine_);
}

Vec3 Random::InsideUnitSphere() {
  for (;;) {
    Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    // Points outside are drawn again; about 52% pass.
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace gw
