#include "game/farming/CropPatch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/TileGrid.h"

namespace gw {

namespace {

struct StateLook {
  std::string_view name;
  std::string_view soil;    // material of the patch's own renderer
  std::string_view plants;  // material of its first child's; empty: nothing stands
  float height;             // of the plants, as the child's y scale
};

// One row per CropState, in order.
constexpr std::array<StateLook, 8> kLooks{{
    {"Bare", "Patch Bare", "", 0},
    {"Ploughed", "Patch Ploughed", "", 0},
    {"Sown", "Patch Sown", "", 0},
    {"Young", "Patch Sown", "Crop Young", 0.25f},
    {"Watered", "Patch Watered", "Crop Watered", 0.35f},
    {"Sprayed", "Patch Watered", "Crop Sprayed", 0.45f},
    {"Ripe", "Patch Sown", "Crop Ripe", 0.9f},
    {"Cut", "Patch Cut", "", 0},
}};

const StateLook& LookOf(CropState state) { return kLooks[static_cast<size_t>(state)]; }

bool Near(float a, float b) { return std::abs(a - b) <= 0.01f * std::max(std::abs(b), 1e-3f); }

// Whether the soil of patch `original` (its own renderer's, else its first child's) is an
// unturned box of `spacing` by `spacing` metres, so that touching tiles of a grid draw the
// same ground; `top` gets its top face's height above the patch.
bool SoilFillsTile(GameObject& original, float spacing, float& top) {
  const Transform& root = original.GetTransform();
  const Transform* soilAt = &root;
  const MeshRenderer* soil = original.GetComponent<MeshRenderer>();
  if (!soil && root.ChildCount() > 0) {
    soilAt = root.GetChild(0);
    soil = soilAt->GetGameObject().GetComponent<MeshRenderer>();
  }
  if (!soil || soil->primitive != PrimitiveMesh::Box || soil->DrawnMesh()) return false;
  const Quat unturned{1, 0, 0, 0};
  if (std::abs(glm::dot(root.LocalRotation(), unturned)) < 0.9999f ||
      std::abs(glm::dot(soilAt->LocalRotation(), unturned)) < 0.9999f)
    return false;
  const Vec3 scale = root.LocalScale() * (soilAt == &root ? Vec3(1) : soilAt->LocalScale());
  const Vec3 at = soilAt == &root ? Vec3(0) : soilAt->LocalPosition() * root.LocalScale();
  if (!Near(scale.x, spacing) || !Near(scale.z, spacing) || std::abs(at.x) > 1e-3f ||
      std::abs(at.z) > 1e-3f)
    return false;
  top = at.y + scale.y / 2;
  return true;
}

}  // namespace

std::string_view CropStateName(CropState state) { return LookOf(state).name; }

CropPatch* CropPatch::Of(GameObject& object) {
  if (CropPatch* own = object.GetComponent<CropPatch>()) return own;
  if (Transform* parent = object.GetTransform().Parent())
    return parent->GetGameObject().GetComponent<CropPatch>();
  return nullptr;
}

void CropPatch::Awake() { ShowLook(); }

void CropPatch::OnEnable() {
  if (TileGrid* grid = Grid())
    grid->SetTile(row_, column_, Materials::Shared(GetWorld(), LookOf(state).soil));
}

void CropPatch::OnDisable() {
  if (TileGrid* grid = Grid()) grid->SetTile(row_, column_, nullptr);
}

TileGrid* CropPatch::Grid() const {
  if (row_ < 0) return nullptr;
  const Transform* parent = GetTransform().Parent();
  return parent ? parent->GetGameObject().GetComponent<TileGrid>() : nullptr;
}

void CropPatch::UseTile(int row, int column) {
  row_ = row;
  column_ = column;
}

bool CropPatch::Advance(CropState next) {
  if (next <= state) return false;
  state = next;
  ShowLook();
  return true;
}

void CropPatch::ShowLook() {
  const StateLook& look = LookOf(state);
  World& world = GetWorld();
  Transform& self = GetTransform();
  // The soil is the patch's own renderer or, on a patch without one, its first child's; the
  // plants are the child after it.
  MeshRenderer* soil = GetGameObject().GetComponent<MeshRenderer>();
  int plantsIndex = 0;
  if (!soil && self.ChildCount() > 0) {
    soil = self.GetChild(0)->GetGameObject().GetComponent<MeshRenderer>();
    plantsIndex = 1;
  }
  const MaterialPtr soilLook = Materials::Shared(world, look.soil);
  TileGrid* grid = Grid();
  if (soil) {
    // On a field's grid the tile shows the soil; the renderer keeps the material it shows.
    soil->SetEnabled(!grid);
    soil->SetSharedMaterial(soilLook);
  }
  if (grid && IsActiveAndEnabled()) grid->SetTile(row_, column_, soilLook);
  if (self.ChildCount() <= plantsIndex) return;
  Transform& plantsAt = *self.GetChild(plantsIndex);
  GameObject& plants = plantsAt.GetGameObject();
  const bool standing = !look.plants.empty();
  plants.SetActive(standing);
  if (!standing) return;
  if (MeshRenderer* r = plants.GetComponent<MeshRenderer>())
    r->SetSharedMaterial(Materials::Shared(world, look.plants));
  // The plants stand on the soil: their box grows upwards from it.
  Vec3 scale = plantsAt.LocalScale();
  Vec3 at = plantsAt.LocalPosition();
  at.y += (look.height - scale.y) / 2;
  scale.y = look.height;
  plantsAt.SetLocalScale(scale);
  plantsAt.SetLocalPosition(at);
}

void CropField::Awake() {
  GameObject* original = patch.Get();
  if (!original) {
    Log::Warning("CropField '{}': no patch to lay out (set `patch`)", Name());
    return;
  }
  if (rows <= 0 || columns <= 0) return;
  Transform& self = GetTransform();
  // The soil drawn as one grid when it is a flat box that fills its tile, unturned.
  float soilTop = 0;
  TileGrid* grid = nullptr;
  if (SoilFillsTile(*original, spacing, soilTop)) {
    grid = GetGameObject().GetComponent<TileGrid>();
    if (!grid) grid = &GetGameObject().AddComponent<TileGrid>();
    grid->Lay(rows, columns, spacing, soilTop);
  }
  // Centred on the field's origin, row by row from the south-west corner.
  const float x0 = -(columns - 1) * spacing / 2;
  const float z0 = -(rows - 1) * spacing / 2;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      GameObject& copy = GetWorld().Instantiate(*original, &self);
      copy.SetName("Patch" + std::to_string(r) + "_" + std::to_string(c));
      if (!tag.empty()) copy.SetTag(tag);
      Transform& t = copy.GetTransform();
      t.SetLocalPosition({x0 + c * spacing, 0, z0 + r * spacing});
      t.SetLocalRotation(Quat{1, 0, 0, 0});
      if (CropPatch* p = copy.GetComponent<CropPatch>()) {
        if (grid) p->UseTile(r, c);
        p->state = state;
        p->ShowLook();
      }
      copy.SetActive(true);
      ++laid_;
    }
}

}  // namespace gw
