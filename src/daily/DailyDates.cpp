/*
 * Turns dates into preference keys and back, lays out and shifts calendar months, and upper-cases
 * text. The functions keep no state. ShiftMonth and ParseDailyDateKey share the same year limits,
 * so a key that parses names a month the calendar can show.
 */
#include "daily/DailyDates.h"

#include <algorithm>
#include <charconv>

namespace tw {

// Stored challenges are found under this exact text and ParseDailyDateKey reads it back, so a
// changed format would lose them.
std::string DailyDateKey(int day, int month, int year) {
  return std::to_string(day) + "/" + std::to_string(month) + "/" + std::to_string(year);
}

std::string DailyMonthKey(int month, int year) { return std::to_string(month) + "/" + std::to_string(year); }

bool ParseDailyDateKey(const std::string& text, int& day, int& month, int& year) {
  int parts[3] = {0, 0, 0};
  const char* at = text.data();
  const char* end = text.data() + text.size();
  for (int i = 0; i < 3; ++i) {
    auto [next, error] = std::from_chars(at, end, parts[i]);
    if (error != std::errc{} || next == at) return false;
    at = next;
    if (i < 2) {
      if (at == end || *at != '/') return false;
      ++at;
    }
  }
  // Rejects trailing text, such as a space after the year.
  if (at != end) return false;
  if (parts[1] < 1 || parts[1] > 12 || parts[2] < kFirstCalendarYear || parts[2] > kLastCalendarYear) return false;
  // The month is checked before this, so DaysInMonth gets a valid one; "31/4/2024" fails here. The
  // outputs are written only after every check.
  if (parts[0] < 1 || parts[0] > DateTime::DaysInMonth(parts[2], parts[1])) return false;
  day = parts[0];
  month = parts[1];
  year = parts[2];
  return true;
}

// Counts months from year 0: January 2024 is 24288, one month back is 24287, which divides into
// 2023 with remainder 11, so December 2023.
CalendarMonth ShiftMonth(CalendarMonth from, int months) {
  // In 64 bits, so that no number of presses can overflow before the clamp.
  const long long index = static_cast<long long>(from.year) * 12 + (from.month - 1) + months;
  const long long first = static_cast<long long>(kFirstCalendarYear) * 12;
  const long long last = static_cast<long long>(kLastCalendarYear) * 12 + 11;
  const long long clamped = std::clamp(index, first, last);
  return {static_cast<int>(clamped / 12), static_cast<int>(clamped % 12) + 1};
}

// March 2024 starts on a Friday, offset 5, so day 1 goes to cell 5 and day 31 to cell 35. The rest
// stay 0.
std::array<int, kCalendarCells> MonthCells(CalendarMonth month) {
  std::array<int, kCalendarCells> cells{};
  const int offset = DateTime{month.year, month.month, 1}.DayOfWeek();
  const int days = DateTime::DaysInMonth(month.year, month.month);
  for (int day = 1; day <= days && offset + day - 1 < kCalendarCells; ++day) cells[offset + day - 1] = day;
  return cells;
}

// The year decides first, then the month, then the day: with today in March 2024, December 2023 is
// choosable although 12 is greater than 3. `day` is not checked, so an empty cell's 0 would count
// as a past day.
DayUse DayUseOf(CalendarMonth shown, int day, const DateTime& today) {
  if (shown.year != today.year) return shown.year < today.year ? DayUse::Choosable : DayUse::Dimmed;
  if (shown.month != today.month) return shown.month < today.month ? DayUse::Choosable : DayUse::Dimmed;
  if (day < today.day) return DayUse::Choosable;
  return day == today.day ? DayUse::Today : DayUse::Dimmed;
}

float MonthBarValue(int wins) {
  return static_cast<float>(std::clamp(wins, 0, kMonthBarWins)) / static_cast<float>(kMonthBarWins);
}

}  // namespace tw

namespace tw {

namespace {

char32_t UpperCodePoint(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  // Latin Extended-A: pairs with the capital first, except two runs where it comes second.
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return (c & 1) ? c - 1 : c;
  // For example ź, U+017A, is even and becomes Ź, U+0179.
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
  return c;
}

// Two bytes are enough, since UpperCaseText decodes at most 11 bits, up to 0x7FF.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

// Decodes one- and two-byte sequences, converts them and encodes them again: é is C3 A9, code
// point E9, which becomes C9 and is written as C3 89.
std::string UpperCaseText(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      AppendUtf8(out, UpperCodePoint(b));
    } else if ((b & 0xE0) == 0xC0 && i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
      const char32_t c = (static_cast<char32_t>(b & 0x1F) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F);
      AppendUtf8(out, UpperCodePoint(c));
      ++i;
    } else {
      out += text[i];  // longer sequences and stray bytes stay as they are
    }
  }
  return out;
}

}  // namespace tw
