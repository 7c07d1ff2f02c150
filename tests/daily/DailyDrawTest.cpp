// Each date's challenge comes from the date alone: the same on every install, never the same level or
// category two dates in a row, every level and category in turn.
#include <gtest/gtest.h>

#include <map>

#include "daily/DailyDates.h"
#include "daily/DailyDraw.h"

namespace tw {
namespace {

TEST(DailyDraw, DatesInARowDifferAndEveryValueComesInTurn) {
  CalendarMonth month{1970, 1};
  DailyDrawResult last = DrawDailyChallenge(1, 1, 1970, 24, 11);
  std::map<int, int> levels, categories;
  int dayCount = 0;
  // From 1970 to 2100, month by month, day by day.
  for (; month.year < 2100; month = ShiftMonth(month, 1)) {
    for (int cell : MonthCells(month)) {
      if (cell == 0 || (month.year == 1970 && month.month == 1 && cell == 1)) continue;
      const DailyDrawResult d = DrawDailyChallenge(cell, month.month, month.year, 24, 11);
      ASSERT_GE(d.level, 1);
      ASSERT_LE(d.level, 24);
      ASSERT_GE(d.categoryNumber, 1);
      ASSERT_LE(d.categoryNumber, 11);
      ASSERT_NE(d.level, last.level) << cell << "/" << month.month << "/" << month.year;
      ASSERT_NE(d.categoryNumber, last.categoryNumber) << cell << "/" << month.month << "/" << month.year;
      ++dayCount;
      ++levels[d.level];
      ++categories[d.categoryNumber];
      last = d;
    }
  }
  EXPECT_GT(dayCount, 47000);
  // Each run of 24 (11) days holds every level (category) once, so all come equally often.
  ASSERT_EQ(levels.size(), 24u);
  ASSERT_EQ(categories.size(), 11u);
  for (const auto& [level, n] : levels) EXPECT_NEAR(n, dayCount / 24.0, 2) << level;
  for (const auto& [category, n] : categories) EXPECT_NEAR(n, dayCount / 11.0, 2) << category;
}

TEST(DailyDraw, ADateAlwaysDrawsTheSameAndNeighboursAnother) {
  const DailyDrawResult a = DrawDailyChallenge(4, 1, 2027, 24, 11);
  const DailyDrawResult b = DrawDailyChallenge(4, 1, 2027, 24, 11);
  EXPECT_EQ(a.level, b.level);
  EXPECT_EQ(a.categoryNumber, b.categoryNumber);
  const DailyDrawResult next = DrawDailyChallenge(5, 1, 2027, 24, 11);
  EXPECT_NE(a.level, next.level);
  EXPECT_NE(a.categoryNumber, next.categoryNumber);
}

}  // namespace
}  // namespace tw
