/*
 * Keeps a grid of materials in one flat array, with a version that rises when the grid is laid or
 * a tile changes. Lay sets the dimensions that SetTile and Tile check against; enabled grids are
 * listed in the run.
 */
#include "engine/render/TileGrid.h"

#include <algorithm>

#include "engine/core/LiveList.h"
#include "engine/core/Run.h"

namespace gw {

void TileGrid::Lay(int rows, int columns, float spacing, float height) {
  rows_ = std::max(rows, 0);
  columns_ = std::max(columns, 0);
  spacing_ = spacing;
  height_ = height;
  // Laying again empties every tile, even at the same size.
  tiles_.assign(static_cast<size_t>(rows_) * static_cast<size_t>(columns_), nullptr);
  ++version_;
}

void TileGrid::SetTile(int row, int column, MaterialPtr material) {
  if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return;
  // Row by row: with 4 columns, row 2, column 1 is index 9.
  MaterialPtr& tile = tiles_[static_cast<size_t>(row) * static_cast<size_t>(columns_) +
                             static_cast<size_t>(column)];
  if (tile == material) return;
  tile = std::move(material);
  ++version_;
}

const MaterialPtr& TileGrid::Tile(int row, int column) const {
  // Static, so the returned reference stays valid after the call.
  static const MaterialPtr kNone;
  if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return kNone;
  return tiles_[static_cast<size_t>(row) * static_cast<size_t>(columns_) +
                static_cast<size_t>(column)];
}

void TileGrid::OnEnable() { GetRun().Get<LiveList<TileGrid>>().Add(*this, listIndex_); }

void TileGrid::OnDisable() {
  if (auto* list = GetRun().Find<LiveList<TileGrid>>()) list->Remove(*this, listIndex_);
}

}  // namespace gw
