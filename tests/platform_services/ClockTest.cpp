/*
 * Checks calendar dates, their conversion to and from epoch seconds, and the two clocks built on
 * them. Most expectations are fixed dates around leap days, century years and the time before
 * 1970, where such arithmetic tends to break. The virtual clock is moved by hand; the system clock
 * can only be compared with itself.
 */
#include "platform/Clock.h"

#include <gtest/gtest.h>

using tw::DateTime;

namespace {

// Seconds may be left out and are then 0. Otherwise every field has a fixed width, must exist in
// the calendar, and nothing may follow.
TEST(DateTime, ParsesTheCommandLineFormat) {
  EXPECT_EQ(DateTime::Parse("2024-03-07T10:00:00"), (DateTime{2024, 3, 7, 10, 0, 0}));
  EXPECT_EQ(DateTime::Parse("2024-02-29T23:59"), (DateTime{2024, 2, 29, 23, 59, 0}));
  for (const char* bad : {"", "2024-03-07", "2024-03-07 10:00:00", "2024-3-07T10:00:00", "2024-13-01T00:00",
                          "2023-02-29T00:00", "2024-04-31T00:00", "2024-03-00T00:00", "2024-03-07T24:00",
                          "2024-03-07T10:60", "2024-03-07T10:00:60", "2024-03-07T10:00:0x", "2024-03-07T10:00:00Z",
                          "+024-03-07T10:00"})
    EXPECT_EQ(DateTime::Parse(bad), std::nullopt) << bad;
  EXPECT_EQ((DateTime{2024, 3, 7, 9, 5, 1}).ToString(), "2024-03-07T09:05:01");
}

// Weekdays count from Sunday as 0. A century year is a leap year only when 400 divides it, so 2000
// is and 1900 is not.
TEST(DateTime, CalendarArithmetic) {
  EXPECT_EQ((DateTime{1970, 1, 1}).DayOfWeek(), 4);  // Thursday
  EXPECT_EQ((DateTime{2024, 3, 7}).DayOfWeek(), 4);
  EXPECT_EQ((DateTime{2024, 3, 10}).DayOfWeek(), 0);
  EXPECT_EQ((DateTime{1969, 12, 31}).DayOfWeek(), 3);
  EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
  EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
  EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
  EXPECT_EQ(DateTime::DaysInMonth(2000, 2), 29);
  EXPECT_EQ(DateTime::DaysInMonth(2024, 4), 30);
  EXPECT_EQ(tw::ToEpochSeconds({2024, 3, 7, 10, 0, 0}), 1709805600);
  for (int64_t s : {int64_t{0}, int64_t{-1}, int64_t{1709805600}, int64_t{951782400} /* 2000-02-29 */,
                    int64_t{-86401}, int64_t{4102444799}})
    EXPECT_EQ(tw::ToEpochSeconds(tw::FromEpochSeconds(s)), s) << s;
  // Dates before 1970 must round down: -1 is the last second of the previous day, not a moment on
  // 1 January.
  EXPECT_EQ(tw::FromEpochSeconds(-1), (DateTime{1969, 12, 31, 23, 59, 59}));
}

TEST(VirtualClock, MovesOnlyWhenTold) {
  tw::VirtualClock clock({2024, 2, 28, 23, 59, 30}, 3600);  // local time one hour ahead of UTC
  EXPECT_EQ(clock.LocalNow(), (DateTime{2024, 2, 28, 23, 59, 30}));
  EXPECT_EQ(clock.UtcSeconds(), tw::ToEpochSeconds({2024, 2, 28, 22, 59, 30}));
  clock.Advance(29.9);
  EXPECT_EQ(clock.LocalNow().second, 59);  // fractions accumulate, whole seconds show
  clock.Advance(0.1);
  EXPECT_EQ(clock.LocalNow(), (DateTime{2024, 2, 29, 0, 0, 0}));  // leap day
  clock.Advance(86400);
  EXPECT_EQ(clock.LocalNow(), (DateTime{2024, 3, 1, 0, 0, 0}));
  // Setting the clock changes local time and keeps the offset, so 8:00 is 7:00 UTC.
  clock.Set({2025, 1, 1, 8, 0, 0});
  EXPECT_EQ(clock.LocalNow(), (DateTime{2025, 1, 1, 8, 0, 0}));
  EXPECT_EQ(clock.UtcSeconds(), tw::ToEpochSeconds({2025, 1, 1, 7, 0, 0}));
}

TEST(SystemClock, AgreesWithItself) {
  tw::SystemClock clock;
  DateTime local = clock.LocalNow();
  // Local time is UTC shifted by at most a day.
  EXPECT_LE(std::llabs(tw::ToEpochSeconds(local) - clock.UtcSeconds()), 86400);
}

}  // namespace
