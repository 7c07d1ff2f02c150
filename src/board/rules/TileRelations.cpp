/*
 * Works out from coordinates which tiles block which, then answers questions on those lists alone.
 * Only RelationsOfCoords looks at geometry; the freedom test, the reversed lists and the bottom-up
 * order use tile indices, which follow the input order.
 */
#include "board/rules/TileRelations.h"

#include <algorithm>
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

std::vector<std::vector<int>> TilesUnder(const TileRelations& rel) {
  std::vector<std::vector<int>> under(rel.tiles.size());
  for (int t = 0; t < rel.Size(); ++t)
    for (int u : rel.tiles[t].over) under[u].push_back(t);
  return under;
}

std::vector<std::vector<int>> Dependents(const TileRelations& rel) {
  std::vector<std::vector<int>> deps(rel.tiles.size());
  for (int t = 0; t < rel.Size(); ++t) {
    for (int u : rel.tiles[t].over) deps[u].push_back(t);
    for (const TileRelations::SideRow& row : rel.tiles[t].rows) {
      for (int u : row.left) deps[u].push_back(t);
      for (int u : row.right) deps[u].push_back(t);
    }
  }
  // A tile can stand in several rows of the same t and so be listed repeatedly; sorting first lets
  // unique drop the repeats.
  for (std::vector<int>& d : deps) {
    std::sort(d.begin(), d.end());
    d.erase(std::unique(d.begin(), d.end()), d.end());
  }
  return deps;
}

std::vector<int> BottomUpOrder(const TileRelations& rel) {
  const int n = rel.Size();
  std::vector<int> pending(n, 0), order;
  for (int t = 0; t < n; ++t)
    for (int u : rel.tiles[t].over) ++pending[u];
  for (int t = 0; t < n; ++t)
    if (pending[t] == 0) order.push_back(t);
  // The order doubles as the work queue. With 1 on 0 and 2 on 1, pending starts as 0,1,1 and the
  // result is 0,1,2.
  for (size_t k = 0; k < order.size(); ++k)
    for (int u : rel.tiles[order[k]].over)
      if (--pending[u] == 0) order.push_back(u);
  for (int t = 0; t < n; ++t)
    if (pending[t] > 0) order.push_back(t);
  return order;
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
      // A tile on top blocks by itself while present, so side entries for it would add nothing.
      if (m & kUpProbeBits) {
        rel.tiles[t].over.push_back(u);
        continue;
      }
      for (int r = 0; r < 4; ++r) {
        // Bits 2r and 2r+1 are row r's left and right: mask 9 (bits 0 and 3) means left of row 0
        // and right of row 1.
        if (m & (1u << (2 * r))) rows[r].left.push_back(u);
        if (m & (1u << (2 * r + 1))) rows[r].right.push_back(u);
      }
    }
    // A row blocks only with tiles on both sides, so one with an empty side can be dropped.
    for (TileRelations::SideRow& row : rows)
      if (!row.left.empty() && !row.right.empty()) rel.tiles[t].rows.push_back(std::move(row));
  }
  return rel;
}

}  // namespace tw
