/*
 * Builds each frame's draw list, replacing groups of unchanged renderers with merged world-space
 * meshes. CollectDraws starts the frame, offers each visible renderer's item to Take, and draws
 * itself whatever Take refuses. Take queues settled items in their batch's `next`; Finish compares
 * that queue with the `members` merged earlier and uploads again only when they differ. BeginFrame
 * must come before the Takes and Finish after them, since both the settling counts and the queues
 * belong to one frame.
 */
#include "frontend/window/StaticBatches.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/Transform.h"
#include "frontend/window/WorldShaders.h"

namespace gw {

bool StaticBatches::Settled(const MeshRenderer& r, const DrawItem& d) {
  Track& t = tracks_[&r];
  const uint32_t pose = r.GetTransform().PoseVersion();
  // A change restarts the count at 0, and so does a first sight, as a new track has no mesh. A
  // renderer first seen in frame 1 and left alone reaches 30 in frame 31.
  if (t.serial != r.ListSerial() || t.pose != pose || t.mesh != d.mesh ||
      t.meshVersion != d.mesh->version)
    t = {r.ListSerial(), pose, d.mesh, d.mesh->version, 0, 0};
  else if (t.settled < kSettleFrames)
    ++t.settled;
  // Finish drops tracks without this frame's stamp, so a renderer hidden for one frame has to
  // settle from the start.
  t.seen = frame_;
  return t.settled >= kSettleFrames;
}

bool StaticBatches::Take(const MeshRenderer& renderer, const DrawItem& item) {
  // Every renderer is tracked, merged or not. Solid and plain ones only: see-through ones
  // keep their order, and the tread's pattern runs along each renderer's own axes.
  if (!Settled(renderer, item) || item.color.a < 1.0f ||
      item.pattern == static_cast<int>(MaterialPattern::Tread))
    return false;
  // The cells use floor, not a plain cast, so that squares next to zero stay apart: x = -5 gives
  // cell -1 and x = 5 gives cell 0, where truncation would put both in 0.
  const BatchKey key{.unlit = item.unlit,
                     .pattern = item.pattern,
                     .r = item.color.r,
                     .g = item.color.g,
                     .b = item.color.b,
                     .a = item.color.a,
                     .castShadows = item.castShadows,
                     .cellX = static_cast<int>(std::floor(item.centre.x / kBatchCell)),
                     .cellZ = static_cast<int>(std::floor(item.centre.z / kBatchCell)),
                     .closed = item.mesh->closed};
  batches_[key].next.push_back({&renderer, renderer.ListSerial(), item.mesh, item.model});
  return true;
}

void StaticBatches::Finish(std::vector<DrawItem>& out) {
  // Pose and mesh need no comparing here: a change to either makes Settled refuse the renderer, so
  // it is absent from `next` and the lists differ. The order counts too.
  auto same = [](const Member& x, const Member& y) {
    return x.renderer == y.renderer && x.serial == y.serial;
  };
  for (auto it = batches_.begin(); it != batches_.end();) {
    const BatchKey& key = it->first;
    Batch& b = it->second;
    if (b.next.size() < kBatchLeast) {
      // Too few to merge: drawn as they are.
      for (const Member& m : b.next) out.push_back(Unmerged(key, m));
      if (b.gpu.vao) free_(b.gpu);
      b.members.clear();
      if (b.next.empty()) {
        it = batches_.erase(it);
        continue;
      }
      b.next.clear();
      ++it;
      continue;
    }
    if (!b.gpu.vao ||
        !std::equal(b.members.begin(), b.members.end(), b.next.begin(), b.next.end(), same)) {
      merged_.clear();
      for (const Member& m : b.next) AppendInWorld(m.mesh->triangles, m.model, merged_);
      upload_(b.gpu, merged_);
      b.gpu.closed = key.closed;
      b.gpu.triangles = {};
      b.members = b.next;
    }
    b.next.clear();
    // The vertices are already in world space, hence the identity matrix. The item points into the
    // map's node, which stays put until the batch is erased.
    out.push_back({&b.gpu, Color{key.r, key.g, key.b, key.a}, key.unlit, key.pattern, Mat4(1),
                   b.gpu.centre, b.gpu.radius, key.castShadows, false});
    ++it;
  }
  for (auto it = tracks_.begin(); it != tracks_.end();)
    it = it->second.seen == frame_ ? std::next(it) : tracks_.erase(it);
}

// Rebuilds the item from what Take kept. The radius grows by the longest axis of the model matrix,
// so the sphere still covers an uneven scale: radius 1.5 scaled by (1, 2, 3) becomes 4.5.
DrawItem StaticBatches::Unmerged(const BatchKey& key, const Member& m) {
  const float scale =
      std::max({glm::length(glm::vec3(m.model[0])), glm::length(glm::vec3(m.model[1])),
                glm::length(glm::vec3(m.model[2]))});
  return {m.mesh,
          Color{key.r, key.g, key.b, key.a},
          key.unlit,
          key.pattern,
          m.model,
          Vec3(m.model * glm::vec4(m.mesh->centre, 1)),
          m.mesh->radius * scale,
          key.castShadows,
          MirrorsWinding(m.model)};
}

// Draw items from an earlier Finish may point at these meshes and must not be used afterwards.
void StaticBatches::Release() {
  for (auto& [key, batch] : batches_) free_(batch.gpu);
  batches_.clear();
  tracks_.clear();
}

void CollectDraws(const RenderList& list,
                  const std::function<const GpuMesh&(const MeshRenderer&)>& meshOf,
                  StaticBatches& batches, std::vector<DrawItem>& out) {
  out.clear();
  batches.BeginFrame();
  // A material's look is read once a frame: a field's thousand renderers share a few.
  struct Look {
    Color color;
    bool unlit;
    int pattern;
  };
  thread_local std::unordered_map<const Material*, Look> looks;
  // Emptied on each call, so a material's changed colour is picked up and no pointer from an
  // earlier frame is matched.
  looks.clear();
  auto lookOf = [&](const Material* material) -> const Look& {
    auto [it, added] = looks.try_emplace(material);
    if (added)
      it->second = {material ? material->GetColor() : Color{1, 1, 1, 1},
                    material && material->Shader() == "Unlit", PatternOf(material)};
    return it->second;
  };
  for (MeshRenderer* renderer : list.All()) {
    if (!renderer->IsVisible()) continue;
    const GpuMesh& mesh = meshOf(*renderer);
    if (mesh.count == 0) continue;
    const Mat4 model = renderer->GetTransform().LocalToWorld();
    const float scale =
        std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                  glm::length(glm::vec3(model[2]))});
    const Look& look =
        lookOf(renderer->materials.empty() ? nullptr : renderer->materials.front().get());
    const DrawItem item{&mesh,
                        look.color,
                        look.unlit,
                        look.pattern,
                        model,
                        Vec3(model * glm::vec4(mesh.centre, 1)),
                        mesh.radius * scale,
                        renderer->castShadows,
                        MirrorsWinding(model)};
    if (batches.Take(*renderer, item)) continue;
    out.push_back(item);
  }
  batches.Finish(out);
}

}  // namespace gw
