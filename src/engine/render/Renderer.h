#pragma once
// Renderers: what the window draws for an object, with which materials.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LiveList.h"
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
  // Whether it casts the sun's shadow (false for what lies flat on the ground, where a
  // shadow would not show but would cost as much to draw as the object).
  bool castShadows = true;

  // The procedural mesh to draw, or nullptr for the primitive.
  const Mesh* DrawnMesh() const;

  // Live renderers join the run's RenderList.
  void OnEnable() override;
  void OnDisable() override;

  // A number the RenderList gives the renderer each time it joins, never given twice in a
  // run: with the renderer's address, who it is across frames (an address alone may be
  // reused by a renderer made after this one went).
  uint64_t ListSerial() const { return listSerial_; }

 private:
  friend class RenderList;
  int listIndex_ = -1;
  uint64_t listSerial_ = 0;
};

// Every live MeshRenderer of the run (run.Get<RenderList>()), kept as they are enabled and
// disabled, so that drawing a frame walks a flat list instead of the object tree. The order
// is not scene order: a renderer leaving moves the last one into its place.
class RenderList {
 public:
  const std::vector<MeshRenderer*>& All() const { return list_.All(); }
  void Add(MeshRenderer& r);
  void Remove(MeshRenderer& r) { list_.Remove(r, r.listIndex_); }

 private:
  LiveList<MeshRenderer> list_;
  uint64_t nextSerial_ = 1;
};

}  // namespace gw
