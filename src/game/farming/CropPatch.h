#pragma once
// The crop patches a field is tiled with, and the field that lays them out.
//
// A patch goes one way through the year: bare -> ploughed -> sown -> young -> watered ->
// sprayed -> ripe -> cut. Each state has its look in the materials file ("Patch Bare" ...
// "Patch Cut" for the soil, "Crop Young" ... "Crop Ripe" for the plants standing on it), so a
// field reads at a glance. A tool moves a patch forward only; a patch already at or past what
// the tool does is left as it is, which is what keeps a patch from being counted twice.
//
// CropField spares level authors a thousand objects: it copies one patch template into
// `rows` x `columns` touching tiles under itself when the level is first shown. When the
// template's soil is a flat box that fills its tile, the field also lays a TileGrid on itself
// and every patch shows its soil there (its own soil renderer then stays off, its material
// kept): the window draws a whole field's soil as one quad.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace gw {

class TileGrid;

enum class CropState { Bare, Ploughed, Sown, Young, Watered, Sprayed, Ripe, Cut };

// The state's name as level files write it ("Bare", "Ploughed", ...).
std::string_view CropStateName(CropState state);

class CropPatch : public Behaviour {
 public:
  CropState state = CropState::Bare;

  // The patch on `object` or on its parent (a crop's trigger may sit on a child); nullptr.
  static CropPatch* Of(GameObject& object);

  void Awake() override;
  // A patch of a field's grid clears its tile while it is hidden and shows it again.
  void OnEnable() override;
  void OnDisable() override;
  // Moves the patch on to `next` and shows it; false (and no change) when the patch is
  // already there or further on.
  bool Advance(CropState next);
  // Shows the look of the current state: the soil on the patch's own renderer (or its first
  // child's when it has none), or on its tile of the field's grid; the plants on the next
  // child (shown only while something stands on the patch).
  void ShowLook();

  // Shows the soil on tile (row, column) of the TileGrid of the patch's parent from now on
  // (CropField, as it lays the patch out).
  void UseTile(int row, int column);

 private:
  // The grid of the field this patch was laid on, while it is still the patch's parent's.
  TileGrid* Grid() const;
  int row_ = -1, column_ = -1;
};

class CropField : public Behaviour {
 public:
  Ref<GameObject> patch;  // the patch to copy (a template, `@CropPatch`, or a hidden object)
  int rows = 10;          // along the field's z axis
  int columns = 10;       // along its x axis
  float spacing = 1.2f;   // metres between patch centres: the tiles touch at their size
  CropState state = CropState::Bare;  // what every patch starts as
  std::string tag;                    // given to every patch when set: what the tools look for

  void Awake() override;
  // The patches laid so far (0 before the field was first shown).
  int Laid() const { return laid_; }

 private:
  int laid_ = 0;
};

}  // namespace gw
