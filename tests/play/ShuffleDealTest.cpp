#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>

#include "board/rules/FreeTileRule.h"
#include "board/rules/ShuffleDeal.h"
#include "platform/base/Random.h"

using namespace tw;

namespace {

std::vector<TileCoord> Row(int layer, int row, int from, int to) {
  std::vector<TileCoord> v;
  for (int c = from; c <= to; ++c) v.push_back({layer, 1, row, c});
  return v;
}

// Plays the deal's clearing order on the board: each pair must be free and show one face when it goes.
void ExpectOrderClears(const std::vector<TileCoord>& tiles, const ShuffleDealResult& r) {
  BoardOccupancy board;
  for (const auto& t : tiles) board.Set(t, true);
  for (const auto& [a, b] : r.order) {
    ASSERT_FALSE(board.IsBlocked(tiles[a]));
    ASSERT_FALSE(board.IsBlocked(tiles[b]));
    ASSERT_EQ(r.faces[a], r.faces[b]);
    board.Set(tiles[a], false);
    board.Set(tiles[b], false);
  }
  EXPECT_EQ(board.Count(), 0);
}

void ExpectRuleKept(const std::vector<TileCoord>& tiles, const ShuffleDealResult& r) {
  std::map<std::tuple<int, int, int>, int> seen;  // (face, row, column) -> count
  for (size_t i = 0; i < tiles.size(); ++i)
    if (r.faces[i] >= 0) {
      const auto key = std::make_tuple(r.faces[i], tiles[i].xPos, tiles[i].yPos);
      EXPECT_EQ(++seen[key], 1) << "tile " << i;
    }
}

}  // namespace

TEST(ShuffleDeal, StackedBoardIsDealtClearableWithTheRuleKept) {
  // A pyramid: three layers over the same cells, so many tiles share row and column numbers.
  std::vector<TileCoord> tiles;
  for (int layer = 0; layer < 3; ++layer)
    for (int row = 0; row < 4 - layer; ++row)
      for (const auto& t : Row(layer, row, 0, 5 - 2 * layer)) tiles.push_back(t);
  ASSERT_EQ(tiles.size() % 2, 0u);
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    Random random(seed);
    const ShuffleDealResult r = DealShuffle(tiles, 20, random);
    ASSERT_TRUE(r.clearable) << "seed " << seed;
    EXPECT_TRUE(r.ruleKept);
    ExpectOrderClears(tiles, r);
    ExpectRuleKept(tiles, r);
  }
}

TEST(ShuffleDeal, RuleGivesWayOnlyWhenTheWindowIsTooSmall) {
  // Two pairs stacked exactly on one another: the lower pair shares its cells with the upper one.
  const std::vector<TileCoord> tiles = {{0, 1, 0, 0}, {0, 1, 0, 1}, {1, 1, 0, 0}, {1, 1, 0, 1}};
  for (int faces : {1, 2}) {
    Random random(7);
    const ShuffleDealResult r = DealShuffle(tiles, faces, random);
    EXPECT_TRUE(r.clearable) << faces;
    EXPECT_EQ(r.ruleKept, faces == 2);
    ExpectOrderClears(tiles, r);
    if (faces == 2) ExpectRuleKept(tiles, r);
  }
}

TEST(ShuffleDeal, SmallBoardWithOneClearingOrderIsFound) {
  // A row of three with a tile on the middle one. Pairing the two ends first strands the middle tile under
  // the top one; the only clearing orders take the top tile with an end first.
  const std::vector<TileCoord> tiles = {{0, 1, 0, 0}, {0, 1, 0, 1}, {0, 1, 0, 2}, {1, 1, 0, 1}};
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    Random random(seed);
    const ShuffleDealResult r = DealShuffle(tiles, 20, random);
    ASSERT_TRUE(r.clearable) << "seed " << seed;
    ExpectOrderClears(tiles, r);
  }
}

TEST(ShuffleDeal, UnclearableBoardStillGetsPairedFaces) {
  // Two tiles stacked exactly: the lower one is never free while the upper is there.
  const std::vector<TileCoord> tiles = {{0, 1, 2, 2}, {1, 1, 2, 2}};
  Random random(3);
  const ShuffleDealResult r = DealShuffle(tiles, 20, random);
  EXPECT_FALSE(r.clearable);
  ASSERT_EQ(r.faces.size(), 2u);
  EXPECT_GE(r.faces[0], 0);
  EXPECT_EQ(r.faces[0], r.faces[1]);
}

