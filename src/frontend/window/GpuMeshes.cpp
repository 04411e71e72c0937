#include "frontend/window/GpuMeshes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <unordered_map>
#include <vector>

#include "engine/render/Mesh.h"

namespace gw {

namespace {

using Triangles = std::vector<Vec3>;

void Quad(Triangles& t, Vec3 a, Vec3 b, Vec3 c, Vec3 d) { t.insert(t.end(), {a, b, c, a, c, d}); }

Triangles BoxMesh() {
  Triangles t;
  const float h = 0.5f;
  const Vec3 p[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                     {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
  Quad(t, p[0], p[1], p[2], p[3]);
  Quad(t, p[5], p[4], p[7], p[6]);
  Quad(t, p[4], p[0], p[3], p[7]);
  Quad(t, p[1], p[5], p[6], p[2]);
  Quad(t, p[3], p[2], p[6], p[7]);
  Quad(t, p[4], p[5], p[1], p[0]);
  return t;
}

// A body of revolution about y: `profile` gives (radius, height) from bottom to top. Where
// the profile meets the axis (radius 0) a band narrows to a fan of triangles.
Triangles Lathe(const std::vector<glm::vec2>& profile, int sides = 24) {
  Triangles t;
  for (size_t i = 0; i + 1 < profile.size(); ++i) {
    for (int s = 0; s < sides; ++s) {
      // The last side ends where the first begins, on the same vertices: no seam.
      const float a0 = 2 * glm::pi<float>() * s / sides;
      const float a1 = 2 * glm::pi<float>() * ((s + 1) % sides) / sides;
      auto at = [&](const glm::vec2& p, float a) {
        return Vec3{p.x * std::cos(a), p.y, p.x * std::sin(a)};
      };
      const Vec3 a = at(profile[i], a0), b = at(profile[i], a1), c = at(profile[i + 1], a1),
                 d = at(profile[i + 1], a0);
      if (profile[i].x > 0) t.insert(t.end(), {a, b, c});
      if (profile[i + 1].x > 0) t.insert(t.end(), {a, c, d});
    }
  }
  return t;
}

// A point of a profile at angle `a` on a circle of radius 0.5 about (0, y): on the axis
// exactly at the poles, where the cosine of a float half pi is not quite 0.
glm::vec2 Arc(float a, float y) {
  const bool pole = std::abs(std::abs(a) - glm::half_pi<float>()) < 1e-6f;
  return {pole ? 0.0f : 0.5f * std::cos(a),
          pole ? y + std::copysign(0.5f, a) : y + 0.5f * std::sin(a)};
}

Triangles SphereMesh() {
  std::vector<glm::vec2> profile;
  for (int i = 0; i <= 12; ++i)
    profile.push_back(Arc(-glm::half_pi<float>() + glm::pi<float>() * i / 12, 0));
  return Lathe(profile);
}

// Height 2 and diameter 1, like the colliders of the same shapes.
Triangles CylinderMesh() { return Lathe({{0, -1}, {0.5f, -1}, {0.5f, 1}, {0, 1}}); }

Triangles CapsuleMesh() {
  std::vector<glm::vec2> profile;
  for (int i = 0; i <= 6; ++i)
    profile.push_back(Arc(-glm::half_pi<float>() + glm::half_pi<float>() * i / 6, -0.5f));
  for (int i = 0; i <= 6; ++i) profile.push_back(Arc(glm::half_pi<float>() * i / 6, 0.5f));
  return Lathe(profile);
}

Triangles PlaneMesh(float size) {
  Triangles t;
  const float h = size / 2;
  Quad(t, {-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h});
  return t;
}

Triangles QuadMesh() {
  Triangles t;
  Quad(t, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0});
  return t;
}

void Upload(GpuMesh& mesh, const Triangles& triangles) {
  if (!mesh.vao) {
    glGenVertexArrays(1, &mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glGenBuffers(1, &mesh.ebo);
  }
  // Corners at the same position are one vertex, drawn by index: the shader takes nothing
  // but the position (the surface's slope comes from the screen), so each is transformed
  // once rather than once for every triangle that meets there.
  struct Bits {
    uint32_t x, y, z;
    bool operator==(const Bits&) const = default;
  };
  struct Hash {
    size_t operator()(const Bits& b) const {
      return (size_t{b.x} * 0x9E3779B1u) ^ (size_t{b.y} * 0x85EBCA77u) ^
             (size_t{b.z} * 0xC2B2AE3Du);
    }
  };
  std::unordered_map<Bits, uint32_t, Hash> index;
  index.reserve(triangles.size());
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;
  indices.reserve(triangles.size());
  for (const Vec3& v : triangles) {
    Bits b;
    std::memcpy(&b.x, &v.x, 4);
    std::memcpy(&b.y, &v.y, 4);
    std::memcpy(&b.z, &v.z, 4);
    const auto [it, added] = index.try_emplace(b, static_cast<uint32_t>(vertices.size()));
    if (added) vertices.push_back(v);
    indices.push_back(it->second);
  }
  glBindVertexArray(mesh.vao);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vec3)),
               vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
  glBindVertexArray(0);
  mesh.count = static_cast<GLsizei>(indices.size());
  mesh.closed = false;
  mesh.triangles = triangles;
  Vec3 lo(0), hi(0);
  if (!vertices.empty()) lo = hi = vertices.front();
  for (const Vec3& v : vertices) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  mesh.centre = (lo + hi) * 0.5f;
  mesh.radius = 0;
  for (const Vec3& v : vertices) mesh.radius = std::max(mesh.radius, glm::length(v - mesh.centre));
}

void Free(GpuMesh& mesh) {
  if (mesh.vbo) glDeleteBuffers(1, &mesh.vbo);
  if (mesh.ebo) glDeleteBuffers(1, &mesh.ebo);
  if (mesh.vao) glDeleteVertexArrays(1, &mesh.vao);
  mesh = {};
}

// A procedural mesh's buffers, owned by the mesh: they go when it goes. They belong to the
// context of the window that made them; once that window has closed (its context took them
// along) there is nothing left to free.
struct MeshBuffers final : MeshResource {
  GpuMesh gpu;
  std::weak_ptr<const void> context;
  ~MeshBuffers() override {
    if (!context.expired()) Free(gpu);
  }
};

}  // namespace

std::vector<Vec3> PrimitiveTriangles(PrimitiveMesh kind) {
  switch (kind) {
    case PrimitiveMesh::Box:
      return BoxMesh();
    case PrimitiveMesh::Sphere:
      return SphereMesh();
    case PrimitiveMesh::Cylinder:
      return CylinderMesh();
    case PrimitiveMesh::Capsule:
      return CapsuleMesh();
    case PrimitiveMesh::Plane:
      return PlaneMesh(10);
    case PrimitiveMesh::Quad:
      return QuadMesh();
  }
  return {};
}

bool PrimitiveIsClosed(PrimitiveMesh kind) {
  return kind != PrimitiveMesh::Plane && kind != PrimitiveMesh::Quad;
}

void UploadTriangles(GpuMesh& mesh, const std::vector<Vec3>& triangles) { Upload(mesh, triangles); }

void FreeGpuMesh(GpuMesh& mesh) { Free(mesh); }

GpuMeshes::GpuMeshes() : contextToken_(std::make_shared<int>(0)) {}

GpuMeshes::~GpuMeshes() = default;

void GpuMeshes::Release() {
  for (auto& [kind, mesh] : primitives_) Free(mesh);
  primitives_.clear();
  contextToken_.reset();
}

const GpuMesh& GpuMeshes::Primitive(PrimitiveMesh kind) {
  GpuMesh& mesh = primitives_[kind];
  if (mesh.vao) return mesh;
  Upload(mesh, PrimitiveTriangles(kind));
  mesh.closed = PrimitiveIsClosed(kind);
  return mesh;
}

const GpuMesh& GpuMeshes::Procedural(const Mesh& source) {
  auto* buffers = dynamic_cast<MeshBuffers*>(source.Resource());
  if (!buffers || buffers->context.lock() != contextToken_) {
    auto made = std::make_unique<MeshBuffers>();
    made->context = contextToken_;
    buffers = made.get();
    source.SetResource(std::move(made));
  }
  GpuMesh& mesh = buffers->gpu;
  if (mesh.version != source.Version()) {
    Triangles t;
    t.reserve(source.Triangles().size());
    for (int i : source.Triangles()) t.push_back(source.Vertices()[static_cast<size_t>(i)]);
    Upload(mesh, t);
    mesh.version = source.Version();
  }
  return mesh;
}

std::array<glm::vec4, 6> FrustumPlanes(const Mat4& m) {
  const glm::mat4 t = glm::transpose(m);
  std::array<glm::vec4, 6> p = {t[3] + t[0], t[3] - t[0], t[3] + t[1],
                                t[3] - t[1], t[3] + t[2], t[3] - t[2]};
  for (glm::vec4& plane : p) plane /= glm::length(glm::vec3(plane));
  return p;
}

bool SphereVisible(const std::array<glm::vec4, 6>& planes, Vec3 centre, float radius) {
  for (const glm::vec4& p : planes)
    if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
  return true;
}

bool MirrorsWinding(const Mat4& model) { return glm::determinant(glm::mat3(model)) < 0; }

void AppendInWorld(const std::vector<Vec3>& triangles, const Mat4& model, std::vector<Vec3>& out) {
  const bool mirrored = MirrorsWinding(model);
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    out.push_back(Vec3(model * glm::vec4(triangles[i], 1)));
    out.push_back(Vec3(model * glm::vec4(triangles[i + (mirrored ? 2 : 1)], 1)));
    out.push_back(Vec3(model * glm::vec4(triangles[i + (mirrored ? 1 : 2)], 1)));
  }
}

Mat4 CameraView(Vec3 position, Quat rotation) {
  return glm::scale(Mat4(1), Vec3{1, 1, -1}) *
         glm::inverse(glm::translate(Mat4(1), position) * glm::mat4_cast(rotation));
}

bool FrontIsCounterClockwise(const Mat4& transform) {
  // Projecting keeps the handedness of what lies ahead of the eye where the matrix's
  // determinant is positive (GL's perspective and orthographic projections both mirror z).
  return glm::determinant(transform) > 0;
}

}  // namespace gw
