// The primitives' triangles and which way round they turn on the screen: what back-face
// culling relies on to drop only the faces that cannot be seen.

#include "frontend/window/GpuMeshes.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Run.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "frontend/window/RenderQuality.h"

namespace gw {
namespace {

using Point = std::tuple<float, float, float>;
Point Key(Vec3 v) { return {v.x, v.y, v.z}; }

const char* Name(PrimitiveMesh kind) {
  switch (kind) {
    case PrimitiveMesh::Box:
      return "Box";
    case PrimitiveMesh::Sphere:
      return "Sphere";
    case PrimitiveMesh::Cylinder:
      return "Cylinder";
    case PrimitiveMesh::Capsule:
      return "Capsule";
    case PrimitiveMesh::Plane:
      return "Plane";
    case PrimitiveMesh::Quad:
      return "Quad";
  }
  return "?";
}

constexpr PrimitiveMesh kAll[] = {PrimitiveMesh::Box,      PrimitiveMesh::Sphere,
                                  PrimitiveMesh::Cylinder, PrimitiveMesh::Capsule,
                                  PrimitiveMesh::Plane,    PrimitiveMesh::Quad};

TEST(GpuMeshes, ClosedPrimitivesAreWoundClockwiseFromOutsideWithoutHoles) {
  for (PrimitiveMesh kind : kAll) {
    SCOPED_TRACE(Name(kind));
    const std::vector<Vec3> t = PrimitiveTriangles(kind);
    ASSERT_FALSE(t.empty());
    ASSERT_EQ(t.size() % 3, 0u);
    // Each edge as it runs in its triangle: in a closed, consistently wound mesh every edge
    // runs once each way, so a missing face or one wound the other way leaves one unmatched.
    std::map<std::pair<Point, Point>, int> edges;
    int inward = 0, outward = 0;
    for (size_t i = 0; i < t.size(); i += 3) {
      const Vec3 a = t[i], b = t[i + 1], c = t[i + 2];
      const Vec3 n = glm::cross(b - a, c - a);
      EXPECT_GT(glm::length(n), 1e-6f) << "a degenerate triangle at " << i;
      // All the closed ones are convex and centred: out is away from the middle.
      const float side = glm::dot(n, (a + b + c) / 3.0f);
      (side < 0 ? inward : outward) += 1;
      for (int e = 0; e < 3; ++e) ++edges[{Key(t[i + e]), Key(t[i + (e + 1) % 3])}];
    }
    bool watertight = true;
    for (const auto& [edge, count] : edges) {
      EXPECT_EQ(count, 1) << "an edge used twice the same way";
      if (!edges.contains({edge.second, edge.first})) watertight = false;
    }
    EXPECT_EQ(PrimitiveIsClosed(kind), watertight);
    if (PrimitiveIsClosed(kind)) {
      EXPECT_EQ(outward, 0) << inward << " triangles wound right";
    }
  }
}

// Merged into a batch in world space, a cylinder placed plainly or mirrored stays wound
// clockwise from outside.
TEST(GpuMeshes, TrianglesMergedInWorldKeepTheirWindingUnderAMirror) {
  const std::vector<Vec3> cylinder = PrimitiveTriangles(PrimitiveMesh::Cylinder);
  const Vec3 centre{4, 0.5f, -2};
  const Mat4 placed = glm::rotate(glm::translate(Mat4(1), centre), 0.4f, Vec3{0, 1, 0});
  for (const Vec3 scale : {Vec3{1, 1, 1}, Vec3{-1, 1, 1}, Vec3{2, -0.5f, 1}, Vec3{-1, -1, -1}}) {
    SCOPED_TRACE(std::to_string(scale.x) + "," + std::to_string(scale.y) + "," +
                 std::to_string(scale.z));
    std::vector<Vec3> merged{{9, 9, 9}, {9, 9, 9}, {9, 9, 9}};  // already there: kept
    AppendInWorld(cylinder, glm::scale(placed, scale), merged);
    ASSERT_EQ(merged.size(), cylinder.size() + 3);
    int outward = 0;
    for (size_t i = 3; i < merged.size(); i += 3) {
      const Vec3 a = merged[i], b = merged[i + 1], c = merged[i + 2];
      outward += glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - centre) > 0;
    }
    EXPECT_EQ(outward, 0);
  }
}

// The signed area of a triangle on the screen (positive: counter-clockwise).
float ScreenArea(const Mat4& m, Vec3 a, Vec3 b, Vec3 c) {
  auto at = [&](Vec3 p) {
    const glm::vec4 q = m * glm::vec4(p, 1);
    return glm::vec2(q) / q.w;
  };
  const glm::vec2 u = at(b) - at(a), v = at(c) - at(a);
  return u.x * v.y - u.y * v.x;
}

// A box seen from all round, by the camera and by the sun, placed plainly, turned and
// stretched, and mirrored: the faces turned to the eye are those GL keeps as front faces
// when told which way round they turn, and none of them is culled.
TEST(GpuMeshes, TheFacesTurnedToTheEyeAreTheFrontFaces) {
  const std::vector<Vec3> box = PrimitiveTriangles(PrimitiveMesh::Box);
  const Vec3 centre{2, 1, 3};
  const struct {
    const char* name;
    Mat4 model;
  } models[] = {
      {"plain", glm::translate(Mat4(1), centre)},
      {"turned and stretched", glm::scale(glm::rotate(glm::translate(Mat4(1), centre), 0.7f,
                                                      glm::normalize(Vec3{1, 2, 0.5f})),
                                          Vec3{3, 0.2f, 1.5f})},
      {"mirrored", glm::scale(glm::translate(Mat4(1), centre), Vec3{-1, 1, 1})},
      {"mirrored twice", glm::scale(glm::translate(Mat4(1), centre), Vec3{-1, -2, 1})},
      {"mirrored and turned",
       glm::scale(glm::rotate(glm::translate(Mat4(1), centre), 2.1f, Vec3{0, 1, 0}),
                  Vec3{1, 1, -0.5f})},
  };
  const Mat4 projection = glm::perspective(glm::radians(60.0f), 16 / 9.0f, 0.3f, 500.0f);
  const Vec3 eyes[] = {{0, 0, -8}, {0, 0, 8},  {8, 0, 0},  {-8, 0, 0},
                       {0, 8, 0},  {0, -8, 0}, {5, 6, -7}, {-6, -4, 5}};
  for (const auto& m : models)
    for (const Vec3& offset : eyes) {
      SCOPED_TRACE(std::string(m.name) + " from " + std::to_string(offset.x) + "," +
                   std::to_string(offset.y) + "," + std::to_string(offset.z));
      const Vec3 eye = centre + offset;
      const Mat4 camera = projection * CameraView(eye, LookRotation(centre - eye));
      // The sun along the same line, its volume fitted round the camera's view.
      const Vec3 toLight = glm::normalize(offset);
      const Mat4 sun = FitShadowVolume(FrustumCorners(camera), toLight, 80, 1024);
      for (const Mat4* viewProjection : {&camera, &sun}) {
        const Mat4 all = *viewProjection * m.model;
        const bool ccw = FrontIsCounterClockwise(all);
        int seen = 0;
        for (size_t i = 0; i < box.size(); i += 3) {
          const Vec3 a = m.model * glm::vec4(box[i], 1), b = m.model * glm::vec4(box[i + 1], 1),
                     c = m.model * glm::vec4(box[i + 2], 1);
          // Which way is out, from the shape alone (not from the winding under test).
          const Vec3 middle = (a + b + c) / 3.0f;
          Vec3 out = glm::normalize(glm::cross(b - a, c - a));
          if (glm::dot(out, middle - centre) < 0) out = -out;
          const Vec3 toEye = viewProjection == &camera ? eye - middle : toLight;
          const float facing = glm::dot(out, glm::normalize(toEye));
          if (std::abs(facing) < 1e-3f) continue;  // edge-on
          const float area = ScreenArea(*viewProjection, a, b, c);
          const bool front = ccw ? area > 0 : area < 0;
          EXPECT_EQ(front, facing > 0)
              << (viewProjection == &camera ? "camera" : "sun") << ", triangle " << i / 3;
          seen += facing > 0;
        }
        EXPECT_GE(seen, 2) << "at least one face of the box is turned to the eye";
      }
    }
}

// What the game places over the world (the progress cue) lands where the window draws the
// world: the camera's own projection agrees with the window's view and perspective.
TEST(GpuMeshes, ACamerasScreenPointsAreWhereTheWindowDrawsThem) {
  gw::Run run;
  GameObject& eye = run.GetWorld().CreateGameObject("Eye");
  eye.GetTransform().SetPositionAndRotation({-15, 4.25f, -8},
                                            glm::quat(glm::radians(Vec3{15, 20, 0})));
  Camera& camera = eye.AddComponent<Camera>();
  for (const Screen screen : {Screen{1280, 720}, Screen{1024, 768}, Screen{2560, 1080}}) {
    const float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    const Mat4 viewProjection =
        glm::perspective(glm::radians(camera.fieldOfView), aspect, camera.nearClipPlane,
                         camera.farClipPlane) *
        CameraView(eye.GetTransform().Position(), eye.GetTransform().Rotation());
    for (const Vec3 world : {Vec3{-15, 1.9f, 6}, Vec3{-10, 0, 20}, Vec3{-30, 5, 2}}) {
      const glm::vec4 clip = viewProjection * glm::vec4(world, 1);
      const Vec2 drawn = (Vec2(clip) / clip.w * 0.5f + 0.5f) * Vec2(screen.width, screen.height);
      const std::optional<Vec2> seen = camera.WorldToScreenPoint(world, screen);
      ASSERT_TRUE(seen);
      EXPECT_NEAR(seen->x, drawn.x, 0.05f) << screen.width;
      EXPECT_NEAR(seen->y, drawn.y, 0.05f) << screen.width;
    }
  }
  EXPECT_FALSE(camera.WorldToScreenPoint({-15, 4, -20}, Screen{})) << "behind the eye";
}

}  // namespace
}  // namespace gw
