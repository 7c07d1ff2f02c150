#pragma once
// The free-tile rule: a tile is blocked when a tile lies over any of its sample points, or when on
// one of its sample rows there is a tile just left of the row's left point and just right of its
// right point. Answered from resting positions, whatever the layers' animation is doing.
#include <array>
#include <cstdint>
#include <vector>

#include "board/rules/TileCoord.h"

namespace tw {

// The switched-on tiles of a board, with a per-layer lattice index that answers the probes: one bit per
// half-tile cell, read together with probe masks worked out once per neighbour offset.
class BoardOccupancy {
 public:
  void Clear();
  // Switches a slot on or off; an invalid coordinate is ignored. O(1).
  void Set(const TileCoord&, bool on);
  bool Has(const TileCoord&) const;
  int Count() const { return count_; }
  // Whether t would be blocked by the switched-on tiles (t itself need not be on; it never blocks
  // itself).
  bool IsBlocked(const TileCoord& t) const;
  // Switched-on tiles, in board order.
  std::vector<TileCoord> OnTiles() const;
  // Switched-on tiles that are not blocked, in board order.
  std::vector<TileCoord> FreeTiles() const;

 private:
  std::array<uint64_t, (kSlots + 63) / 64> slots_{};
  // rows_[layer][hz] holds one bit per lattice column hx.
  std::array<std::array<uint32_t, kLatticeSize>, kLayers> rows_{};
  std::array<int, kLayers> layerCount_{};
  int count_ = 0;
};

// Which probes of tile t meet the volume of tile u (u != t): bit 2r / 2r+1 is the left / right
// probe of sideways row r (0..3), bit 8+i the upward probe i (0..6). t is blocked by a set of tiles
// when, over the union of their masks, an upward bit is set or both bits of one row are. Lets a
// caller precompute the rule for a fixed layout.
uint32_t ProbeHitMask(const TileCoord& t, const TileCoord& u);
constexpr uint32_t kUpProbeBits = 0x7f00;
// The rule applied to a union of probe hit masks.
inline bool MaskBlocks(uint32_t mask) {
  return (mask & kUpProbeBits) != 0 || ((mask & (mask >> 1)) & 0x55) != 0;
}

// Plain reference: tests the probes against every switched-on volume. For tests and benchmarks.
bool IsBlockedReference(const TileCoord& t, const std::vector<TileCoord>& onTiles);

}  // namespace tw
