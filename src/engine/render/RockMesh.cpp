/*
 * Builds a rock by pushing lumps out of a sphere, cutting its underside and fitting it to the unit
 * box. Awake picks the seed, has Build fill the MeshFilter's mesh, then scales and shifts the
 * result if `size` or `centre` ask for it. The same settings draw the same random numbers, and so
 * give the same shape.
 */
#include "engine/render/RockMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/render/Mesh.h"

namespace gw {

namespace {

// An octahedron split twice: 128 faces, enough for lumps, few enough to stay faceted.
void Sphere(std::vector<Vec3>& points, std::vector<int>& faces) {
  points = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  faces = {2, 4, 0, 2, 0, 5, 2, 5, 1, 2, 1, 4, 3, 0, 4, 3, 5, 0, 3, 1, 5, 3, 4, 1};
  // Each level cuts a face into four: 6 points and 8 faces become 18 and 32, then 66 and 128.
  for (int level = 0; level < 2; ++level) {
    std::map<std::pair<int, int>, int> middles;
    auto middle = [&](int a, int b) {
      // The smaller index goes first, so the two faces along an edge find the same middle point.
      // Separate points could not be told apart by position, but would double the vertices.
      const auto key = std::minmax(a, b);
      if (auto it = middles.find(key); it != middles.end()) return it->second;
      points.push_back(
          glm::normalize(points[static_cast<size_t>(a)] + points[static_cast<size_t>(b)]));
      const int made = static_cast<int>(points.size()) - 1;
      middles.emplace(key, made);
      return made;
    };
    std::vector<int> split;
    for (size_t f = 0; f < faces.size(); f += 3) {
      const int a = faces[f], b = faces[f + 1], c = faces[f + 2];
      const int ab = middle(a, b), bc = middle(b, c), ca = middle(c, a);
      split.insert(split.end(), {a, ab, ca, b, bc, ab, c, ca, bc, ab, bc, ca});
    }
    faces = std::move(split);
  }
}

}  // namespace

void RockMesh::Build(Mesh& mesh, int seed, float roughness, float flatBottom) {
  std::vector<Vec3> points;
  std::vector<int> faces;
  Sphere(points, faces);
  // Lumps: a few random directions push the surface out around them, others press it in.
  Random random(static_cast<uint64_t>(seed) * 2654435761u + 17);
  std::array<std::pair<Vec3, float>, 7> lumps;
  for (auto& [at, height] : lumps) {
    // The small shift guards against normalizing a zero vector.
    at = glm::normalize(random.InsideUnitSphere() + Vec3{0, 0, 1e-3f});
    height = random.Range(-0.6f, 1.0f) * roughness;
  }
  for (Vec3& p : points) {
    float r = 1;
    for (const auto& [at, height] : lumps)
      r += height * std::pow(std::max(glm::dot(p, at), 0.0f), 3);
    // Deep dents stop at 0.3 of the radius, so the surface cannot pass through the centre.
    p *= std::max(r, 0.3f);
    // The sphere is 2 wide and the final box 1, hence the doubling: -0.3 cuts at -0.6, and -0.5 at
    // -1, the foot of the plain sphere.
    p.y = std::max(p.y, flatBottom * 2);
  }
  // Fit the unit box on each axis.
  Vec3 low{1e9f}, high{-1e9f};
  for (const Vec3& p : points) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  const Vec3 centre = (low + high) * 0.5f;
  // The lower limit keeps a flattened axis from dividing by zero.
  const Vec3 size = glm::max(high - low, Vec3{1e-4f});
  for (Vec3& p : points) p = (p - centre) / size;
  mesh.Clear();
  // Vertices go before triangles, because SetTriangles checks its indices against them.
  mesh.SetVertices(std::move(points));
  mesh.SetTriangles(std::move(faces));
}

void RockMesh::Awake() {
  MeshFilter* filter = GetComponent<MeshFilter>();
  if (!filter) filter = &GetGameObject().AddComponent<MeshFilter>();
  Mesh& mesh = filter->GetMesh();
  int shape = seed;
  if (shape == 0) {
    // Positions are rounded to tenths: 1.23 becomes 12. Rocks in the same cell get the same shape.
    const Vec3 at = glm::round(GetTransform().Position() * 10.0f);
    // Goes through a signed integer because turning a negative float straight into an unsigned one
    // is undefined.
    auto cell = [](float v) { return static_cast<uint32_t>(static_cast<int32_t>(v)); };
    const uint32_t hash = cell(at.x) * 73856093u ^ cell(at.y) * 19349663u ^ cell(at.z) * 83492791u;
    shape = static_cast<int>(hash & 0x7fffffffu) | 1;  // never 0
  }
  Build(mesh, shape, roughness, flatBottom);
  if (size == Vec3{1, 1, 1} && centre == Vec3{0, 0, 0}) return;
  // The vertex count does not change, so SetVertices keeps the triangles.
  std::vector<Vec3> placed = mesh.Vertices();
  for (Vec3& p : placed) p = p * size + centre;
  mesh.SetVertices(std::move(placed));
}

}  // namespace gw
