/*
 * Manages a renderer's first material, shared or its own copy, and the run's list of enabled mesh
 * renderers.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Run.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"

namespace gw {

void Renderer::SetSharedMaterial(MaterialPtr material) {
  if (materials.empty())
    materials.push_back(std::move(material));
  else
    materials.front() = std::move(material);
  // Forgets the old copy, so the next GetMaterial copies the new material.
  instance_.reset();
}

Material& Renderer::GetMaterial() {
  // The copy counts only while it still holds the first slot, since `materials` is public and may
  // have been changed directly.
  if (instance_ && !materials.empty() && materials.front() == instance_) return *instance_;
  MaterialPtr shared = SharedMaterial();
  auto copy = shared ? std::make_shared<Material>(*shared) : std::make_shared<Material>("Default");
  copy->SetName(copy->Name() + " (Instance)");
  if (materials.empty())
    materials.push_back(copy);
  else
    materials.front() = copy;
  instance_ = copy;
  return *copy;
}

void MeshRenderer::OnEnable() { GetRun().Get<RenderList>().Add(*this); }

void MeshRenderer::OnDisable() {
  if (RenderList* list = GetRun().Find<RenderList>()) list->Remove(*this);
}

void RenderList::Add(MeshRenderer& r) {
  // A renderer already listed keeps its serial.
  if (r.listIndex_ >= 0) return;
  r.listSerial_ = nextSerial_++;
  list_.Add(r, r.listIndex_);
}

const Mesh* MeshRenderer::DrawnMesh() const {
  const MeshFilter* filter = GetComponent<MeshFilter>();
  // A filter without a mesh also gives nullptr.
  return filter ? filter->SharedMesh().get() : nullptr;
}

}  // namespace gw
