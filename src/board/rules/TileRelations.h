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

// The relations of the game's free-tile rule over these tiles (distinct valid coordinates), in their order.
TileRelations RelationsOfCoords(const std::vector<TileCoord>& tiles);

}  // namespace tw
