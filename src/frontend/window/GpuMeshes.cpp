#include "frontend/window/GpuMeshes.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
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

// A body of revolution about y: `profile` gives (radius, height) from bottom to top.
Triangles Lathe(const std::vector<glm::vec2>& profile, int sides = 24) {
  Triangles t;
  for (size_t i = 0; i + 1 < profile.size(); ++i) {
    for (int s = 0; s < sides; ++s) {
      const float a0 = 2 * glm::pi<float>() * s / sides;
      const float a1 = 2 * glm::pi<float>() * (s + 1) / sides;
      auto at = [&](const glm::vec2& p, float a) {
        return Vec3{p.x * std::cos(a), p.y, p.x * std::sin(a)};
      };
      Quad(t, at(profile[i], a0), at(profile[i], a1), at(profile[i + 1], a1),
           at(profile[i + 1], a0));
    }
  }
  return t;
}

Triangles SphereMesh() {
  std::vector<glm::vec2> profile;
  for (int i = 0; i <= 12; ++i) {
    const float a = -glm::half_pi<float>() + glm::pi<float>() * i / 12;
    profile.push_back({0.5f * std::cos(a), 0.5f * std::sin(a)});
  }
  return Lathe(profile);
}

// Height 2 and diameter 1, like the colliders of the same shapes.
Triangles CylinderMesh() { return Lathe({{0, -1}, {0.5f, -1}, {0.5f, 1}, {0, 1}}); }

Triangles CapsuleMesh() {
  std::vector<glm::vec2> profile;
  for (int i = 0; i <= 6; ++i) {
    const float a = -glm::half_pi<float>() + glm::half_pi<float>() * i / 6;
    profile.push_back({0.5f * std::cos(a), -0.5f + 0.5f * std::sin(a)});
  }
  for (int i = 0; i <= 6; ++i) {
    const float a = glm::half_pi<float>() * i / 6;
    profile.push_back({0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
  }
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
  }
  glBindVertexArray(mesh.vao);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(Vec3)),
               triangles.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
  mesh.count = static_cast<GLsizei>(triangles.size());
  mesh.triangles = triangles;
  Vec3 lo(0), hi(0);
  if (!triangles.empty()) lo = hi = triangles.front();
  for (const Vec3& v : triangles) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  mesh.centre = (lo + hi) * 0.5f;
  mesh.radius = 0;
  for (const Vec3& v : triangles) mesh.radius = std::max(mesh.radius, glm::length(v - mesh.centre));
}

void Free(GpuMesh& mesh) {
  if (mesh.vbo) glDeleteBuffers(1, &mesh.vbo);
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
  switch (kind) {
    case PrimitiveMesh::Box:
      Upload(mesh, BoxMesh());
      break;
    case PrimitiveMesh::Sphere:
      Upload(mesh, SphereMesh());
      break;
    case PrimitiveMesh::Cylinder:
      Upload(mesh, CylinderMesh());
      break;
    case PrimitiveMesh::Capsule:
      Upload(mesh, CapsuleMesh());
      break;
    case PrimitiveMesh::Plane:
      Upload(mesh, PlaneMesh(10));
      break;
    case PrimitiveMesh::Quad:
      Upload(mesh, QuadMesh());
      break;
  }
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

}  // namespace gw
