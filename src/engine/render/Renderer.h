#pragma once
// Renderers: what the window draws for an object, with which materials.

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace gw {

class Mesh;

enum class PrimitiveMesh { Box, Sphere, Cylinder, Capsule, Plane, Quad };

class Renderer : public Behaviour {
 public:
  std::vector<MaterialPtr> materials;

  // The first material, shared with everything else that uses it; nullptr when none.
  MaterialPtr SharedMaterial() const { return materials.empty() ? nullptr : materials.front(); }
  void SetSharedMaterial(MaterialPtr material);
  // This renderer's own copy of its first material (made on first call, named
  // "<name> (Instance)"), so colour changes stay on this object.
  Material& GetMaterial();

  // Drawn: enabled and the object active.
  bool IsVisible() const { return IsActiveAndEnabled(); }

 private:
  MaterialPtr instance_;
};

// Draws the object's MeshFilter mesh when it has one, else the primitive, unit sized and
// centred on the object.
class MeshRenderer : public Renderer {
 public:
  PrimitiveMesh primitive = PrimitiveMesh::Box;

  // The procedural mesh to draw, or nullptr for the primitive.
  const Mesh* DrawnMesh() const;

  // Live renderers join the run's RenderList.
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderList;
  int listIndex_ = -1;
};

// Every live MeshRenderer of the run (run.Get<RenderList>()), kept as they are enabled and
// disabled, so that drawing a frame walks a flat list instead of the object tree. The order
// is not scene order: a renderer leaving moves the last one into its place.
class RenderList {
 public:
  const std::vector<MeshRenderer*>& All() const { return renderers_; }
  void Add(MeshRenderer& r);
  void Remove(MeshRenderer& r);

 private:
  std::vector<MeshRenderer*> renderers_;
};

}  // namespace gw