TEST(ShuffleDeal, OddCountLeavesExactlyOneTileUnpaired) {
  const std::vector<TileCoord> tiles = Row(0, 0, 0, 4);
  Random random(11);
  const ShuffleDealResult r = DealShuffle(tiles, 20, random);
  EXPECT_FALSE(r.clearable);
  EXPECT_EQ(std::count(r.faces.begin(), r.faces.end(), -1), 1);
}

TEST(ShuffleDeal, FacesStayInsideTheWindow) {
  std::vector<TileCoord> tiles;
  for (int row = 0; row < 6; ++row)
    for (const auto& t : Row(0, row, 0, 11)) tiles.push_back(t);
  Random random(5);
  const ShuffleDealResult r = DealShuffle(tiles, 3, random);
  ASSERT_TRUE(r.clearable);
  for (int f : r.faces) {
    EXPECT_GE(f, 0);
    EXPECT_LT(f, 3);
  }
  ExpectOrderClears(tiles, r);
}

namespace {

// Whether any deal can be cleared is decided on the tiles' places alone.
TEST(ClearableDealOutlook, TellsBoardsNoDealCanClearFromTheRest) {
  struct Case {
    const char* what;
    std::vector<TileCoord> tiles;
    DealOutlook expected;
  };
  const std::vector<Case> cases = {
      {"nothing left", {}, DealOutlook::Clearable},
      {"two stacked tiles", {{0, 1, 3, 0}, {1, 1, 3, 0}}, DealOutlook::Hopeless},
      {"two stacks of two", {{0, 1, 3, 0}, {1, 1, 3, 0}, {0, 1, 3, 4}, {1, 1, 3, 4}}, DealOutlook::Clearable},
      // The free pair (top and lone tile) leaves the two below stacked.
      {"three stacked and one apart", {{0, 1, 3, 0}, {1, 1, 3, 0}, {2, 1, 3, 0}, {0, 1, 8, 8}}, DealOutlook::Hopeless},
      // Pairing the two ends first would leave two stacked tiles; the top with an end frees the middle.
      {"a row of three and a tile on its middle", {{0, 1, 2, 0}, {0, 1, 2, 2}, {0, 1, 2, 4}, {1, 1, 2, 2}},
       DealOutlook::Clearable},
  };
  for (const Case& c : cases) EXPECT_EQ(ClearableDealOutlook(c.tiles), c.expected) << c.what;
}

// A tower of `height` tiles on one cell and `singles` lone tiles apart from it and from each other.
std::vector<TileCoord> Tower(int height, int singles) {
  std::vector<TileCoord> tiles;
  for (int l = 0; l < height; ++l) tiles.push_back({l, 1, 10, 10});
  for (int s = 0; s < singles; ++s) tiles.push_back({0, 1, 2 * (s / 5), 2 * (s % 5)});
  return tiles;
}

// Each tile of a tower leaves with a tile from beside it, one at a time: a tower taller than the tiles
// beside it can never be cleared, one as tall always can, and the shuffle deals it clearable.
TEST(ClearableDealOutlook, DecidesTowersAndTheShuffleDealsThemClearable) {
  struct Case {
    int height, singles;
    DealOutlook expected;
  };
  const std::vector<Case> cases = {{10, 8, DealOutlook::Hopeless},   {10, 10, DealOutlook::Clearable},
                                   {10, 12, DealOutlook::Clearable}, {10, 14, DealOutlook::Clearable},
                                   {9, 9, DealOutlook::Clearable},   {9, 7, DealOutlook::Hopeless},
                                   {7, 5, DealOutlook::Hopeless}};
  Random random(5);
  for (const Case& c : cases) {
    const std::vector<TileCoord> tiles = Tower(c.height, c.singles);
    const std::string what = "tower " + std::to_string(c.height) + " + " + std::to_string(c.singles);
    EXPECT_EQ(ClearableDealOutlook(tiles), c.expected) << what;
    const ShuffleDealResult r = DealShuffle(tiles, 20, random);
    EXPECT_EQ(r.clearable, c.expected == DealOutlook::Clearable) << what;
    if (r.clearable) ExpectOrderClears(tiles, r);
  }
}

}  // namespace
