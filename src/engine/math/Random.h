#pragma once
// Seedable random numbers, one generator per run, so tests and replays repeat.

#include <cstdint>
#include <random>

#include "engine/math/Math.h"

namespace gw {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : engine_(seed) {}

  void Seed(uint64_t seed) { engine_.seed(seed); }

  // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Uniform float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  // Uniform float in [0, 1].
  float Value() { return Range(0.0f, 1.0f); }
  // Uniform point inside the unit sphere.
  Vec3 InsideUnitSphere();

 private:
  std::mt19937_64 engine_;
};

}  // namespace gw
