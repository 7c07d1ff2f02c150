/*
 * Checks when a tile is blocked, by asking two implementations the same question: BoardOccupancy,
 * which keeps an index of the tiles that are on, and IsBlockedReference, which works from a plain
 * list. The hand-made boards also state the expected answer, while the random ones rely on the two
 * agreeing. Index and list are separate state, so a test that switches a tile must change both
 * before it asks again. The random test also checks a third route, which combines one hit mask per
 * neighbour.
 */
#include <gtest/gtest.h>

#include <random>

#include "board/rules/FreeTileRule.h"

namespace tw {
namespace {

// Builds a board from the listed tiles and answers the rule both ways, insisting they agree.
struct Board {
  BoardOccupancy occ;
  // Must name the same tiles as occ. A tile added to one of them alone makes the two answers
  // differ for no fault of the rule.
  std::vector<TileCoord> on;
  explicit Board(std::initializer_list<TileCoord> tiles) {
    for (const TileCoord& t : tiles) {
      occ.Set(t, true);
      on.push_back(t);
    }
  }
  bool Blocked(const TileCoord& t) const {
    const bool fast = occ.IsBlocked(t);
    EXPECT_EQ(fast, IsBlockedReference(t, on)) << "indexed and reference disagree";
    return fast;
  }
};

struct Case {
  const char* what;
  std::vector<TileCoord> others;
  TileCoord probe;
  bool blocked;
};

TEST(FreeTileRule, SituationsOnSmallBoards) {
  // The fields are layer, grid, row (xPos) and column (yPos). Grid 3 sits half a column to the
  // right of grid 1, grid 4 half a row down, and grid 2 both. So {0, 3, 5, 3} and {0, 3, 5, 6}
  // have centres at columns 3.5 and 6.5, each 1.5 from the probe at 5: half a tile short of
  // touching it.
  const TileCoord t{0, 1, 5, 5};
  const Case cases[] = {
      {"single tile", {}, t, false},
      {"touching neighbour on one side", {{0, 1, 5, 4}}, t, false},
      {"touching neighbours on both sides", {{0, 1, 5, 4}, {0, 1, 5, 6}}, t, true},
      {"neighbours half a tile away", {{0, 3, 5, 3}, {0, 3, 5, 6}}, t, false},
      {"left half a row up, right half a row down", {{0, 4, 4, 4}, {0, 4, 5, 6}}, t, true},
      {"left half a row up, right half a row up", {{0, 4, 4, 4}, {0, 4, 4, 6}}, t, true},
      {"neighbours a full row apart vertically", {{0, 1, 4, 4}, {0, 1, 6, 6}}, t, false},
      {"tile directly above", {{1, 1, 5, 5}}, t, true},
      {"tile above shifted half a tile right", {{1, 3, 5, 5}}, t, true},
      {"tile above shifted half a tile left", {{1, 3, 5, 4}}, t, true},
      {"tile above shifted half a row up", {{1, 4, 4, 5}}, t, true},
      {"tile above shifted half a row down", {{1, 4, 5, 5}}, t, true},
      {"tile above on the diagonal half offset", {{1, 2, 5, 5}}, t, true},
      {"tile above a full column away", {{1, 1, 5, 6}}, t, false},
      {"tile above a full row away", {{1, 1, 4, 5}}, t, false},
      {"tile three layers up", {{3, 1, 5, 5}}, t, true},
      {"tile below does not block", {{0, 1, 5, 5}}, {1, 1, 5, 5}, false},
      {"neighbours on the layer below do not hem in", {{0, 1, 5, 4}, {0, 1, 5, 6}}, {1, 1, 5, 5}, false},
  };
  for (const Case& c : cases) {
    Board b{};
    for (const TileCoord& o : c.others) {
      b.occ.Set(o, true);
      b.on.push_back(o);
    }
    // The probe goes on the board too, so each case also shows that a tile does not count as its
    // own neighbour or cover.
    b.occ.Set(c.probe, true);
    b.on.push_back(c.probe);
    EXPECT_EQ(b.Blocked(c.probe), c.blocked) << c.what;
  }
}

TEST(FreeTileRule, ThreeInARowBlocksOnlyTheMiddle) {
  Board b{{0, 1, 2, 3}, {0, 1, 2, 4}, {0, 1, 2, 5}};
  EXPECT_FALSE(b.Blocked({0, 1, 2, 3}));
  EXPECT_TRUE(b.Blocked({0, 1, 2, 4}));
  EXPECT_FALSE(b.Blocked({0, 1, 2, 5}));
  const std::vector<TileCoord> free = b.occ.FreeTiles();
  ASSERT_EQ(free.size(), 2u);
  EXPECT_EQ(free[0], (TileCoord{0, 1, 2, 3}));
  EXPECT_EQ(free[1], (TileCoord{0, 1, 2, 5}));
}

TEST(FreeTileRule, TileNeedNotBeOnAndNeverBlocksItself) {
  Board b{{0, 1, 5, 4}, {0, 1, 5, 6}};
  EXPECT_TRUE(b.Blocked({0, 1, 5, 5}));
  b.occ.Set({0, 1, 5, 5}, true);
  b.on.push_back({0, 1, 5, 5});
  // The new tile hems in only the right side of this one; its left side stays open.
  EXPECT_FALSE(b.Blocked({0, 1, 5, 4}));
}

TEST(FreeTileRule, OccupancyBookkeeping) {
  BoardOccupancy occ;
  occ.Set({3, 2, 1, 1}, true);
  occ.Set({0, 4, 2, 2}, true);
  occ.Set({0, 4, 2, 2}, true);  // twice is once
  occ.Set({0, 2, 11, 0}, true);  // not a slot: ignored
  EXPECT_EQ(occ.Count(), 2);
  EXPECT_TRUE(occ.Has({3, 2, 1, 1}));
  EXPECT_FALSE(occ.Has({0, 2, 11, 0}));
  const std::vector<TileCoord> on = occ.OnTiles();
  ASSERT_EQ(on.size(), 2u);
  // The tile on layer 0 was set second but comes first: the list follows board order, not the
  // order of the calls.
  EXPECT_EQ(on[0], (TileCoord{0, 4, 2, 2}));
  occ.Set({3, 2, 1, 1}, false);
  occ.Set({3, 2, 1, 1}, false);
  EXPECT_EQ(occ.Count(), 1);
  EXPECT_FALSE(occ.Has({3, 2, 1, 1}));
  occ.Clear();
  EXPECT_EQ(occ.Count(), 0);
  EXPECT_TRUE(occ.OnTiles().empty());
}

// Random layouts, dense enough to have overlapping tiles, edges of the board and every grid mixed:
// the indexed answer must equal the plain one for every slot, on or off.
TEST(FreeTileRule, IndexedAgreesWithReferenceOnRandomLayouts) {
  std::mt19937 rng(20240611);
  for (int round = 0; round < 60; ++round) {
    BoardOccupancy occ;
    std::vector<TileCoord> on;
    const int layers = 1 + static_cast<int>(rng() % kLayers);
    const int tiles = 5 + static_cast<int>(rng() % 160);
    for (int i = 0; i < tiles; ++i) {
      // Slots are numbered layer by layer, so a bound of layers * kSlotsPerLayer keeps the draw
      // within the lowest layers.
      const TileCoord t = CoordOfSlot(static_cast<int>(rng() % (layers * kSlotsPerLayer)));
      // A repeat must not enter the list twice. If one copy sat at an even position and the other
      // at an odd one, the removal below would switch the tile off while rest still held it.
      if (occ.Has(t)) continue;
      occ.Set(t, true);
      on.push_back(t);
    }
    for (int s = 0; s < layers * kSlotsPerLayer; s += 1 + static_cast<int>(rng() % 3)) {
      const TileCoord t = CoordOfSlot(s);
      ASSERT_EQ(occ.IsBlocked(t), IsBlockedReference(t, on))
          << "round " << round << " slot " << s;
    }
    // The per-neighbour masks give the same answer for the on tiles.
    for (const TileCoord& t : on) {
      // The loop includes t itself, so a tile's mask against itself must not make it blocked.
      uint32_t mask = 0;
      for (const TileCoord& u : on) mask |= ProbeHitMask(t, u);
      ASSERT_EQ(MaskBlocks(mask), occ.IsBlocked(t)) << "round " << round;
    }
    // Removing tiles keeps the index in step.
    for (size_t i = 0; i < on.size(); i += 2) occ.Set(on[i], false);
    std::vector<TileCoord> rest;
    for (size_t i = 1; i < on.size(); i += 2) rest.push_back(on[i]);
    for (const TileCoord& t : rest) ASSERT_EQ(occ.IsBlocked(t), IsBlockedReference(t, rest));
  }
}

}  // namespace
}  // namespace tw
