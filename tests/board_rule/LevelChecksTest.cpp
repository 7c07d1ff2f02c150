#include <gtest/gtest.h>

#include <algorithm>

#include "board/rules/FreeTileRule.h"
#include "board/rules/LayoutChecks.h"
#include "board/rules/LevelSolver.h"

namespace tw {
namespace {

TEST(LayoutChecks, FindsOverlapsDuplicatesMissingSupportAndBadSlots) {
  struct Case {
    const char* what;
    std::vector<TileCoord> tiles;
    size_t problems;
  };
  const Case cases[] = {
      {"row of touching tiles", {{0, 1, 2, 2}, {0, 1, 2, 3}, {0, 1, 3, 2}}, 0},
      {"half a tile across overlaps", {{0, 1, 2, 2}, {0, 3, 2, 2}}, 1},
      {"half a row down overlaps", {{0, 1, 2, 2}, {0, 4, 2, 2}}, 1},
      {"diagonal half offset overlaps", {{0, 1, 2, 2}, {0, 2, 2, 2}}, 1},
      {"same spot on two layers is fine", {{0, 1, 2, 2}, {1, 1, 2, 2}}, 0},
      {"listed twice", {{0, 1, 2, 2}, {0, 1, 2, 2}}, 1},
      {"upper tile over nothing", {{0, 1, 2, 2}, {1, 1, 2, 4}}, 1},
      {"upper tile on the joint of four", {{0, 1, 2, 2}, {0, 1, 2, 3}, {0, 1, 3, 2}, {0, 1, 3, 3}, {1, 2, 2, 2}}, 0},
      {"upper tile on a corner only", {{0, 1, 2, 2}, {1, 2, 2, 2}}, 0},
      {"support must be the layer directly below", {{0, 1, 2, 2}, {2, 1, 2, 2}}, 1},
      {"no such slot", {{0, 2, 11, 0}}, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(LayoutProblems(c.tiles).size(), c.problems) << c.what;
}

// Replays the solver's moves with the rule: both tiles on, free, of one label.
void ExpectLegal(const std::vector<TileCoord>& tiles, const std::vector<int>& labels,
                 const SolveResult& r) {
  BoardOccupancy occ;
  for (const TileCoord& t : tiles) occ.Set(t, true);
  auto labelOf = [&](const TileCoord& t) {
    for (size_t i = 0; i < tiles.size(); ++i)
      if (tiles[i] == t) return labels[i];
    return -1;
  };
  for (const auto& [a, b] : r.moves) {
    ASSERT_TRUE(occ.Has(a) && occ.Has(b));
    ASSERT_FALSE(occ.IsBlocked(a));
    ASSERT_FALSE(occ.IsBlocked(b));
    ASSERT_EQ(labelOf(a), labelOf(b));
    occ.Set(a, false);
    occ.Set(b, false);
  }
  EXPECT_EQ(occ.Count(), 0);
}

TEST(LevelSolver, AvoidsTheTrapOfASharedLabel) {
  // Label 0 has four tiles: three free (one of them lying on the fourth). Pairing the two loose ones
  // first strands the covering tile over its own partner; the solver must pair the cover first.
  const std::vector<TileCoord> tiles = {{0, 1, 1, 1}, {0, 1, 1, 5}, {0, 1, 1, 9}, {1, 1, 1, 9},
                                        {0, 1, 6, 1}, {0, 1, 6, 5}};
  const std::vector<int> labels = {0, 1, 0, 0, 0, 1};
  const SolveResult r = SolveByLabels(tiles, labels);
  ASSERT_TRUE(r.cleared);
  ExpectLegal(tiles, labels, r);
}

TEST(LevelSolver, ReportsBoardsThatCannotBeCleared) {
  // Two tiles of one label stacked on each other can never both be free.
  const SolveResult stacked = SolveByLabels({{0, 1, 4, 4}, {1, 1, 4, 4}}, {0, 0});
  EXPECT_FALSE(stacked.cleared);
  EXPECT_FALSE(stacked.gaveUp);
  // The middle of three in a row lies under its only partner.
  const SolveResult hemmed =
      SolveByLabels({{0, 1, 2, 3}, {0, 1, 2, 4}, {0, 1, 2, 5}, {1, 1, 2, 4}}, {0, 1, 0, 1});
  EXPECT_FALSE(hemmed.cleared);
  const SolveResult empty = SolveByLabels({}, {});
  EXPECT_TRUE(empty.cleared);
  EXPECT_FALSE(SolveByLabels({{0, 1, 0, 0}}, {0, 1}).cleared);  // sizes differ
}

TEST(LevelSolver, ClearsAStackedPyramidDealtBackwards) {
  std::vector<TileCoord> tiles;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) tiles.push_back({0, 1, 3 + r, 3 + c});
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) tiles.push_back({1, 2, 3 + r, 3 + c});
  tiles.push_back({2, 1, 4, 4});
  tiles.push_back({2, 1, 4, 5});
  tiles.push_back({2, 1, 5, 4});
  // Deal backwards: take the two highest free tiles, label them (three labels shared round robin).
  std::vector<int> labels(tiles.size(), -1);
  BoardOccupancy occ;
  for (const TileCoord& t : tiles) occ.Set(t, true);
  for (int pair = 0; occ.Count() > 0; ++pair) {
    std::vector<TileCoord> free = occ.FreeTiles();
    ASSERT_GE(free.size(), 2u);
    std::stable_sort(free.begin(), free.end(),
                     [](const TileCoord& a, const TileCoord& b) { return a.layer > b.layer; });
    for (int k = 0; k < 2; ++k) {
      for (size_t i = 0; i < tiles.size(); ++i)
        if (tiles[i] == free[k]) labels[i] = pair % 3;
      occ.Set(free[k], false);
    }
  }
  const SolveResult r = SolveByLabels(tiles, labels);
  ASSERT_TRUE(r.cleared);
  EXPECT_EQ(r.moves.size(), tiles.size() / 2);
  ExpectLegal(tiles, labels, r);
}

}  // namespace
}  // namespace tw
