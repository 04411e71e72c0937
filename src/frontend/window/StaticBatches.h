#pragma once
// Static batching of the world renderer: renderers whose pose, mesh and look have not changed
// for a while are merged, per look and per square of ground, into one mesh in world space,
// drawn (and culled) as one.

#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/MaterialFile.h"
#include "engine/render/Renderer.h"
#include "frontend/window/GpuMeshes.h"

namespace gw {

// One thing to draw this frame: a renderer as it is, or a static batch of several.
struct DrawItem {
  const GpuMesh* mesh;
  Color color;
  bool unlit;
  int pattern;
  Mat4 model;
  Vec3 centre;  // the world-space bounding sphere
  float radius;
  bool castShadows;
  bool mirrored;  // a model matrix that turns the mesh inside out (a negative scale)
  // A tile grid's texture (a texel per tile) and its size in metres, drawn with the tile
  // pattern; 0 for everything else.
  GLuint tiles = 0;
  glm::vec2 tilesSize{0, 0};
};

// Static batching: renderers whose pose, mesh and look have stayed the same for this many
// frames are merged, per look and per square of ground, into one mesh in world space, drawn
// with one call. The software rasterizer pays per instance and per call; a merged mesh
// costs little more than its vertices. A batch is made again when one of its renderers
// moves, goes, changes its mesh or its look, or a new one settles beside them.
constexpr int kSettleFrames = 30;
constexpr float kBatchCell = 32;  // metres: batches are culled by these squares
constexpr size_t kBatchLeast = 2;

// What renderers must share to be merged: their look, whether they cast, their square of
// ground, and whether their meshes are closed (a batch's back faces are culled or none are).
// Ordered member by member, as the batches are visited.
struct BatchKey {
  bool unlit = false;
  int pattern = 0;
  float r = 1, g = 1, b = 1, a = 1;
  bool castShadows = true;
  int cellX = 0, cellZ = 0;
  bool closed = false;
  auto operator<=>(const BatchKey&) const = default;
};

class StaticBatches {
 public:
  // How a batch's merged triangles reach the GPU and are freed again (the window's
  // UploadTriangles and FreeGpuMesh; a test keeps them in memory).
  using Upload = std::function<void(GpuMesh&, const std::vector<Vec3>&)>;
  using Free = std::function<void(GpuMesh&)>;
  explicit StaticBatches(Upload upload = UploadTriangles, Free free = FreeGpuMesh)
      : upload_(std::move(upload)), free_(std::move(free)) {}
  StaticBatches(const StaticBatches&) = delete;
  StaticBatches& operator=(const StaticBatches&) = delete;

  // Starts a frame's collection.
  void BeginFrame() { ++frame_; }
  // Takes `item` (drawn for `renderer`) into its batch when it has settled and may be
  // merged; false when it is to be drawn as it is.
  bool Take(const MeshRenderer& renderer, const DrawItem& item);
  // Makes again the batches whose members changed, frees the empty ones and adds each batch
  // to `out` as one item (and the members of one too small to merge, each as itself).
  void Finish(std::vector<DrawItem>& out);
  // Frees every batch's GPU mesh and forgets what it knew (while the context is current).
  void Release();

 private:
  struct Track {
    uint64_t serial = 0;
    uint32_t pose = 0;
    const GpuMesh* mesh = nullptr;
    uint64_t meshVersion = 0;
    int settled = 0;  // frames unchanged
    uint64_t seen = 0;
  };

  struct Member {
    const MeshRenderer* renderer;
    uint64_t serial;
    const GpuMesh* mesh;
    Mat4 model;
  };

  struct Batch {
    std::vector<Member> members, next;
    GpuMesh gpu;
  };

  bool Settled(const MeshRenderer& r, const DrawItem& d);
  static DrawItem Unmerged(const BatchKey& key, const Member& m);

  Upload upload_;
  Free free_;
  std::unordered_map<const MeshRenderer*, Track> tracks_;
  std::map<BatchKey, Batch> batches_;
  uint64_t frame_ = 0;
  std::vector<Vec3> merged_;
};

// The frame's draws: every visible renderer of `list` with a mesh (`meshOf` gives its GPU
// mesh), with its world bounds, the settled ones merged by `batches`, into `out`.
void CollectDraws(const RenderList& list,
                  const std::function<const GpuMesh&(const MeshRenderer&)>& meshOf,
                  StaticBatches& batches, std::vector<DrawItem>& out);

}  // namespace gw
