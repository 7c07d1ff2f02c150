/*
 * Pins the numbering and geometry of tile coordinates: slot index, lattice position, resting
 * centre and draw order, with the slot and lattice conversions checked in both directions.
 */
#include <gtest/gtest.h>

#include "board/rules/TileCoord.h"

namespace tw {
namespace {

TEST(TileCoord, SlotIndexFollowsBoardOrderAndRoundTrips) {
  int expected = 0;
  for (int layer = 0; layer < kLayers; ++layer)
    for (int grid = 1; grid <= 4; ++grid)
      for (int r = 0; r < GridRows(grid); ++r)
        for (int c = 0; c < GridCols(grid); ++c) {
          const TileCoord t{layer, grid, r, c};
          ASSERT_TRUE(IsValidCoord(t));
          ASSERT_EQ(SlotIndex(t), expected);
          ASSERT_EQ(CoordOfSlot(expected), t);
          ASSERT_EQ(CoordOfLattice(layer, LatticeX(t), LatticeZ(t)), t);
          ++expected;
        }
  EXPECT_EQ(expected, kSlots);
}

TEST(TileCoord, RejectsCoordinatesOutsideTheGrids) {
  // Grid 1 has 12 rows and 12 columns. The half-offset grids lose one where they are shifted:
  // grids 2 and 4 have 11 rows, grids 2 and 3 have 11 columns.
  const TileCoord bad[] = {{0, 2, 11, 0}, {0, 3, 0, 11}, {0, 4, 11, 0}, {0, 1, 12, 0},
                           {0, 0, 0, 0},  {0, 5, 0, 0},  {10, 1, 0, 0}, {-1, 1, 0, 0}, {0, 1, 0, -1}};
  for (const TileCoord& t : bad) EXPECT_FALSE(IsValidCoord(t)) << t.layer << t.grid << t.xPos << t.yPos;
  EXPECT_TRUE(IsValidCoord({9, 2, 10, 10}));
}

TEST(TileCoord, RestingCentresAndDrawOrder) {
  const Vec3f a = RestingCentre({0, 1, 0, 0});
  EXPECT_FLOAT_EQ(a.x, 0);
  EXPECT_FLOAT_EQ(a.y, 0);
  EXPECT_FLOAT_EQ(a.z, 0);
  const Vec3f b = RestingCentre({2, 2, 0, 0});
  EXPECT_FLOAT_EQ(b.x, 0.5f);
  EXPECT_FLOAT_EQ(b.y, 2);
  EXPECT_FLOAT_EQ(b.z, -0.56f);
  const Vec3f c = RestingCentre({1, 4, 3, 5});
  EXPECT_FLOAT_EQ(c.x, 5);
  EXPECT_FLOAT_EQ(c.z, -0.7f - 4.2f + 0.07f);
  // 576 per layer, 144 per grid, then the row times the grid's own column count: 576 + 2 * 144 + 2
  // * 11 + 4 + 1 = 891.
  EXPECT_EQ(DrawOrder({1, 3, 2, 4}), 891);
  EXPECT_EQ(DrawOrder({0, 1, 0, 0}), 1);
  EXPECT_EQ(DrawOrder({9, 4, 10, 11}), 9 * 576 + 432 + 10 * 12 + 11 + 1);
}

}  // namespace
}  // namespace tw
