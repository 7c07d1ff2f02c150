/*
 * Converts a tile coordinate to and from its slot number and its half-tile lattice cell, and
 * derives its resting position and draw order. The conversions share one table of grid sizes,
 * bases and half-tile shifts, so a change there moves all of them together.
 */
#include "board/rules/TileCoord.h"

namespace tw {
namespace {

// slotBase packs the grids without gaps (144 + 121 + 132 + 132 = 529 slots a layer), while
// drawBase gives each grid a full 144.
struct GridInfo {
  int rows, cols, slotBase, drawBase, halfX, halfZ;
};
// Grid 2 is shifted half a tile right and down, 3 right only, 4 down only.
constexpr GridInfo kGrids[4] = {
    {12, 12, 0, 0, 0, 0},
    {11, 11, 144, 144, 1, 1},
    {12, 11, 265, 288, 1, 0},
    {11, 12, 397, 432, 0, 1},
};

bool KnownGrid(int grid) { return grid >= 1 && grid <= 4; }

}  // namespace

int GridRows(int grid) { return KnownGrid(grid) ? kGrids[grid - 1].rows : 0; }
int GridCols(int grid) { return KnownGrid(grid) ? kGrids[grid - 1].cols : 0; }

bool IsValidCoord(const TileCoord& t) {
  return t.layer >= 0 && t.layer < kLayers && KnownGrid(t.grid) && t.xPos >= 0 &&
         t.xPos < GridRows(t.grid) && t.yPos >= 0 && t.yPos < GridCols(t.grid);
}

int SlotIndex(const TileCoord& t) {
  const GridInfo& g = kGrids[t.grid - 1];
  return t.layer * kSlotsPerLayer + g.slotBase + t.xPos * g.cols + t.yPos;
}

// Slot 710 is layer 1 with 181 left over; the largest base not above 181 is 144, so grid 2, and
// the remaining 37 gives row 3, column 4.
TileCoord CoordOfSlot(int slot) {
  TileCoord t;
  t.layer = slot / kSlotsPerLayer;
  int rest = slot % kSlotsPerLayer;
  int grid = 4;
  while (grid > 1 && rest < kGrids[grid - 1].slotBase) --grid;
  rest -= kGrids[grid - 1].slotBase;
  t.grid = grid;
  t.xPos = rest / kGrids[grid - 1].cols;
  t.yPos = rest % kGrids[grid - 1].cols;
  return t;
}

int LatticeX(const TileCoord& t) { return 2 * t.yPos + kGrids[t.grid - 1].halfX; }
int LatticeZ(const TileCoord& t) { return 2 * t.xPos + kGrids[t.grid - 1].halfZ; }

// Parity alone names the grid: hx 5, hz 2 is odd and even, so grid 3, row 1, column 2.
TileCoord CoordOfLattice(int layer, int hx, int hz) {
  const bool oddX = (hx & 1) != 0, oddZ = (hz & 1) != 0;
  const int grid = oddX ? (oddZ ? 2 : 3) : (oddZ ? 4 : 1);
  return TileCoord{layer, grid, hz >> 1, hx >> 1};
}

void RestingCentreD(const TileCoord& t, double& x, double& y, double& z) {
  x = 0.5 * LatticeX(t);
  y = t.layer;
  z = -0.7 * LatticeZ(t) + 0.07 * t.layer;
}

Vec3f RestingCentre(const TileCoord& t) {
  double x, y, z;
  RestingCentreD(t, x, y, z);
  return Vec3f{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

// The highest number within a layer is 564, below 576, so a higher layer always draws later.
int DrawOrder(const TileCoord& t) {
  const GridInfo& g = kGrids[t.grid - 1];
  return t.layer * 576 + g.drawBase + t.xPos * g.cols + t.yPos + 1;
}

}  // namespace tw
