// The rating prompt, the rating panel's two paths, sharing, and the analytics of two levels played in a
// row (with the report tool run on their log), driven through the automation protocol as a player would tap.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "support/AutomationPlayer.h"
#include "services/ReportTool.h"
#include "support/TempDir.h"

namespace tw::test {
namespace {

using nlohmann::json;

// Each test starts a Player on its own temporary folder, taps and types through JSON commands, and
// judges the result from the dumps and from the files the game leaves in that folder. Time passes
// by explicit advance commands and by the settle time of a press, so a check comes after the wait
// it depends on. The RatingPanel fixture opens the panel before its tests begin. Player gathers
// the analytics events from its dumps, which lets the last test compare them with the log once the
// game has quit.
constexpr const char* kPanel = "Canvas/RatingPanel/Box/Body/";

struct Player : AutomationPlayer {
  explicit Player(const TempDir& data)
      : AutomationPlayer({TILEWISE_BINARY, "--automate", "--data-dir", data.path().string(), "--seed", "3"}) {
    Call({{"cmd", "advance"}, {"seconds", 5}});
  }
  // Shadows the base method to give settle a default. The analytics test passes 3 for Next and
  // Restart, since both load a level.
  void Press(const std::string& name, double settle = 0.3) { AutomationPlayer::Press(name, settle); }
  // Every dump hands over the analytics events since the one before: they are all kept here.
  std::vector<json> events;
  // Rating, Overlays and ClearBoard all read through here. Sending the dump command directly would
  // take its events without adding them to the list.
  json Dump() {
    json dump = Call({{"cmd", "dump"}});
    for (const json& e : dump["analytics"]["events"]) events.push_back(e);
    return dump;
  }
  // Sends a new dump at each call. Tests that check several fields of one moment keep a single
  // copy of the result.
  json Rating() { return Dump()["rating"]; }
  json Overlays() { return Dump()["page"]["overlays"]; }
  void SetPref(const std::string& key, int value) { Call({{"cmd", "pref_set"}, {"key", key}, {"int", value}}); }
  void Level(const std::string& category, int number) {
    Call({{"cmd", "level"}, {"category", category}, {"number", number}});
    Call({{"cmd", "advance"}, {"seconds", 3}});
  }
  // Pairs the free tiles by face and taps each pair, waiting out the match animation.
  void ClearBoard() {
    // The board is read again each round, because removing a pair can free other tiles. The bound
    // ends the loop even if the taps stop removing anything.
    for (int round = 0; round < 100; ++round) {
      const json board = Dump()["board"];
      // This comes before the search for a pair: a cleared board has no pair either and would fail
      // the assertion below.
      if (board["tiles"].empty()) return;
      const std::vector<json> pair = FirstFreePair(board);
      // A fatal assertion leaves only ClearBoard; the calling test carries on with its next step.
      ASSERT_FALSE(pair.empty()) << "no free pair on the board";
      for (const json& tile : pair) Call(TapTileRequest(tile));
      Call({{"cmd", "advance"}, {"seconds", 1.0}});
    }
  }
};

// A file that can't be opened gives an empty list, so the callers' size checks report it. A
// newline at the end of the file adds no extra line.
std::vector<std::string> FileLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(RatingPrompt, OpensOnceAtTheLevelStartAfterTheFourthNextAndNeverAgain) {
  TempDir data;
  Player p(data);
  // The count is set directly instead of playing through several levels: 3 sits just below the
  // threshold and 4 on it.
  p.SetPref("ratingIndex", 3);
  p.Level("Welcome", 1);
  EXPECT_EQ(p.Overlays(), json::array()) << "three moves on are not enough";
  p.SetPref("ratingIndex", 4);
  p.Level("Welcome", 2);
  EXPECT_EQ(p.Overlays(), json::array({"RatingPanel"}));
  // The flag is already 1 while the panel is still open and unrated, so closing it can't bring the
  // prompt back at the next level.
  EXPECT_EQ(p.Call({{"cmd", "pref_get"}, {"key", "HadRate"}})["value"], 1);
  // Closed without rating: the prompt has had its turn.
  p.Press(std::string(kPanel) + "Close");
  EXPECT_EQ(p.Overlays(), json::array());
  p.Level("Welcome", 3);
  EXPECT_EQ(p.Overlays(), json::array());
}

struct RatingPanel : ::testing::Test {
  TempDir data;
  // Declared after data, so the folder exists before the game starts and is removed only after the
  // Player is gone.
  Player p{data};
  void SetUp() override {
    p.SetPref("StartedPlay", 1);  // not the very first showing, which starts the count again
    p.SetPref("ratingIndex", 4);
    p.Level("Welcome", 1);
    // A fatal failure in SetUp skips the test body, so no test presses buttons on a panel that
    // never opened.
    ASSERT_EQ(p.Overlays(), json::array({"RatingPanel"}));
  }
};

TEST_F(RatingPanel, TwoStarsThenCancelThenFiveStarsLeavesOnlyTheStorePath) {
  // The hidden field takes no keys.
  p.Call({{"cmd", "text"}, {"text", "zz"}});
  p.Press(std::string(kPanel) + "Rate/Stars/Star2");
  EXPECT_EQ(p.Rating()["stars"], 2);
  p.Press(std::string(kPanel) + "Rate/Action");
  EXPECT_TRUE(p.Rating()["form"]);
  // The keys typed before the form was shown must not turn up in it.
  EXPECT_EQ(p.Rating()["feedbackText"], "");
  p.Press(std::string(kPanel) + "Feedback/Cancel");
  EXPECT_FALSE(p.Rating()["form"]);
  p.Press(std::string(kPanel) + "Rate/Stars/Star5");
  p.Press(std::string(kPanel) + "Rate/Action");
  const json rating = p.Rating();
  EXPECT_FALSE(rating["form"]) << "the feedback handler went with the two stars";
  EXPECT_EQ(rating["opened"], json::array({"https://tilewise.example.org/store"}));
  // Opening the form and cancelling it writes nothing, and neither does the store path.
  EXPECT_FALSE(std::filesystem::exists(data / "feedback.jsonl"));
}

TEST_F(RatingPanel, FeedbackIsThankedForOnlyOnceItIsWritten) {
  p.Press(std::string(kPanel) + "Rate/Stars/Star2");
  p.Press(std::string(kPanel) + "Rate/Action");
  // An empty text stays on the form.
  p.Press(std::string(kPanel) + "Feedback/Send");
  EXPECT_TRUE(p.Rating()["form"]);
  // Back into the field (the Send button took the focus), the text, Enter sends it.
  p.Press(std::string(kPanel) + "Feedback/Text");
  p.Call({{"cmd", "text"}, {"text", "More \"levels\""}});
  p.Call({{"cmd", "key"}, {"key", "Enter"}});
  const json rating = p.Rating();
  EXPECT_FALSE(rating["form"]);
  EXPECT_TRUE(rating["thanks"]);
  const std::vector<std::string> lines = FileLines(data / "feedback.jsonl");
  // Exactly one line also proves that the earlier Send with an empty text wrote nothing.
  ASSERT_EQ(lines.size(), 1u);
  const json line = json::parse(lines[0]);
  EXPECT_EQ(line["stars"], 2);
  // The quotes must be escaped in the file, or the line would not parse back to the typed text.
  EXPECT_EQ(line["text"], "More \"levels\"");
}

TEST_F(RatingPanel, AFeedbackThatCannotBeWrittenSaysSoAndKeepsTheText) {
  std::filesystem::create_directories(data / "feedback.jsonl");  // nothing can be appended there
  p.Press(std::string(kPanel) + "Rate/Stars/Star1");
  p.Press(std::string(kPanel) + "Rate/Action");
  // The text goes in without a press on the field first, so the form must open with the focus
  // there.
  p.Call({{"cmd", "text"}, {"text", "crashes"}});
  p.Press(std::string(kPanel) + "Feedback/Send");
  const json rating = p.Rating();
  EXPECT_EQ(rating["feedbackText"], "crashes");
  EXPECT_TRUE(rating["form"]);
  EXPECT_FALSE(rating["thanks"]);
  EXPECT_NE(rating["error"], "");
}

TEST(Sharing, TheShareTextGoesToTheClipboardWithTheCopiedToast) {
  TempDir data;
  Player p(data);
  p.Press("Canvas/MenuPage/Settings");
  p.Call({{"cmd", "advance"}, {"seconds", 1}});
  p.Press("Canvas/SettingsPanel/Box/Body/Share");
  const json rating = p.Rating();
  ASSERT_EQ(rating["shared"].size(), 1u);
  EXPECT_EQ(rating["shared"][0]["title"], "Share Tilewise");
  // Only the scheme is checked, so the test doesn't depend on the exact store address.
  EXPECT_NE(rating["shared"][0]["text"].get<std::string>().find("https://"), std::string::npos);
  EXPECT_EQ(rating["toast"], "Copied");
  p.Call({{"cmd", "advance"}, {"seconds", 2}});
  EXPECT_EQ(p.Rating()["toast"], "") << "the toast fades";
}

TEST(Analytics, TwoLevelsPlayedLeaveTheExactEventsInTheFileAndTheDumpAndTheReportCountsThem) {
  TempDir data;
  std::vector<json> fromDump;
  {
    // The inner scope ends the Player before the log is read; its events are copied out first
    // because they go with it.
    Player p(data);
    p.Level("Welcome", 1);
    p.Press("Canvas/GamePage/AidBar/Hint");
    p.ClearBoard();
    p.Call({{"cmd", "advance"}, {"seconds", 6}});  // the celebration, then the reward panel
    p.Press("Canvas/GamePage/LevelCompletePanel/Box/Body/Next", 3);
    p.Call({{"cmd", "key"}, {"key", "Escape"}});  // pause
    p.Call({{"cmd", "advance"}, {"seconds", 1.2}});
    p.Press("Canvas/GamePage/PausePanel/Box/Box/Restart", 3);
    p.ClearBoard();
    p.Call({{"cmd", "advance"}, {"seconds", 6}});
    // The reply isn't used: this call collects the events since the last dump, and must come
    // before quit.
    p.Dump();
    fromDump = p.events;
    p.Call({{"cmd", "quit"}});
  }
  const json param1 = {{"name", "Welcome"}, {"value", 1}};
  const json param2 = {{"name", "Welcome"}, {"value", 2}};
  // The order is part of the check. Restart gives three entries in a row, pause_restart,
  // restart_level and a second level_load for level 2. A nullptr here becomes a JSON null param.
  const std::vector<std::pair<std::string, json>> expected = {
      {"level_load", param1},   {"hint", nullptr},        {"level_complete", param1},
      {"levels_1_completed", nullptr}, {"level_load", param2}, {"pause", nullptr},
      {"pause_restart", nullptr}, {"restart_level", param2}, {"level_load", param2},
      {"level_complete", param2}};  // the second completion sends no count event
  const std::vector<std::string> lines = FileLines(data / "analytics.jsonl");
  // Both sizes are asserted before the loop, which uses one index for all three lists.
  ASSERT_EQ(lines.size(), expected.size());
  ASSERT_EQ(fromDump.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const json line = json::parse(lines[i]);
    SCOPED_TRACE(line.dump());
    // Numbering starts at 1, so the first line, at i = 0, carries seq 1.
    EXPECT_EQ(line["seq"], i + 1);
    EXPECT_EQ(line["event"], expected[i].first);
    EXPECT_EQ(line["param"], expected[i].second);
    EXPECT_EQ(fromDump[i], line) << "the dump hands over the same events, each once";
  }

#ifdef TILEWISE_ANALYTICS_REPORT
  // The report tool on the log just played, given the data folder.
  const std::filesystem::path chart = data / "funnel.png";
  const ToolRun report = RunTool({TILEWISE_ANALYTICS_REPORT, "--chart", chart.string(), data.path().string()});
  EXPECT_EQ(report.exitCode, 0);
  // Level 2 was loaded by Next and again by Restart but completed once, so 1 of 2 gives 50%. The
  // total, 2 of 3, is 66.7 and is shown cut to 66, not rounded to 67.
  EXPECT_EQ(report.output,
            "Analytics report: 1 file, 10 events, 0 malformed lines skipped\n"
            "Category  Level  Loads  Completions  Restarts  Hints   Rate\n"
            "Welcome       1      1            1         0      1   100%\n"
            "Welcome       2      2            1         1      0    50%\n"
            "Total                3            2         1      1    66%\n"
            "Chart: " + chart.string() + "\n");
  const DecodedPicture picture = DecodePng(chart.string());
  ASSERT_TRUE(picture.ok) << IMG_GetError();
  EXPECT_EQ(picture.colors.size(), 5u) << "background, text, rule and the two kinds of bar, nothing else";
#endif
}

}  // namespace
}  // namespace tw::test
