// The analytics report tool on logs written by hand: the rotated old file read first, hints going to the
// level last loaded in the same run, damaged lines skipped and counted, an empty log, a missing one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "services/ReportTool.h"
#include "support/TempDir.h"

namespace tw::test {
namespace {

#ifdef TILEWISE_ANALYTICS_REPORT

// The input may be the log file or the folder that holds it. The tool runs as a program of its
// own, so tests see only its exit code, its printed text and the chart file.
ToolRun Report(const std::filesystem::path& input, const std::filesystem::path& chart) {
  return RunTool({TILEWISE_ANALYTICS_REPORT, "--chart", chart.string(), input.string()});
}

TEST(AnalyticsReport, ReadsTheOldFileFirstAndGivesHintsToTheLevelLoadedInTheSameRun) {
  TempDir dir;
  // The level is loaded here, but the run's second hint stands in the current file. Read in the
  // wrong order, that hint would come before any level and Welcome 1 would show fewer than two.
  dir.Write("analytics.1.jsonl",
            R"({"seq":1,"t":5,"event":"level_load","param":{"name":"Welcome","value":1}})"
            "\n"
            R"({"seq":2,"t":6,"event":"hint","param":null})"
            "\n");
  // Seven lines are refused: the text, the array, the seq given as a string, the load without a
  // param, level 0, level 1.5 and the name that is a number. The blank line counts neither as an
  // event nor as damage, and a seq falling back to 1 marks a new run.
  dir.Write("analytics.jsonl",
            // The same run goes on in the current file.
            R"({"seq":3,"t":7,"event":"hint","param":null})"
            "\n"
            // Damaged or foreign lines, each skipped.
            "not json\n"
            "[1]\n"
            R"({"seq":"4","event":"hint"})"
            "\n"
            R"({"seq":4,"event":"level_load","param":null})"
            "\n"
            R"({"seq":4,"event":"level_load","param":{"name":"Welcome","value":0}})"
            "\n"
            R"({"seq":4,"event":"level_complete","param":{"name":"Welcome","value":1.5}})"
            "\n"
            R"({"seq":4,"event":"restart_level","param":{"name":7,"value":1}})"
            "\n"
            R"({"seq":4,"t":8,"event":"level_complete","param":{"name":"Welcome","value":1}})"
            "\n"
            R"({"seq":5,"t":9,"event":"levels_1_completed","param":null})"
            "\n"
            "\n"
            // A new run: its first hint comes before any level.
            R"({"seq":1,"t":20,"event":"hint","param":null})"
            "\n"
            R"({"seq":2,"t":21,"event":"level_load","param":{"name":"Mag\u001bic","value":3}})"
            "\n"
            R"({"seq":3,"t":22,"event":"restart_level","param":{"name":"Mag\u001bic","value":3}})"
            "\n"
            R"({"seq":4,"t":23,"event":"level_load","param":{"name":"Mag\u001bic","value":3}})"
            "\n"
            R"({"seq":5,"t":24,"event":"hint","param":null})"
            "\n"
            R"({"seq":6,"t":25,"event":"level_load","param":{"name":"Welcome","value":12}})");  // no line break
  const ToolRun run = Report(dir / "analytics.jsonl", dir / "chart.png");
  EXPECT_EQ(run.exitCode, 0);
  // Two events from the old file and nine from the current one make 11; levels_1_completed is
  // among them but fills no column. Hints total 2 + 1 + 1 = 4, the last being the one before any
  // level, and the rate is one completion in four loads. The escape character in the name is
  // printed as a question mark.
  EXPECT_EQ(run.output,
            "Analytics report: 2 files, 11 events, 7 malformed lines skipped\n"
            "Category  Level  Loads  Completions  Restarts  Hints   Rate\n"
            "Welcome       1      1            1         0      2   100%\n"
            "Welcome      12      1            0         0      0     0%\n"
            "Mag?ic        3      2            0         1      1     0%\n"
            "Total                4            1         1      4    25%\n"
            "Hints used with no level loaded (counted in the total): 1\n"
            "Chart: " + (dir / "chart.png").string() + "\n");
  const DecodedPicture chart = DecodePng((dir / "chart.png").string());
  ASSERT_TRUE(chart.ok) << IMG_GetError();
  EXPECT_GT(chart.width, 100);
  EXPECT_GT(chart.height, 100);
  // An exact colour count also rules out blended shades at the edges of text and bars.
  EXPECT_EQ(chart.colors.size(), 5u) << "background, text, rule and the two kinds of bar, nothing else";
}

TEST(AnalyticsReport, AnEmptyLogGivesAZeroReportAndAMissingOneExitsWithOne) {
  TempDir dir;
  dir.Write("data/analytics.jsonl", "");
  // The data folder names the log as well as the file does.
  const ToolRun empty = Report(dir / "data", dir / "empty.png");
  EXPECT_EQ(empty.exitCode, 0);
  EXPECT_NE(empty.output.find("1 file, 0 events, 0 malformed lines skipped"), std::string::npos) << empty.output;
  EXPECT_NE(empty.output.find("Total                0            0         0      0      -"), std::string::npos)
      << empty.output;
  EXPECT_EQ(DecodePng((dir / "empty.png").string()).colors.size(), 4u) << "background, text and the legend";

  const ToolRun missing = Report(dir / "nowhere/analytics.jsonl", dir / "missing.png");
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.output.find("no readable analytics log at " + (dir / "nowhere/analytics.jsonl").string()),
            std::string::npos)
      << missing.output;
  EXPECT_FALSE(std::filesystem::exists(dir / "missing.png"));

  const ToolRun unwritable = Report(dir / "data", dir / "no-folder/chart.png");
  EXPECT_EQ(unwritable.exitCode, 1);
  EXPECT_NE(unwritable.output.find("cannot write the chart"), std::string::npos) << unwritable.output;

  EXPECT_EQ(RunTool({TILEWISE_ANALYTICS_REPORT}).exitCode, 2) << "no log named";
}

#endif  // without the tools (-DTILEWISE_TOOLS=OFF) there is no report to run

}  // namespace
}  // namespace tw::test
