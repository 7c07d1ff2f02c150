#pragma once
// The coordinate that names a tile slot (layer, grid, row, column), and the fixed geometry of the
// board: grid sizes, slot numbering in board order, resting positions and draw order.
#include "platform/base/Math.h"

namespace tw {

struct TileCoord {
  int layer = 0, grid = 1, xPos = 0, yPos = 0;  // grid 1..4; xPos = row, yPos = column
  friend bool operator==(const TileCoord&, const TileCoord&) = default;
};

using Vec3f = Vec3;

constexpr int kLayers = 10, kSlotsPerLayer = 529, kSlots = 5290;
// Half-tile lattice of one layer: every slot of the four grids owns exactly one cell of it.
constexpr int kLatticeSize = 23;

// Rows and columns of a grid type (1..4); 0 for an unknown type.
int GridRows(int grid);
int GridCols(int grid);
bool IsValidCoord(const TileCoord&);

// 0..5289, increasing in board order (layer, grid, row, column). The coordinate must be valid.
int SlotIndex(const TileCoord&);
// Inverse of SlotIndex; slot must be in 0..kSlots-1.
TileCoord CoordOfSlot(int slot);

// Lattice cell of a valid coordinate: hx = 2*column (+1 on grids 2 and 3), hz = 2*row (+1 on 2 and 4).
int LatticeX(const TileCoord&);
int LatticeZ(const TileCoord&);
// The coordinate owning lattice cell (hx, hz) of a layer; both in 0..kLatticeSize-1.
TileCoord CoordOfLattice(int layer, int hx, int hz);

// Board-space centre of a tile when its layer is at rest: x = grid x offset + column,
// y = layer, z = grid z offset - row * 1.4 + 0.07 * layer.
Vec3f RestingCentre(const TileCoord&);
// The same in double precision, from which the free-tile test works.
void RestingCentreD(const TileCoord&, double& x, double& y, double& z);

// Sprite draw order: layer*576 + grid base + row*cols + column + 1.
int DrawOrder(const TileCoord&);

}  // namespace tw
