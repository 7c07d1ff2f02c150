/*
 * Checks that the seeded generator repeats its sequence, respects its half-open integer range and
 * keeps its floats from zero up to but excluding one.
 */
#include "platform/base/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> Draws(tw::Random& r, int n, int lo, int hi) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(r.Range(lo, hi));
  return out;
}

TEST(Random, SameSeedSameSequence) {
  tw::Random a(42), b(42), c(43);
  EXPECT_EQ(Draws(a, 100, 0, 1000), Draws(b, 100, 0, 1000));
  EXPECT_NE(Draws(a, 100, 0, 1000), Draws(c, 100, 0, 1000));
  // By now a has drawn 200 numbers and b 100, so equal output needs Seed to discard the position.
  a.Seed(7);
  b.Seed(7);
  EXPECT_EQ(Draws(a, 20, 0, 36), Draws(b, 20, 0, 36));
}

TEST(Random, UpperBoundIsExclusiveAndEveryValueAppears) {
  tw::Random r(1);
  std::vector<int> seen(5);
  for (int v : Draws(r, 2000, -2, 3)) {
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    ++seen[v + 2];
  }
  // An even spread gives 2000 / 5 = 400 each.
  for (int count : seen) EXPECT_GT(count, 300);
  EXPECT_EQ(r.Range(4, 5), 4);
  EXPECT_EQ(r.Range(4, 4), 4);  // empty range
  EXPECT_EQ(r.Range(4, 1), 4);
  for (int i = 0; i < 1000; ++i) {
    float f = r.Value();
    ASSERT_GE(f, 0.0f);
    ASSERT_LT(f, 1.0f);
  }
}

}  // namespace
