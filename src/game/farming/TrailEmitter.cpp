/*
 * Lays ribbons behind a transform as a list of segments, each with its own mesh object in the
 * world. NewTrail opens a segment and EndTrail stops its growth, after which it only fades.
 * Trail::Update lays a cross-section when one is due, lowers the alphas, drops the faded old end
 * and then sends the colours to the mesh. The vertex, UV and colour lists must stay in step: two
 * entries per cross-section, oldest first.
 */
#include "game/farming/TrailEmitter.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace gw {

namespace Trails {

namespace {

constexpr Color kClear{1, 1, 1, 0};
constexpr Color kWhite{1, 1, 1, 1};
// Faded cross-sections at the old end are dropped in batches, so an open segment does not
// shift its lists every frame.
constexpr size_t kDropBatch = 16;

}  // namespace

Trail::Trail(World& world, Transform& parent, MaterialPtr material, float decayTime, int roughness,
             bool soft, float w)
    : width(w),
      decay(decayTime),
      m(std::move(material)),
      maxRough(roughness),
      softSource(soft),
      par(&parent) {
  GameObject& obj = world.CreateGameObject("Trail");
  // Vertices are laid as world positions, so this object stays unrotated at the origin.
  obj.GetTransform().SetPositionAndRotation(vec3::Zero, QuatIdentity);
  mesh = std::make_shared<Mesh>("Trail");
  obj.AddComponent<MeshFilter>().SetSharedMesh(mesh);
  MeshRenderer& renderer = obj.AddComponent<MeshRenderer>();
  renderer.castShadows = false;
  if (m) renderer.materials = {m};
  trail = &obj;
}

Trail::~Trail() { SetDead(); }

// Clearing the reference lets the destructor call this again after Update without a second
// Destroy.
void Trail::SetDead() {
  dead = true;
  if (GameObject* obj = trail.Get()) obj->GetWorld().Destroy(*obj);
  trail = {};
}

void Trail::LayCrossSection() {
  Transform* at = par.Get();
  if (!at) return;
  const Vec3 p = at->Position();
  const Vec3 u = at->Rotation() * Vec3{0, 1, 0};
  verts.push_back(p + u * (width / 2));
  verts.push_back(p - u * (width / 2));
  if (!softSource) {
    // Only the first pair is clear; DropFaded leaves at least one pair, so a long segment does not
    // return to this case.
    const Color c = cols.size() < 2 ? kClear : kWhite;
    cols.push_back(c);
    cols.push_back(c);
  } else {
    // The newest pair stays clear until the next is laid, then turns white; the size test keeps
    // the very first pair clear.
    if (cols.size() > 3) cols[cols.size() - 1] = cols[cols.size() - 2] = kWhite;
    cols.push_back(kClear);
    cols.push_back(kClear);
  }
  uvs.push_back({1, 0});
  uvs.push_back({0, 0});
  const int c = static_cast<int>(verts.size());
  if (c >= 4) tris.insert(tris.end(), {c - 4, c - 3, c - 2, c - 1, c - 2, c - 3});
  ++laid;
  Upload();
}

void Trail::Upload() {
  mesh->Clear();
  mesh->SetVertices(verts);
  mesh->SetTriangles(tris);
  mesh->SetUVs(uvs);
}

void Trail::DropFaded() {
  // A cross-section can go once it and the next are clear: the quad between them shows nothing.
  size_t clearPairs = 0;
  // With 20 pairs of which the oldest 17 are clear, this counts 16: the 17th stays as the edge of
  // the next quad.
  while (2 * clearPairs + 3 < cols.size() && cols[2 * clearPairs].a <= 0 &&
         cols[2 * clearPairs + 1].a <= 0 && cols[2 * clearPairs + 2].a <= 0 &&
         cols[2 * clearPairs + 3].a <= 0)
    ++clearPairs;
  if (clearPairs < kDropBatch) return;
  const auto drop = static_cast<std::ptrdiff_t>(2 * clearPairs);
  verts.erase(verts.begin(), verts.begin() + drop);
  uvs.erase(uvs.begin(), uvs.begin() + drop);
  cols.erase(cols.begin(), cols.begin() + drop);
  // Indices count from the front of the lists, so they are rebuilt after the erase.
  tris.clear();
  for (int c = 4; c <= static_cast<int>(verts.size()); c += 2)
    tris.insert(tris.end(), {c - 4, c - 3, c - 2, c - 1, c - 2, c - 3});
  Upload();
}

void Trail::Update(float frameTime) {
  if (!finished) {
    if (rough > 0) {
      --rough;
    } else {
      // With maxRough 2, one frame lays a section and the next two only count down.
      rough = maxRough;
      LayCrossSection();
    }
  }
  bool changed = false;
  // A decay of zero or less clears everything in one frame.
  const float step = decay > 0 ? frameTime / decay : 1;
  for (Color& c : cols)
    if (c.a > 0) {
      c.a -= std::min(step, c.a);
      changed = true;
    }
  if (changed || !finished) {
    DropFaded();
    if (mesh->VertexCount() == static_cast<int>(cols.size())) mesh->SetColors(cols);
    return;
  }
  if (!cols.empty()) SetDead();  // finished and wholly clear
}

}  // namespace Trails

bool TrailEmitter::Active() const { return !trails_.empty() && !trails_.back()->Finished(); }

// Closing the open segment first keeps at most one growing, at the back, which is where Active
// looks.
void TrailEmitter::NewTrail() {
  EndTrail();
  trails_.push_back(std::make_unique<Trails::Trail>(GetWorld(), GetTransform(), material, decayTime,
                                                    roughness, softSourceEnd, width));
}

void TrailEmitter::EndTrail() {
  if (Active()) trails_.back()->Finish();
}

void TrailEmitter::Update() {
  const float dt = GetWorld().GetTime().deltaTime;
  for (auto& t : trails_) t->Update(dt);
  std::erase_if(trails_, [](const std::unique_ptr<Trails::Trail>& t) { return t->Dead(); });
}

void TrailEmitter::OnDestroy() { trails_.clear(); }

}  // namespace gw
