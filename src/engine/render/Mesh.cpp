/*
 * Holds mesh geometry in parallel lists and keeps them consistent with the vertices. The vertices
 * come first: uvs, colours and triangles are checked against the current vertex count, and a
 * refused list leaves the old one in place. Successful changes raise the version.
 */
#include "engine/render/Mesh.h"

#include <atomic>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace gw {

namespace {
// Relaxed order is enough: callers need distinct numbers, not an order between threads.
uint64_t NextMeshId() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

Mesh::Mesh(std::string name) : name_(std::move(name)), id_(NextMeshId()) {}

Mesh::Mesh(const Mesh& other)
    : name_(other.name_),
      vertices_(other.vertices_),
      uvs_(other.uvs_),
      colors_(other.colors_),
      triangles_(other.triangles_),
      version_(other.version_),
      id_(NextMeshId()) {}

// Keeps its own id and back-end resource, unlike the copy constructor. The version is raised
// rather than copied: if both meshes stood at 5, copying would hide the change.
Mesh& Mesh::operator=(const Mesh& other) {
  if (this == &other) return *this;
  name_ = other.name_;
  vertices_ = other.vertices_;
  uvs_ = other.uvs_;
  colors_ = other.colors_;
  triangles_ = other.triangles_;
  ++version_;
  return *this;
}

Mesh::~Mesh() = default;

void Mesh::Clear() {
  vertices_.clear();
  uvs_.clear();
  colors_.clear();
  triangles_.clear();
  ++version_;
}

void Mesh::SetVertices(std::vector<Vec3> vertices) {
  vertices_ = std::move(vertices);
  // Lists that no longer match the vertices would be read out of bounds by the window.
  if (uvs_.size() != vertices_.size()) uvs_.clear();
  if (colors_.size() != vertices_.size()) colors_.clear();
  // Negative indices never get past SetTriangles, so only the upper bound can break here. One bad
  // index drops the whole list; going from 8 vertices to 6 keeps it only if no index is 6 or 7.
  for (int t : triangles_) {
    if (t >= VertexCount()) {
      triangles_.clear();
      break;
    }
  }
  ++version_;
}

bool Mesh::SetUVs(std::vector<Vec2> uvs) {
  if (uvs.size() != vertices_.size()) {
    Log::Error("Mesh {}: {} uvs for {} vertices", name_, uvs.size(), vertices_.size());
    return false;
  }
  uvs_ = std::move(uvs);
  ++version_;
  return true;
}

bool Mesh::SetColors(std::vector<Color> colors) {
  if (colors.size() != vertices_.size()) {
    Log::Error("Mesh {}: {} colours for {} vertices", name_, colors.size(), vertices_.size());
    return false;
  }
  colors_ = std::move(colors);
  ++version_;
  return true;
}

bool Mesh::SetTriangles(std::vector<int> triangles) {
  if (triangles.size() % 3 != 0) {
    Log::Error("Mesh {}: {} triangle indices is not a multiple of 3", name_, triangles.size());
    return false;
  }
  for (int t : triangles) {
    if (t < 0 || t >= VertexCount()) {
      Log::Error("Mesh {}: triangle index {} is out of bounds ({} vertices)", name_, t,
                 vertices_.size());
      return false;
    }
  }
  triangles_ = std::move(triangles);
  ++version_;
  return true;
}

Mesh& MeshFilter::GetMesh() {
  // Made on demand and kept in mesh_, so SharedMesh() stays null until this or SetSharedMesh is
  // called.
  if (!mesh_) mesh_ = std::make_shared<Mesh>(GetGameObject().Name());
  return *mesh_;
}

}  // namespace gw
