#pragma once
// Procedural meshes (vertices, uvs, colours, triangles) and the component that holds one.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace gw {

// What a drawing back end keeps for one mesh (its GPU buffers). The mesh owns it and frees it
// with itself, so nothing outlives the geometry it was made from.
class MeshResource {
 public:
  virtual ~MeshResource() = default;
};

// Triangle-list geometry built by code. Every change bumps Version() so the window knows
// when to upload it again.
class Mesh {
 public:
  explicit Mesh(std::string name = "Mesh");
  // A copy is new geometry: its own id, no back-end resource.
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);
  ~Mesh();

  const std::string& Name() const { return name_; }
  // Drops every vertex, uv, colour and triangle.
  void Clear();

  void SetVertices(std::vector<Vec3> vertices);
  // Uvs and colours go one per vertex; a list of another length is refused (logged).
  bool SetUVs(std::vector<Vec2> uvs);
  bool SetColors(std::vector<Color> colors);
  // Three indices per triangle, each below the vertex count; anything else is refused (logged).
  bool SetTriangles(std::vector<int> triangles);

  const std::vector<Vec3>& Vertices() const { return vertices_; }
  const std::vector<Vec2>& UVs() const { return uvs_; }
  const std::vector<Color>& Colors() const { return colors_; }
  const std::vector<int>& Triangles() const { return triangles_; }
  int VertexCount() const { return static_cast<int>(vertices_.size()); }
  uint64_t Version() const { return version_; }
  // Unique for the life of the process: never shared with another mesh, even one made at
  // the address of a destroyed one.
  uint64_t Id() const { return id_; }

  // The back end's resource for this mesh (nullptr until it makes one); replacing it frees
  // the old one. A cache of the geometry, not part of it: a const mesh may be given one.
  MeshResource* Resource() const { return resource_.get(); }
  void SetResource(std::unique_ptr<MeshResource> resource) const {
    resource_ = std::move(resource);
  }

 private:
  std::string name_;
  std::vector<Vec3> vertices_;
  std::vector<Vec2> uvs_;
  std::vector<Color> colors_;
  std::vector<int> triangles_;
  uint64_t version_ = 0;
  uint64_t id_;
  mutable std::unique_ptr<MeshResource> resource_;
};

// The mesh an object's MeshRenderer draws instead of its primitive.
class MeshFilter : public Behaviour {
 public:
  // The object's own mesh, made empty on first use.
  Mesh& GetMesh();
  const std::shared_ptr<Mesh>& SharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

 private:
  std::shared_ptr<Mesh> mesh_;
};

}  // namespace gw
