#pragma once
// The completion funnel as a picture: one row per category, and in it for each level played two bars, the
// loads and the completions, with their counts above and the level index below.
#include "PlayTally.h"
#include "PngImage.h"

namespace tw::report {

// A chart stays a size any viewer opens: rows and levels past these are left to the printed report.
constexpr size_t kChartMaxCategories = 40;
constexpr size_t kChartMaxLevels = 60;

RgbImage DrawFunnelChart(const PlayTally& tally);

}  // namespace tw::report
