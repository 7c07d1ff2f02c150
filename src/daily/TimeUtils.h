#pragma once
// Whole UTC seconds since 1970 for the daily reward track, from the game's clock (never the machine's).
#include <cstdint>

#include "platform/Clock.h"

namespace tw {

class TimeUtils {
 public:
  static constexpr DateTime Epoch{1970, 1, 1, 0, 0, 0};
  static constexpr int64_t OneHourDuration = 3600;
  static constexpr int64_t OneDayDuration = 86400;

  // Seconds from Epoch to a UTC moment, rounded down.
  static int64_t ToEpochSeconds(const DateTime& utc);
  // Now, on the given clock.
  static int64_t GetEpochTimestamp(const Clock& clock);
};

}  // namespace tw
