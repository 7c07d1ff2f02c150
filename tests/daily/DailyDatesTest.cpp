// Date keys, the month grid, the choosable-day rule, the month bar and browsing limits.
#include <gtest/gtest.h>

#include "daily/DailyDates.h"

namespace tw {
namespace {

// The keys become part of preference names, so their form must not change: a padded "07/3/2024"
// would be a different entry, and the stored challenges and wins would no longer be found.
TEST(DailyDates, KeysHaveNoLeadingZeros) {
  EXPECT_EQ(DailyDateKey(7, 3, 2024), "7/3/2024");
  EXPECT_EQ(DailyDateKey(29, 2, 2024), "29/2/2024");
  EXPECT_EQ(DailyDateKey(31, 12, 1999), "31/12/1999");
  EXPECT_EQ(DailyMonthKey(3, 2024), "3/2024");
  EXPECT_EQ(DailyMonthKey(11, 2030), "11/2030");
}

// The text must have exactly three numeric parts that form a date in the years 1970 to 9999. 29
// February passes for 2024 and fails for 2023, and a trailing slash is enough to be refused.
TEST(DailyDates, ParsesOnlyRealDates) {
  int d = 0, m = 0, y = 0;
  ASSERT_TRUE(ParseDailyDateKey("29/2/2024", d, m, y));
  EXPECT_EQ(d, 29);
  EXPECT_EQ(m, 2);
  EXPECT_EQ(y, 2024);
  for (const char* bad : {"", "29/2/2023", "1/13/2024", "0/1/2024", "1/1/1969", "1/1/10000", "1/1", "1/1/2024/",
                          "a/1/2024", "1-1-2024", "32/1/2024"})
    EXPECT_FALSE(ParseDailyDateKey(bad, d, m, y)) << bad;
}

// Both ends are inclusive, zero-based cell indexes, where cell 0 is the Sunday of the first row.
struct GridCase {
  CalendarMonth month;
  int firstCell, lastCell;
};

TEST(DailyDates, MonthGridStartsOnSunday) {
  const GridCase cases[] = {
      {{2025, 3}, 6, 36},   // 31 days from a Saturday: six rows
      {{2026, 2}, 0, 27},   // 28 days from a Sunday
      {{2024, 9}, 0, 29},   // 30 days from a Sunday
      {{2024, 2}, 4, 32},   // leap February from a Thursday
      {{2024, 3}, 5, 35},   // 31 days from a Friday
  };
  for (const GridCase& c : cases) {
    const auto cells = MonthCells(c.month);
    for (int b = 0; b < kCalendarCells; ++b) {
      // The day is the distance from the first cell plus one, and cells outside the month hold 0.
      // For March 2025, cell 6 gives 1 and cell 36 gives 31, which already lies in the sixth row.
      const int expected = b >= c.firstCell && b <= c.lastCell ? b - c.firstCell + 1 : 0;
      EXPECT_EQ(cells[b], expected) << c.month.year << "-" << c.month.month << " cell " << b;
    }
  }
}

TEST(DailyDates, WhichDaysCanBeChosen) {
  // The whole date decides, not its parts: 31 December 2023 has a higher day and month than this
  // one yet is past, and 1 January 2025 has lower ones yet is dimmed.
  const DateTime today{2024, 3, 15, 10, 0, 0};
  struct Case {
    CalendarMonth shown;
    int day;
    DayUse use;
  } cases[] = {
      {{2024, 3}, 1, DayUse::Choosable},  {{2024, 3}, 14, DayUse::Choosable}, {{2024, 3}, 15, DayUse::Today},
      {{2024, 3}, 16, DayUse::Dimmed},    {{2024, 3}, 31, DayUse::Dimmed},    {{2024, 2}, 29, DayUse::Choosable},
      {{2024, 4}, 1, DayUse::Dimmed},     {{2023, 12}, 31, DayUse::Choosable}, {{2023, 5}, 20, DayUse::Choosable},
      {{2025, 1}, 1, DayUse::Dimmed},     {{2025, 2}, 10, DayUse::Dimmed},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DayUseOf(c.shown, c.day, today), c.use) << c.shown.year << "-" << c.shown.month << "-" << c.day;
}

TEST(DailyDates, MonthBarCountsUpToThirty) {
  // The value is wins / 30 held within 0 to 1, so 12 gives 0.4, 45 stays at 1 and a negative count
  // gives 0.
  const std::pair<int, float> cases[] = {{0, 0.0f}, {12, 0.4f}, {15, 0.5f}, {30, 1.0f}, {45, 1.0f}, {-3, 0.0f}};
  for (auto [wins, value] : cases) EXPECT_FLOAT_EQ(MonthBarValue(wins), value) << wins;
}

TEST(DailyDates, BrowsingStopsAtTheCalendarsEnds) {
  EXPECT_EQ(ShiftMonth({2024, 1}, -1), (CalendarMonth{2023, 12}));
  EXPECT_EQ(ShiftMonth({2024, 12}, 1), (CalendarMonth{2025, 1}));
  EXPECT_EQ(ShiftMonth({2024, 3}, -12), (CalendarMonth{2023, 3}));
  EXPECT_EQ(ShiftMonth({1970, 1}, -1), (CalendarMonth{1970, 1}));
  EXPECT_EQ(ShiftMonth({1970, 5}, -12), (CalendarMonth{1970, 1}));
  EXPECT_EQ(ShiftMonth({9999, 12}, 1), (CalendarMonth{9999, 12}));
  EXPECT_EQ(ShiftMonth({9999, 3}, 12), (CalendarMonth{9999, 12}));
  // The largest and smallest int must clamp as well, so the month sum may not overflow on the way.
  // The smallest is written as a subtraction because 2147483648 alone does not fit an int.
  EXPECT_EQ(ShiftMonth({2024, 3}, 2147483647), (CalendarMonth{9999, 12}));
  EXPECT_EQ(ShiftMonth({2024, 3}, -2147483647 - 1), (CalendarMonth{1970, 1}));
}

// The accented letters take two bytes each in UTF-8, so upper-casing byte by byte as ASCII would
// leave them small. The samples cover French, Portuguese and Polish letters.
TEST(DailyDates, MonthCaptionsInUpperCase) {
  EXPECT_EQ(UpperCaseText("March"), "MARCH");
  EXPECT_EQ(UpperCaseText("février"), "FÉVRIER");
  EXPECT_EQ(UpperCaseText("août"), "AOÛT");
  EXPECT_EQ(UpperCaseText("março"), "MARÇO");
  EXPECT_EQ(UpperCaseText("październik"), "PAŹDZIERNIK");
  EXPECT_EQ(UpperCaseText("styczeń"), "STYCZEŃ");
  EXPECT_EQ(UpperCaseText("wrzesień żółw łoś"), "WRZESIEŃ ŻÓŁW ŁOŚ");
}

}  // namespace
}  // namespace tw
