// tw_analytics_report: the play figures of the game's analytics log, printed per category and level, and
// the completion funnel drawn as a PNG chart.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "EventLog.h"
#include "FunnelChart.h"
#include "PlayTally.h"
#include "PngImage.h"
#include "ReportText.h"

#include "platform/base/RotatedFile.h"

namespace {

// Goes to stdout when help is asked for and to stderr when the arguments are wrong.
constexpr const char* kUsage =
    "usage: tw_analytics_report [--chart FILE.png] PATH\n"
    "  PATH is analytics.jsonl or the data folder that holds it; the rotated analytics.1.jsonl beside it\n"
    "  is read first. The chart goes to FILE.png (default: analytics_funnel.png).\n";

// The stream is closed before its state is read, so that a failure in the last flush counts too. A
// file that did not open also ends up as false.
bool WriteWholeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

// Exit codes: 0 for success or help, 1 for a log that cannot be read or a chart that cannot be
// written, 2 for wrong arguments.
int main(int argc, char** argv) {
  std::filesystem::path input, chart = "analytics_funnel.png";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    }
    // A --chart with nothing after it falls through to the usage error, as do unknown options and
    // a second PATH.
    if (arg == "--chart" && i + 1 < argc) {
      chart = argv[++i];
    } else if (!arg.empty() && arg[0] != '-' && input.empty()) {
      input = arg;
    } else {
      std::cerr << kUsage;
      return 2;
    }
  }
  if (input.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  std::error_code ec;
  // With the error code, a path that does not exist gives false instead of throwing and is then
  // taken as the log file itself.
  if (std::filesystem::is_directory(input, ec)) input /= "analytics.jsonl";

  tw::report::EventLog log;
  if (!tw::report::ReadAnalyticsLog(input, log)) {
    std::cerr << "tw_analytics_report: no readable analytics log at " << input.string() << " (nor "
              << tw::RotatedOldPath(input).string() << ")\n";
    return 1;
  }
  const tw::report::PlayTally tally = tw::report::TallyEvents(log.events);
  std::cout << tw::report::FormatReport(log, tally);
  // The table is already printed by now, so a failed chart does not cost the user the figures.
  if (!WriteWholeFile(chart, tw::report::EncodePng(tw::report::DrawFunnelChart(tally)))) {
    std::cerr << "tw_analytics_report: cannot write the chart to " << chart.string() << "\n";
    return 1;
  }
  std::cout << "Chart: " << chart.string() << "\n";
  return 0;
}
