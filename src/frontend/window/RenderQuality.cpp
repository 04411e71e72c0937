#include "frontend/window/RenderQuality.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace gw {

QualityLook QualityLookOf(int level) {
  // Simple (0) draws the cheapest frame; Beautiful (3) adds shadows and 4x anti-aliasing;
  // Fantastic (5) a finer, softer shadow map.
  static constexpr std::array<QualityLook, 6> kLooks = {{
      {0, 0, 0},
      {1024, 0, 0},
      {1024, 1, 2},
      {2048, 1, 4},
      {2048, 2, 4},
      {3072, 2, 4},
  }};
  return kLooks[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(kLooks.size()) - 1))];
}

Mat4 FitShadowVolume(const std::array<Vec3, 8>& corners, Vec3 toLight, float casterReach,
                     int mapSize, float* texelMetres) {
  Vec3 centre(0);
  for (const Vec3& c : corners) centre += c / 8.0f;
  float radius = 0;
  for (const Vec3& c : corners) radius = std::max(radius, glm::length(c - centre));
  // Rounded up to a centimetre, so that float noise in the corners does not resize the box.
  radius = std::max(std::ceil(radius * 100.0f) / 100.0f, 0.01f);

  // The sun's view is fixed in the world (its origin at the world's), so that snapping the
  // box to its texels means the same texels from frame to frame.
  const Vec3 up = std::abs(toLight.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
  const Mat4 view = glm::lookAt(Vec3(0), -toLight, up);
  const Vec3 c = Vec3(view * glm::vec4(centre, 1));
  const float texel = 2 * radius / static_cast<float>(std::max(mapSize, 1));
  const float x = std::floor(c.x / texel) * texel;
  const float y = std::floor(c.y / texel) * texel;
  if (texelMetres) *texelMetres = texel;
  // GL's view looks down -z: a point at view z lies -z ahead.
  const float nearest = -c.z - radius - casterReach;
  const float farthest = -c.z + radius;
  // The snapped centre may sit up to a texel off the true one: widen by that.
  const float half = radius + texel;
  return glm::ortho(x - half, x + half, y - half, y + half, nearest, farthest) * view;
}

std::array<Vec3, 8> FrustumCorners(const Mat4& viewProjection) {
  const Mat4 inverse = glm::inverse(viewProjection);
  std::array<Vec3, 8> corners;
  for (int i = 0; i < 8; ++i) {
    const glm::vec4 p =
        inverse * glm::vec4(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f, 1.0f);
    corners[static_cast<size_t>(i)] = Vec3(p) / p.w;
  }
  return corners;
}

}  // namespace gw
