// Static batching draws what drawing each renderer would: the same triangles in the same
// colours, frame after frame, while a field settles and is merged, and when one of its patches
// is hidden, switched off, moved or recoloured. The batches' meshes are kept in memory here
// instead of on a GPU.

#include "frontend/window/StaticBatches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Run.h"
#include "engine/core/World.h"

namespace gw {
namespace {

// A drawn triangle: its colour and its centre in the world, to a millimetre.
using Drawn = std::tuple<int, int, int, long, long, long>;

Drawn Key(Color c, Vec3 a, Vec3 b, Vec3 d) {
  const Vec3 m = (a + b + d) / 3.0f;
  auto q = [](float v) { return static_cast<long>(std::lround(v * 1000)); };
  auto k = [](float v) { return static_cast<int>(std::lround(v * 255)); };
  return {k(c.r), k(c.g), k(c.b), q(m.x), q(m.y), q(m.z)};
}

class StaticBatching : public testing::Test {
 protected:
  void SetUp() override {
    box_.triangles = PrimitiveTriangles(PrimitiveMesh::Box);
    box_.count = static_cast<GLsizei>(box_.triangles.size());
    box_.closed = true;
    box_.version = 1;
    box_.radius = 0.87f;
    const Color colours[] = {
        {0.45f, 0.35f, 0.2f, 1}, {0.35f, 0.6f, 0.2f, 1}, {0.8f, 0.7f, 0.25f, 1}};
    for (int i = 0; i < 3; ++i) {
      stages_[static_cast<size_t>(i)] = run_.Get<Materials>().Get("Stage" + std::to_string(i));
      stages_[static_cast<size_t>(i)]->SetColor(colours[i]);
    }
    // A field of touching 1.2 m tiles across two of the batches' squares, and a machine on it.
    World& world = run_.GetWorld();
    for (int row = 0; row < 6; ++row)
      for (int col = 0; col < 10; ++col) {
        GameObject& patch = world.CreateGameObject("Patch");
        patch.GetTransform().SetPosition({28 + col * 1.2f, 0.05f, row * 1.2f});
        patch.GetTransform().SetLocalScale({1.2f, 0.1f, 1.2f});
        auto& r = patch.AddComponent<MeshRenderer>();
        r.SetSharedMaterial(stages_[static_cast<size_t>((row * 10 + col) / 7 % 3)]);
        patches_.push_back(&patch);
      }
    machine_ = &world.CreateGameObject("Machine");
    machine_->AddComponent<MeshRenderer>().SetSharedMaterial(stages_[0]);
  }

  // One frame's draws, with the machine a step further on.
  std::vector<DrawItem> Frame() {
    machine_->GetTransform().SetPosition({30 + 0.1f * static_cast<float>(frames_++), 1, 3});
    std::vector<DrawItem> out;
    CollectDraws(
        run_.Get<RenderList>(), [this](const MeshRenderer&) -> const GpuMesh& { return box_; },
        batches_, out);
    return out;
  }

  std::vector<Drawn> TrianglesOf(const std::vector<DrawItem>& items) {
    std::vector<Drawn> out;
    for (const DrawItem& d : items) {
      const std::vector<Vec3>* triangles =
          d.mesh == &box_ ? &box_.triangles : &uploaded_.at(d.mesh);
      std::vector<Vec3> world;
      AppendInWorld(*triangles, d.model, world);
      for (size_t i = 0; i + 2 < world.size(); i += 3)
        out.push_back(Key(d.color, world[i], world[i + 1], world[i + 2]));
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  // What each shown renderer would draw by itself.
  std::vector<Drawn> Expected() {
    std::vector<Drawn> out;
    std::vector<GameObject*> all = patches_;
    all.push_back(machine_);
    for (GameObject* go : all) {
      auto* r = go->GetComponent<MeshRenderer>();
      if (!go->ActiveInHierarchy() || !r->Enabled()) continue;
      std::vector<Vec3> world;
      AppendInWorld(box_.triangles, go->GetTransform().LocalToWorld(), world);
      for (size_t i = 0; i + 2 < world.size(); i += 3)
        out.push_back(Key(r->SharedMaterial()->GetColor(), world[i], world[i + 1], world[i + 2]));
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  // Plays `frames` frames, each drawing what the renderers would.
  void PlayAndCompare(int frames, const char* what) {
    for (int i = 0; i < frames; ++i) {
      const std::vector<DrawItem> items = Frame();
      ASSERT_EQ(TrianglesOf(items), Expected()) << what << ", frame " << i;
      last_ = items.size();
    }
  }

  gw::Run run_;
  GpuMesh box_;
  std::map<const GpuMesh*, std::vector<Vec3>> uploaded_;
  int uploads_ = 0;
  StaticBatches batches_{[this](GpuMesh& m, const std::vector<Vec3>& t) {
                           m.vao = 1;
                           m.count = static_cast<GLsizei>(t.size());
                           uploaded_[&m] = t;
                           ++uploads_;
                         },
                         [this](GpuMesh& m) {
                           uploaded_.erase(&m);
                           m.vao = 0;
                           m.count = 0;
                         }};
  std::array<MaterialPtr, 3> stages_;
  std::vector<GameObject*> patches_;
  GameObject* machine_ = nullptr;
  int frames_ = 0;
  size_t last_ = 0;
};

TEST_F(StaticBatching, AFieldIsMergedAndDrawsTheSameTrianglesAsItsPatches) {
  PlayAndCompare(kSettleFrames + 2, "settling");
  // Three colours over two squares of ground, and the machine that moves on its own.
  EXPECT_LE(last_, 3u * 2 + 1);
  EXPECT_EQ(uploaded_.size(), last_ - 1);
  const int uploads = uploads_;
  PlayAndCompare(10, "settled");
  EXPECT_EQ(uploads_, uploads) << "a settled field is not merged again";
}

TEST_F(StaticBatching, HiddenMovedAndRecolouredPatchesAreDrawnAsTheyAreNow) {
  PlayAndCompare(kSettleFrames + 2, "settling");
  struct Change {
    const char* what;
    void (*apply)(GameObject&, std::array<MaterialPtr, 3>&);
  };
  const Change changes[] = {
      {"a patch hidden", [](GameObject& p, auto&) { p.SetActive(false); }},
      {"a patch shown again", [](GameObject& p, auto&) { p.SetActive(true); }},
      {"a renderer switched off",
       [](GameObject& p, auto&) { p.GetComponent<MeshRenderer>()->SetEnabled(false); }},
      {"a renderer switched on",
       [](GameObject& p, auto&) { p.GetComponent<MeshRenderer>()->SetEnabled(true); }},
      {"a patch moved to the other square",
       [](GameObject& p, auto&) {
         p.GetTransform().SetPosition({-4, 0.05f, 2});
       }},
      {"a patch recoloured",
       [](GameObject& p, auto& stages) {
         p.GetComponent<MeshRenderer>()->SetSharedMaterial(stages[2]);
       }},
      {"a material's colour changed",
       [](GameObject&, auto& stages) {
         stages[1]->SetColor({0.2f, 0.5f, 0.9f, 1});
       }},
  };
  int n = 0;
  for (const Change& c : changes) {
    c.apply(*patches_[static_cast<size_t>(n++ * 7 % 5)], stages_);
    // At once, and again once it has settled back into a batch.
    PlayAndCompare(kSettleFrames + 2, c.what);
  }
}

}  // namespace
}  // namespace gw
