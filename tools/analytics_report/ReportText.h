#pragma once
// The printed report: a table of the play figures per category and level, with totals.
#include <string>

#include "EventLog.h"
#include "PlayTally.h"

namespace tw::report {

std::string FormatReport(const EventLog& log, const PlayTally& tally);

}  // namespace tw::report
