#include "board/TileIndex.h"

namespace tw {
namespace {

// Offsets that can matter: sideways probes reach 1.45 units across (under 3 half-tile columns) and 1.15
// units along z, upward probes 0.65 across; with the 0.07 lift per layer every offset fits in +-3.
constexpr int kReach = 3, kSpan = 2 * kReach + 1;

struct MaskTable {
  // masks[dl][dz + 3][dx + 3]: the probes of a tile that a tile dl layers up, dx columns and dz rows away
  // (in lattice cells) meets.
  uint32_t masks[kLayers][kSpan][kSpan];
  // Which dx of a (dl, dz) row have a non-zero mask, as bits dx + 3.
  uint32_t useful[kLayers][kSpan];
};

MaskTable BuildTable() {
  MaskTable table{};
  // A probing tile in the middle of layer 0; lattice positions are linear, so any origin gives the same masks.
  const int hx = kLatticeSize / 2, hz = kLatticeSize / 2;
  const TileCoord t = CoordOfLattice(0, hx, hz);
  for (int dl = 0; dl < kLayers; ++dl)
    for (int dz = -kReach; dz <= kReach; ++dz)
      for (int dx = -kReach; dx <= kReach; ++dx) {
        const uint32_t m = (dl == 0 && dz == 0 && dx == 0) ? 0 : ProbeHitMask(t, CoordOfLattice(dl, hx + dx, hz + dz));
        table.masks[dl][dz + kReach][dx + kReach] = m;
        if (m) table.useful[dl][dz + kReach] |= uint32_t{1} << (dx + kReach);
      }
  return table;
}

const MaskTable& Table() {
  static const MaskTable table = BuildTable();
  return table;
}

}  // namespace

void TileIndex::Set(const TileCoord& t, bool on) {
  if (!IsValidCoord(t) || occupancy_.Has(t) == on) return;
  occupancy_.Set(t, on);
  const uint32_t bit = uint32_t{1} << LatticeX(t);
  uint32_t& row = rows_[t.layer][LatticeZ(t)];
  row = on ? (row | bit) : (row & ~bit);
  layerCount_[t.layer] += on ? 1 : -1;
}

void TileIndex::Clear() {
  occupancy_.Clear();
  for (auto& layer : rows_) layer.fill(0);
  layerCount_.fill(0);
}

bool TileIndex::IsBlocked(const TileCoord& t) const {
  if (!IsValidCoord(t)) return false;
  const MaskTable& table = Table();
  const int hx = LatticeX(t), hz = LatticeZ(t);
  uint32_t hits = 0;
  for (int dl = 0; t.layer + dl < kLayers; ++dl) {
    const int layer = t.layer + dl;
    if (layerCount_[layer] == 0) continue;
    for (int dz = -kReach; dz <= kReach; ++dz) {
      const int z = hz + dz;
      if (z < 0 || z >= kLatticeSize) continue;
      // Row bits lined up so that bit dx + 3 is the cell dx columns away.
      const uint64_t row = uint64_t{rows_[layer][z]} << kReach;
      uint32_t near = static_cast<uint32_t>(row >> hx) & table.useful[dl][dz + kReach];
      while (near) {
        const int b = __builtin_ctz(near);
        near &= near - 1;
        hits |= table.masks[dl][dz + kReach][b];
      }
    }
    if (hits & kUpProbeBits) return true;
  }
  return MaskBlocks(hits);
}

}  // namespace tw
