/*
 * Turns calendar fields into a count of seconds and back with integer arithmetic, and builds the
 * clocks on those conversions. Dates go through a day number relative to 1970-01-01, which also
 * yields the weekday. Parse checks its fields before returning them, while the conversions take
 * theirs as given.
 */
#include "platform/Clock.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace tw {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // falls at the very end.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Day of the March-based year: 1 March gives 0 and 29 February gives (153 * 11 + 2) / 5 + 28 =
  // 365.
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01 the era is 4 and doe is 135080, so 584388 + 135080 - 719468 = 0.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out before dividing by 365. The last day of an era, 146096, becomes 145999
  // and stays in year 399 instead of spilling into year 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // Months 1 and 2 end the March-based year, so the calendar year is one higher.
  year = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (month <= 2));
}

// Rounds toward minus infinity, where plain division rounds toward zero. Second -1 thus falls on
// day -1 with 86399 seconds left, 23:59:59 on 1969-12-31, and not on day 0 with a negative time.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Reads exactly `n` digits at text[pos].
bool Digits(const std::string& text, size_t pos, size_t n, int& out) {
  if (pos + n > text.size()) return false;
  out = 0;
  for (size_t i = pos; i < pos + n; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    out = out * 10 + (text[i] - '0');
  }
  return true;
}

}  // namespace

int DateTime::DayOfWeek() const {
  int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  // The remainder lies between -6 and 6, and adding 11 makes it positive while shifting day 0 to
  // 4, Thursday. Day -1 gives 10 % 7 = 3, Wednesday.
  return static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
}

int DateTime::DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

std::optional<DateTime> DateTime::Parse(const std::string& text) {
  DateTime t;
  // Only these two lengths pass, which keeps the fixed positions below inside the text and refuses
  // a trailing zone mark.
  if (text.size() != 16 && text.size() != 19) return std::nullopt;
  if (!Digits(text, 0, 4, t.year) || text[4] != '-' || !Digits(text, 5, 2, t.month) || text[7] != '-' ||
      !Digits(text, 8, 2, t.day) || text[10] != 'T' || !Digits(text, 11, 2, t.hour) || text[13] != ':' ||
      !Digits(text, 14, 2, t.minute))
    return std::nullopt;
  if (text.size() == 19 && (text[16] != ':' || !Digits(text, 17, 2, t.second))) return std::nullopt;
  // A 29 February passes only in a leap year, and a leap second written as 60 is refused.
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) || t.hour > 23 ||
      t.minute > 59 || t.second > 59)
    return std::nullopt;
  return t;
}

std::string DateTime::ToString() const {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
  return buf;
}

int64_t ToEpochSeconds(const DateTime& t) {
  return DaysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day)) * 86400 +
         t.hour * 3600 + t.minute * 60 + t.second;
}

DateTime FromEpochSeconds(int64_t seconds) {
  DateTime t;
  int64_t days = FloorDiv(seconds, 86400);
  int64_t rest = seconds - days * 86400;
  CivilFromDays(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest % 3600 / 60);
  t.second = static_cast<int>(rest % 60);
  return t;
}

DateTime SystemClock::LocalNow() const {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  // If the zone conversion fails, the UTC calendar time stands in for the local one.
  if (!localtime_r(&now, &tm)) return FromEpochSeconds(now);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

int64_t SystemClock::UtcSeconds() const { return static_cast<int64_t>(std::time(nullptr)); }

VirtualClock::VirtualClock(DateTime localStart, int utcOffsetSeconds)
    : localEpoch_(static_cast<double>(ToEpochSeconds(localStart))), utcOffset_(utcOffsetSeconds) {}

DateTime VirtualClock::LocalNow() const {
  // The fraction stays in localEpoch_, so small advances add up: three steps of 0.4 s move the
  // shown time by one second.
  return FromEpochSeconds(static_cast<int64_t>(std::floor(localEpoch_)));
}

// The offset is local minus UTC: 10:00 local with an offset of 3600 is 09:00 UTC. Set moves the
// local time and leaves the offset as it was.
int64_t VirtualClock::UtcSeconds() const { return static_cast<int64_t>(std::floor(localEpoch_)) - utcOffset_; }

void VirtualClock::Advance(double seconds) { localEpoch_ += seconds; }

void VirtualClock::Set(DateTime local) { localEpoch_ = static_cast<double>(ToEpochSeconds(local)); }

}  // namespace tw
