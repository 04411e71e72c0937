#pragma once
// A grid of square tiles lying flat, drawn by the window as one quad with a texel per tile:
// the ground of a field of a thousand patches costs one draw of two triangles instead of a
// thousand boxes, and a tile that changes its look changes one texel.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace gw {

class TileGrid : public Behaviour {
 public:
  // `rows` along the object's z axis, `columns` along its x, `spacing` metres a side, centred
  // on the object at `height` above it; every tile empty (not drawn).
  void Lay(int rows, int columns, float spacing, float height);
  int Rows() const { return rows_; }
  int Columns() const { return columns_; }
  float Spacing() const { return spacing_; }
  float Height() const { return height_; }

  // The tile at (row, column) drawn with `material`'s colour and pattern, or not at all
  // (nullptr); outside the grid nothing happens.
  void SetTile(int row, int column, MaterialPtr material);
  const MaterialPtr& Tile(int row, int column) const;
  // Row by row from the south-west corner.
  const std::vector<MaterialPtr>& Tiles() const { return tiles_; }
  // Changes with every tile set or laid: what the window compares to know when to upload.
  uint64_t Version() const { return version_; }

  // Live grids join the run's LiveList<TileGrid>.
  void OnEnable() override;
  void OnDisable() override;

 private:
  int rows_ = 0, columns_ = 0;
  float spacing_ = 1, height_ = 0;
  std::vector<MaterialPtr> tiles_;
  uint64_t version_ = 0;
  int listIndex_ = -1;
};

}  // namespace gw
