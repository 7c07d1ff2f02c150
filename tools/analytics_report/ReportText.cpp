/*
 * Builds the printed table in one string, with the column widths settled before any row is
 * written. The same pass over the levels writes the rows and adds up the total, and it notes
 * whether the chart has to leave something out. Names go through Printable both when measured and
 * when printed.
 */
#include "ReportText.h"

#include <algorithm>
#include <cstdio>

#include "FunnelChart.h"

namespace tw::report {
namespace {

// Category names come from the log: control characters would reach the terminal as escape sequences.
std::string Printable(const std::string& text) {
  // Replaces byte for byte, so the length stays the same; bytes from 0x80 up, as in UTF-8 names,
  // are kept.
  std::string out = text;
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return out;
}

std::string Plural(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Rounds down, so 2 of 3 gives 66%. It can pass 100%: 3 completions on 2 loads give 150%.
std::string Rate(int completions, int loads) {
  if (loads == 0) return "-";
  return std::to_string(static_cast<long long>(completions) * 100 / loads) + "%";
}

// The name is joined on outside the buffer because its length has no limit. nameWidth must be no
// less than the name's size, since resize would otherwise cut it.
std::string Row(const std::string& category, int nameWidth, const std::string& level, const LevelFigures& f) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, "  %5s %6d %12d %9d %6d %6s\n", level.c_str(), f.loads, f.completions,
                f.restarts, f.hints, Rate(f.completions, f.loads).c_str());
  std::string name = category;
  name.resize(static_cast<size_t>(nameWidth), ' ');
  return name + buffer;
}

}  // namespace

std::string FormatReport(const EventLog& log, const PlayTally& tally) {
  std::string out = "Analytics report: " + Plural(log.filesRead, "file", "files") + ", " +
                    Plural(tally.events, "event", "events") + ", " +
                    Plural(log.malformedLines, "malformed line", "malformed lines") + " skipped\n";
  // 8 is the length of "Category", so the heading is not cut when all names are shorter.
  size_t nameWidth = 8;
  for (const CategoryFigures& c : tally.categories) nameWidth = std::max(nameWidth, Printable(c.name).size());
  const int width = static_cast<int>(nameWidth);
  std::string header = "Category";
  header.resize(nameWidth, ' ');
  // The spacing follows the field widths in Row; change the two together.
  out += header + "  Level  Loads  Completions  Restarts  Hints   Rate\n";
  LevelFigures total;
  bool chartCut = tally.categories.size() > kChartMaxCategories;
  for (const CategoryFigures& c : tally.categories) {
    chartCut = chartCut || c.levels.size() > kChartMaxLevels;
    for (const auto& [index, f] : c.levels) {
      out += Row(Printable(c.name), width, std::to_string(index), f);
      total.loads += f.loads;
      total.completions += f.completions;
      total.restarts += f.restarts;
      total.hints += f.hints;
    }
  }
  // These hints belong to no row, so the Hints column can add up to less than its total.
  total.hints += tally.hintsWithoutLevel;
  // The total's rate comes from the summed counts and is not an average of the rows' rates.
  out += Row("Total", width, "", total);
  if (tally.hintsWithoutLevel > 0)
    out += "Hints used with no level loaded (counted in the total): " + std::to_string(tally.hintsWithoutLevel) + "\n";
  if (chartCut)
    out += "The chart shows the first " + std::to_string(kChartMaxCategories) + " categories and the first " +
           std::to_string(kChartMaxLevels) + " levels of each.\n";
  return out;
}

}  // namespace tw::report
