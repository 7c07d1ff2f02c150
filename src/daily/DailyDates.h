#pragma once
// Date arithmetic of the daily features: the date and month keys of the preferences, the month grid of the
// calendar (weeks start on Sunday), which days of a month can be chosen, and the month bar.
#include <array>
#include <string>

#include "platform/Clock.h"

namespace tw {

// "7/3/2024": day, month and year without leading zeros.
std::string DailyDateKey(int day, int month, int year);
// "3/2024".
std::string DailyMonthKey(int month, int year);
// Reads a date key back; false when the text is not one.
bool ParseDailyDateKey(const std::string& text, int& day, int& month, int& year);

// The years the calendar can show; browsing stops at either end.
constexpr int kFirstCalendarYear = 1970;
constexpr int kLastCalendarYear = 9999;

struct CalendarMonth {
  int year = 2024;
  int month = 1;
  friend bool operator==(const CalendarMonth&, const CalendarMonth&) = default;
};

// The month `months` months away, kept inside the calendar's years.
CalendarMonth ShiftMonth(CalendarMonth from, int months);

// The 42 cells of a month, six rows of seven from Sunday: the day number each cell shows, 0 for an empty one.
constexpr int kCalendarCells = 42;
std::array<int, kCalendarCells> MonthCells(CalendarMonth month);

// How a day of the month shown can be used, against today.
enum class DayUse { Dimmed, Choosable, Today };
DayUse DayUseOf(CalendarMonth shown, int day, const DateTime& today);

// The month bar: wins out of 30, full at 30 and beyond.
constexpr int kMonthBarWins = 30;
float MonthBarValue(int wins);

}  // namespace tw

namespace tw {

// Upper case of UTF-8 text: plain letters and the accented Latin letters of the game's languages
// ("février" -> "FÉVRIER", "październik" -> "PAŹDZIERNIK").
std::string UpperCaseText(const std::string& text);

}  // namespace tw
