#pragma once
// The world's meshes on the GPU: the primitives (unit sized, centred, as the colliders of the
// same shapes) and the procedural meshes of MeshFilters, as indexed triangles of positions,
// each with a bounding sphere for culling. Lives in the window's GL context.
//
// The closed primitives (box, sphere, cylinder, capsule) are wound clockwise seen from outside,
// as this left-handed world has it: (b - a) x (c - a) of every triangle points into the solid.
// Their back faces are culled; everything else (the plane, the quad, procedural meshes such as
// trails and terrain) is drawn two-sided.

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Renderer.h"

namespace gw {

class Mesh;

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  GLsizei count = 0;  // indices, three a triangle
  uint64_t version = ~0ull;
  // Wound as the closed primitives and without holes: its back faces may be culled.
  bool closed = false;
  // A sphere around the vertices, in the mesh's own space: what culling tests.
  Vec3 centre{0, 0, 0};
  float radius = 0;
  // The triangle list, kept for static batching to merge from (reading the buffer back
  // would wait for the frames being drawn).
  std::vector<Vec3> triangles;
};

class GpuMeshes {
 public:
  GpuMeshes();
  ~GpuMeshes();
  GpuMeshes(const GpuMeshes&) = delete;
  GpuMeshes& operator=(const GpuMeshes&) = delete;

  // Uploaded on first use.
  const GpuMesh& Primitive(PrimitiveMesh kind);
  // Kept with the mesh (freed when it goes), uploaded again when its version changes.
  const GpuMesh& Procedural(const Mesh& source);
  // Frees the primitives; call while the context is current, before it goes. Procedural
  // meshes' buffers are left to the context from then on.
  void Release();

 private:
  std::map<PrimitiveMesh, GpuMesh> primitives_;
  // Alive while the GL context is: what procedural meshes' buffers check before freeing.
  std::shared_ptr<const void> contextToken_;
};

// A primitive's triangle list, as uploaded, and whether it is closed.
std::vector<Vec3> PrimitiveTriangles(PrimitiveMesh kind);
bool PrimitiveIsClosed(PrimitiveMesh kind);

// A triangle list of positions into `mesh`, indexed (its buffers made on first use), with its
// bounds.
void UploadTriangles(GpuMesh& mesh, const std::vector<Vec3>& triangles);
void FreeGpuMesh(GpuMesh& mesh);

// Whether `model` turns what it places inside out (a negative scale on one axis or three).
bool MirrorsWinding(const Mat4& model);
// Appends `triangles` placed by `model` to `out`, a mirrored model's turned back so that
// they keep their winding (what static batching merges).
void AppendInWorld(const std::vector<Vec3>& triangles, const Mat4& model, std::vector<Vec3>& out);

// The six planes of a view-projection's volume (x, y, z: inward normal; w: offset).
std::array<glm::vec4, 6> FrustumPlanes(const Mat4& viewProjection);
bool SphereVisible(const std::array<glm::vec4, 6>& planes, Vec3 centre, float radius);

// The view of a camera at `position` turned by `rotation`: the world is left-handed with +z
// ahead, GL looks down -z.
Mat4 CameraView(Vec3 position, Quat rotation);

// Whether the outside of a closed primitive drawn through `transform` (a projection times a
// view times a model) turns counter-clockwise on the screen, GL's front: where the whole
// transform keeps the primitive's handedness. A mirrored model (a negative scale) or a
// mirrored view turns it clockwise.
bool FrontIsCounterClockwise(const Mat4& transform);

}  // namespace gw
