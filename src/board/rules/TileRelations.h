#pragma once
// Which tiles of a layout keep which others from being free, independent of any one board geometry: the
// solver and the shuffle's outlook reason over this, so the game's boards and the classic 144-tile turtle
// are searched alike.
//
// A tile is free when no tile of its `over` list is still there and, on every one of its sideways rows,
// either no tile of the row's `left` list or no tile of its `right` list is still there.
#include <vector>

#include "board/rules/TileCoord.h"

namespace tw {

struct TileRelations {
  struct SideRow {
    std::vector<int> left, right;
  };
  struct Relations {
    std::vector<int> over;  // tiles lying on this one; each must leave before it can be free
    std::vector<SideRow> rows;
  };
  std::vector<Relations> tiles;

  int Size() const { return static_cast<int>(tiles.size()); }
  // Whether tile t is free while the tiles marked in `present` (one flag per tile) are on the board.
  bool IsFree(int t, const std::vector<char>& present) const;
};

// For each tile, the tiles it lies on (those whose `over` lists name it), in tile order.
std::vector<std::vector<int>> TilesUnder(const TileRelations& rel);
// For each tile, the tiles whose freedom it takes part in (it lies on them or stands in one of their rows),
// sorted, each once.
std::vector<std::vector<int>> Dependents(const TileRelations& rel);
// Every tile after the tiles it lies on; tiles on a circle of lying-on, which never become free, come last
// (they still need a place in an order).
std::vector<int> BottomUpOrder(const TileRelations& rel);

// The relations of the game's free-tile rule over these tiles (distinct valid coordinates), in their order.
TileRelations RelationsOfCoords(const std::vector<TileCoord>& tiles);

}  // namespace tw
