#include <gtest/gtest.h>

#include "board/rules/CameraFit.h"

using namespace tw;

TEST(CameraFit, OneTileBoardCentresAboveItAndZoomsToItsHeight) {
  BoardExtents e;
  e.Add(5, -7);
  const Vec3 target = CameraFitTarget(e, 109.2f);
  EXPECT_FLOAT_EQ(target.x, 5);
  EXPECT_FLOAT_EQ(target.y, 109.2f);
  EXPECT_FLOAT_EQ(target.z, -6.9f);
  // max(1.4 * 1920 / 1080 * 0.5, 2.0 + 4.2 * 0.5)
  EXPECT_FLOAT_EQ(CameraFitSize(e, 1080, 1920), 4.1f);
}

TEST(CameraFit, WideBoardOnAPortraitScreenIsSizedByItsWidth) {
  BoardExtents e;
  e.Add(0, 0);
  e.Add(11, -5.6f);
  const Vec3 target = CameraFitTarget(e, 0);
  EXPECT_FLOAT_EQ(target.x, 5.5f);
  EXPECT_FLOAT_EQ(target.z, -2.7f);
  EXPECT_FLOAT_EQ(CameraFitSize(e, 540, 960), 12.4f * 960 / 540 * 0.5f);
  // The same board in a wide window: the height decides.
  EXPECT_FLOAT_EQ(CameraFitSize(e, 1280, 800), 2.0f + (5.6f + 4.2f) * 0.5f);
}

TEST(CameraFit, EmptinessIsDecidedByTheTileCount) {
  BoardExtents none;
  EXPECT_TRUE(none.Empty());
  // Every tile centre at x = 0 leaves the right-most value at its start value, yet the board is not empty.
  BoardExtents column;
  column.Add(0, 0);
  column.Add(0, -2.8f);
  EXPECT_FALSE(column.Empty());
  EXPECT_FLOAT_EQ(column.right, 0);
  EXPECT_FLOAT_EQ(CameraFitTarget(column, 0).x, 0);
  EXPECT_FLOAT_EQ(CameraFitTarget(column, 0).z, -1.3f);
}
