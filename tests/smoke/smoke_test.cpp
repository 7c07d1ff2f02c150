/*
 * Checks that Vec3 adds component by component and compares by value.
 */
#include <gtest/gtest.h>

#include "platform/base/Math.h"

TEST(Smoke, VectorsAdd) { EXPECT_EQ((tw::Vec3{1, 2, 3} + tw::Vec3{1, 1, 1}), (tw::Vec3{2, 3, 4})); }
