#pragma once
// The index of switched-on tiles that the board's free test reads. It keeps the shared BoardOccupancy in
// step and adds, per layer, one bit per half-tile lattice cell, so that the free test of a tile is a handful
// of row lookups: which probes a neighbour at a given lattice offset meets depends only on that offset, so
// the probe masks are worked out once from the free-tile rule and combined per tile.
#include <array>
#include <cstdint>

#include "board/FreeTileRule.h"
#include "board/TileCoord.h"

namespace tw {

class TileIndex {
 public:
  void Set(const TileCoord& t, bool on);
  void Clear();
  // The free-tile rule for t against the switched-on tiles (t itself never blocks itself); the same answer
  // as BoardOccupancy::IsBlocked and IsBlockedReference.
  bool IsBlocked(const TileCoord& t) const;
  const BoardOccupancy& Occupancy() const { return occupancy_; }

 private:
  BoardOccupancy occupancy_;
  std::array<std::array<uint32_t, kLatticeSize>, kLayers> rows_{};  // bit hx of rows_[layer][hz]
  std::array<int, kLayers> layerCount_{};
};

}  // namespace tw
