#include "board/rules/TileRelations.h"

#include <cstdlib>

#include "board/rules/FreeTileRule.h"

namespace tw {

bool TileRelations::IsFree(int t, const std::vector<char>& present) const {
  const Relations& r = tiles[t];
  for (int u : r.over)
    if (present[u]) return false;
  auto any = [&](const std::vector<int>& side) {
    for (int u : side)
      if (present[u]) return true;
    return false;
  };
  for (const SideRow& row : r.rows)
    if (any(row.left) && any(row.right)) return false;
  return true;
}

TileRelations RelationsOfCoords(const std::vector<TileCoord>& tiles) {
  const int n = static_cast<int>(tiles.size());
  TileRelations rel;
  rel.tiles.resize(n);
  for (int t = 0; t < n; ++t) {
    // The probes reach at most a tile and a half sideways; farther tiles are never met.
    std::vector<TileRelations::SideRow> rows(4);
    for (int u = 0; u < n; ++u) {
      if (u == t || std::abs(LatticeX(tiles[t]) - LatticeX(tiles[u])) > 3 ||
          std::abs(LatticeZ(tiles[t]) - LatticeZ(tiles[u])) > 3)
        continue;
      const uint32_t m = ProbeHitMask(tiles[t], tiles[u]);
      if (!m) continue;
      if (m & kUpProbeBits) {
        rel.tiles[t].over.push_back(u);
        continue;
      }
      for (int r = 0; r < 4; ++r) {
        if (m & (1u << (2 * r))) rows[r].left.push_back(u);
        if (m & (1u << (2 * r + 1))) rows[r].right.push_back(u);
      }
    }
    for (TileRelations::SideRow& row : rows)
      if (!row.left.empty() && !row.right.empty()) rel.tiles[t].rows.push_back(std::move(row));
  }
  return rel;
}

}  // namespace tw
