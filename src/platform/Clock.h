#pragma once
// The device's local date and time and the current UTC time; the virtual clock is the headless and test one.
#include <cstdint>
#include <optional>
#include <string>

namespace tw {

struct DateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  int DayOfWeek() const;         // 0 = Sunday
  static int DaysInMonth(int year, int month);
  // Parses "YYYY-MM-DDTHH:MM:SS" (seconds optional); nothing when malformed.
  static std::optional<DateTime> Parse(const std::string& text);
  std::string ToString() const;  // "YYYY-MM-DDTHH:MM:SS"
  friend bool operator==(const DateTime&, const DateTime&) = default;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime LocalNow() const = 0;
  virtual int64_t UtcSeconds() const = 0;  // seconds since 1970-01-01 UTC
};

// The machine's clock.
class SystemClock : public Clock {
 public:
  DateTime LocalNow() const override;
  int64_t UtcSeconds() const override;
};

// A clock that only moves when told: starts at a given local time (treated as UTC too, offset 0 unless set).
class VirtualClock : public Clock {
 public:
  explicit VirtualClock(DateTime localStart = {2024, 3, 7, 10, 0, 0}, int utcOffsetSeconds = 0);
  DateTime LocalNow() const override;
  int64_t UtcSeconds() const override;
  void Advance(double seconds);
  void Set(DateTime local);

 private:
  double localEpoch_;  // local time as seconds since the epoch
  int utcOffset_;
};

// Conversions between a calendar time and seconds since the epoch (no time zone applied).
int64_t ToEpochSeconds(const DateTime& t);
DateTime FromEpochSeconds(int64_t seconds);

}  // namespace tw
