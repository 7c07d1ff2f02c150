/*
 * Forwards to the platform clock; tw:: keeps ToEpochSeconds from calling itself.
 */
#include "daily/TimeUtils.h"

namespace tw {

int64_t TimeUtils::ToEpochSeconds(const DateTime& utc) { return tw::ToEpochSeconds(utc); }

int64_t TimeUtils::GetEpochTimestamp(const Clock& clock) { return clock.UtcSeconds(); }

}  // namespace tw
