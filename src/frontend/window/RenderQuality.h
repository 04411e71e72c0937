#pragma once
// What the window's renderer does at each graphics quality level, and where it points the
// sun's shadow map. Pure arithmetic: no GL, so it is tested without a window.

#include <array>

#include "engine/math/Math.h"

namespace gw {

// The look of one quality level (levels 0 to 5 of assets/settings/QualitySettings.yaml).
struct QualityLook {
  int shadowMapSize = 0;   // texels per side of the sun's depth map; 0: no shadows
  int shadowSoftness = 0;  // the filter's reach in texels: (2n+1)^2 samples, each 2x2 filtered
  int antiAliasing = 0;    // samples per pixel; 0: drawn straight to the window
  friend bool operator==(const QualityLook&, const QualityLook&) = default;
};

// The look of `level`, kept within 0..5 (the names file may list fewer or more levels).
QualityLook QualityLookOf(int level);

// The sun's view-projection for a shadow map of `mapSize` texels: an orthographic box along
// `toLight` (unit, pointing at the sun) that holds every one of `corners` (the part of the
// camera's view that gets shadows) and reaches `casterReach` metres further towards the sun,
// so that whatever stands between them and the sun still casts. The box is the corners'
// bounding sphere, so it keeps its size as the camera turns, and it moves in whole texels,
// so shadow edges do not crawl as the camera moves. `texelMetres` gets one texel's width.
Mat4 FitShadowVolume(const std::array<Vec3, 8>& corners, Vec3 toLight, float casterReach,
                     int mapSize, float* texelMetres = nullptr);

// The eight corners (world space) of what a camera with `viewProjection` sees.
std::array<Vec3, 8> FrustumCorners(const Mat4& viewProjection);

}  // namespace gw
