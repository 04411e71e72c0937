// The renderer's arithmetic: what each quality level draws, and the sun's shadow volume
// fitted around the camera's view.

#include "frontend/window/RenderQuality.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace gw {
namespace {

TEST(RenderQuality, SimpleDrawsPlainBeautifulAddsShadowsAndFantasticSofterOnes) {
  EXPECT_EQ(QualityLookOf(0), (QualityLook{0, 0, 0}));
  const QualityLook beautiful = QualityLookOf(3), fantastic = QualityLookOf(5);
  EXPECT_GT(beautiful.shadowMapSize, 0);
  EXPECT_GE(beautiful.antiAliasing, 2);
  EXPECT_GT(fantastic.shadowMapSize, beautiful.shadowMapSize);
  EXPECT_GT(fantastic.shadowSoftness, beautiful.shadowSoftness);
  EXPECT_EQ(fantastic.antiAliasing, 4);
  // Levels in between never cost less than the one below; levels outside the table are
  // kept to its ends.
  for (int level = 1; level <= 5; ++level) {
    EXPECT_GE(QualityLookOf(level).shadowMapSize, QualityLookOf(level - 1).shadowMapSize);
    EXPECT_GE(QualityLookOf(level).antiAliasing, QualityLookOf(level - 1).antiAliasing);
  }
  EXPECT_EQ(QualityLookOf(-1), QualityLookOf(0));
  EXPECT_EQ(QualityLookOf(9), QualityLookOf(5));
}

glm::vec3 Clip(const Mat4& m, Vec3 p) {
  const glm::vec4 c = m * glm::vec4(p, 1);
  return glm::vec3(c) / c.w;
}

bool Inside(glm::vec3 c) {
  return std::abs(c.x) <= 1.0001f && std::abs(c.y) <= 1.0001f && std::abs(c.z) <= 1.0001f;
}

// A camera 8 m up looking down the site at 20 degrees, its first 60 m.
std::array<Vec3, 8> View(Vec3 eye) {
  const Mat4 view = glm::lookAt(eye, eye + Vec3{0, -0.34f, 0.94f}, Vec3{0, 1, 0});
  return FrustumCorners(glm::perspective(glm::radians(60.0f), 16 / 9.0f, 0.3f, 60.0f) * view);
}

TEST(RenderQuality, TheShadowVolumeHoldsTheViewAndTheCastersTowardsTheSun) {
  // Low sun, high sun, and the sun straight overhead (where "up" cannot be the world's).
  for (Vec3 toLight :
       {glm::normalize(Vec3{0.4f, 1, -0.3f}), glm::normalize(Vec3{1, 0.2f, 0}), Vec3{0, 1, 0}}) {
    const std::array<Vec3, 8> corners = View({3, 8, -20});
    float texel = 0;
    const Mat4 light = FitShadowVolume(corners, toLight, 80, 2048, &texel);
    for (const Vec3& c : corners) {
      EXPECT_TRUE(Inside(Clip(light, c))) << toLight.x << "," << toLight.y;
      // A crane's jib 70 m up the sun's ray from the far corner still casts.
      EXPECT_TRUE(Inside(Clip(light, c + toLight * 70.0f))) << toLight.x << "," << toLight.y;
    }
    EXPECT_GT(texel, 0);
    EXPECT_LT(texel, 0.1f) << "a 2048 map over the first 60 m";
  }
}

TEST(RenderQuality, TheShadowVolumeMovesInWholeTexels) {
  // As the camera creeps, a fixed point of the world stays on the same place of a texel.
  const Vec3 toLight = glm::normalize(Vec3{0.4f, 1, -0.3f});
  const Vec3 post{5, 0, 10};
  const int size = 1024;
  const float first = Clip(FitShadowVolume(View({0, 8, -20}), toLight, 80, size), post).x;
  for (float step : {0.013f, 0.21f, 1.7f}) {
    const float x = Clip(FitShadowVolume(View({step, 8, -20}), toLight, 80, size), post).x;
    const float texels = (x - first) * size / 2;
    EXPECT_NEAR(texels, std::round(texels), 0.02f) << step;
  }
}

}  // namespace
}  // namespace gw
