#pragma once
// Boards for the solver's benchmarks: the classic 144-tile turtle under the classic rule (a tile is free with
// nothing on it and no neighbour on its left or none on its right), and the shipped layouts.
#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "board/rules/LayoutText.h"
#include "board/rules/TileCoord.h"
#include "board/rules/TileRelations.h"

namespace tw {

struct NamedBoard {
  std::string name;
  TileRelations relations;
};

// Tiles at (x, y, z): x and y in half-tile steps (a tile covers x..x+1 and y..y+1 of them twice over), z the
// layer.
inline TileRelations ClassicRelations(const std::vector<std::array<int, 3>>& at) {
  TileRelations rel;
  const int n = static_cast<int>(at.size());
  rel.tiles.resize(n);
  for (int t = 0; t < n; ++t) {
    TileRelations::SideRow row;
    for (int u = 0; u < n; ++u) {
      const int dx = at[u][0] - at[t][0], dy = at[u][1] - at[t][1], dz = at[u][2] - at[t][2];
      if (dz == 1 && dx > -2 && dx < 2 && dy > -2 && dy < 2) rel.tiles[t].over.push_back(u);
      if (dz == 0 && dy > -2 && dy < 2 && dx == -2) row.left.push_back(u);
      if (dz == 0 && dy > -2 && dy < 2 && dx == 2) row.right.push_back(u);
    }
    if (!row.left.empty() && !row.right.empty()) rel.tiles[t].rows.push_back(row);
  }
  return rel;
}

// The turtle: 87 tiles on the ground (rows of 12, 8, 10, 12, 12, 10, 8, 12 and three end tiles), 6 x 6,
// 4 x 4 and 2 x 2 above, and one on top.
inline TileRelations TurtleRelations() {
  std::vector<std::array<int, 3>> at;
  const int widths[8] = {12, 8, 10, 12, 12, 10, 8, 12};
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < widths[r]; ++c) at.push_back({2 * (c + (12 - widths[r]) / 2) + 2, 2 * r, 0});
  at.push_back({0, 7, 0});
  at.push_back({26, 7, 0});
  at.push_back({28, 7, 0});
  for (int z = 1; z <= 3; ++z) {
    const int side = 8 - 2 * z;
    for (int r = 0; r < side; ++r)
      for (int c = 0; c < side; ++c) at.push_back({2 * (c + z + 2) + 2, 2 * (r + z), z});
  }
  at.push_back({13, 7, 4});
  return ClassicRelations(at);
}

inline std::string ReadWholeFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::vector<TileCoord> LayoutCoords(const std::string& text) {
  std::vector<TileCoord> tiles;
  const Data d = ParseLayout(text, kLayers);
  for (size_t l = 0; l < d.data.size(); ++l)
    for (const TileData& t : d.data[l].tilesData) {
      const TileCoord c{static_cast<int>(l), t.gridtype, t.xpos, t.ypos};
      if (IsValidCoord(c)) tiles.push_back(c);
    }
  return tiles;
}

// Every shipped layout with at least minTiles tiles, named "Category n".
inline std::vector<std::pair<std::string, std::vector<TileCoord>>> ShippedLayouts(const std::string& assets,
                                                                                    size_t minTiles) {
  std::vector<std::pair<std::string, std::vector<TileCoord>>> out;
  std::vector<std::filesystem::path> cats;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(assets) / "Categories"))
    if (e.is_directory()) cats.push_back(e.path());
  std::sort(cats.begin(), cats.end());
  for (const auto& c : cats)
    for (int n = 1; n <= 25; ++n) {
      const auto file = c / "Levels" / ("level_" + std::to_string(n) + ".json");
      if (!std::filesystem::exists(file)) continue;
      std::vector<TileCoord> tiles = LayoutCoords(ReadWholeFile(file));
      if (tiles.size() >= minTiles) out.emplace_back(c.filename().string() + " " + std::to_string(n), tiles);
    }
  return out;
}

}  // namespace tw
