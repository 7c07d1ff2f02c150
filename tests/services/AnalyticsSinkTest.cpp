// The local analytics service: the JSON lines in the data folder and their rotation, the readiness rule of
// the daily challenge events, the events the automation is handed; the cloud store over the preferences;
// the feedback file.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Clock.h"
#include "platform/DataFolder.h"
#include "platform/Preferences.h"
#include "services/AnalyticsFile.h"
#include "services/KestraCloud.h"
#include "services/KestraFirebase.h"
#include "shell/FeedbackFile.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace tw::test {
namespace {

using nlohmann::json;

// Splits a file at its line breaks. A final line without a break still counts, and a file that
// can't be opened gives an empty list, the same as an empty file.
std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The two files are read back only after the inner block has destroyed the writer. What they hold
// together must be an unbroken tail of what was appended, which shows that rotation neither cuts
// nor reorders lines.
TEST(AnalyticsFile, WritesOnlyWhenFlushedAndRotatesWholeLinesKeepingOneOldFile) {
  TempDir dir;
  const auto path = dir / "analytics.jsonl";
  std::vector<std::string> written;
  {
    // The limit is 100 bytes per file. A padded line with a one-digit number takes 29 bytes with
    // its line break, so three need 87 and a fourth would not fit; the twelve lines therefore
    // force several rotations.
    AnalyticsFile file(path, 100);
    for (int i = 0; i < 12; ++i) {
      const std::string line = "{\"n\":" + std::to_string(i) + ",\"pad\":\"xxxxxxxxxxxx\"}";
      written.push_back(line);
      file.Append(line);
      if (i == 0) {
        // Waiting also hands over lines that no Flush has passed on yet, so the first line reaches
        // the disk here.
        file.WaitWritten();
        // One frame's lines are handed over together; until then nothing is on disk.
        file.Append("{\"late\":1}");
        EXPECT_EQ(Lines(path).size(), 1u);
        written.push_back("{\"late\":1}");
      }
      file.Flush();  // once a frame
    }
    file.WaitWritten();
    EXPECT_EQ(file.FailedWrites(), 0);
    EXPECT_LE(std::filesystem::file_size(path), 100u);
  }
  // The newest lines are in the file, the ones just before in the one old file, in order and never cut.
  std::vector<std::string> kept = Lines(dir / "analytics.1.jsonl");
  // The old file's lines come first in the list, so the current file's lines have to follow them
  // to match the order of writing.
  for (const std::string& l : Lines(path)) kept.push_back(l);
  ASSERT_FALSE(kept.empty());
  // Takes as many lines from the end of the written ones as the two files hold, so the test does
  // not depend on exactly where a rotation falls.
  const std::vector<std::string> tail(written.end() - static_cast<long>(kept.size()), written.end());
  EXPECT_EQ(kept, tail);
  EXPECT_LT(kept.size(), written.size()) << "older rotations are dropped";
}

TEST(AnalyticsFile, AWriteThatFailsIsCountedNotThrown) {
  TempDir dir;
  std::filesystem::create_directories(dir / "analytics.jsonl");  // a folder where the file should be
  AnalyticsFile file(dir / "analytics.jsonl");
  file.Append("{}");
  file.WaitWritten();
  EXPECT_EQ(file.FailedWrites(), 1);
}

// The folder is built from dir's path, so dir has to be declared before it. The services hold
// plain pointers into the fixture, which outlives the service each test creates in its body.
struct FirebaseFixture : ::testing::Test {
  TempDir dir;
  DataFolder folder{dir.path()};
  VirtualClock clock{{2024, 3, 7, 10, 0, 0}};
  Services services() {
    Services s;
    s.data = &folder;
    s.clock = &clock;
    return s;
  }
};

// Events are numbered when they are accepted: the refused daily event uses no number, so the hint
// gets 1. The hint also keeps the time at which it was reported, although it is written only after
// the start.
TEST_F(FirebaseFixture, EachEventIsOneJsonLineAndDailyEventsWaitForReadiness) {
  KestraFirebase firebase(services());
  EXPECT_EQ(KestraFirebase::app.load(), nullptr);
  // Before the service is ready: the daily challenge events go nowhere, every other event is taken.
  firebase.Report("daily_challenge_play", "", 0);
  firebase.Report("hint", "", 0);
  firebase.Start();
  // The start may finish after Start returns, so readiness can only be checked after this wait.
  firebase.WaitStarted();
  ASSERT_NE(KestraFirebase::app.load(), nullptr);
  for (const char* daily : {"daily_challenge_dialog_enabled", "daily_challenge_play",
                            "daily_challenge_play_without_rewarded_ads", "daily_challenge_play_with_rewarded_ads"})
    EXPECT_TRUE(KestraFirebase::IsDailyChallengeEvent(daily)) << daily;
  EXPECT_FALSE(KestraFirebase::IsDailyChallengeEvent("daily_reward_screen"));
  clock.Advance(2);
  firebase.Report("daily_challenge_play", "", 0);
  firebase.Report("level_load", "Welcome", 3);
  firebase.WaitWritten();

  const std::vector<std::string> lines = Lines(dir / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 3u);
  // The clock has moved on by 2 seconds since the hint was reported, so subtracting them gives the
  // hint's time.
  const int64_t t0 = clock.UtcSeconds() - 2;
  EXPECT_EQ(json::parse(lines[0]), json({{"seq", 1}, {"t", t0}, {"event", "hint"}, {"param", nullptr}}));
  EXPECT_EQ(json::parse(lines[1])["event"], "daily_challenge_play");
  EXPECT_EQ(json::parse(lines[2]), json({{"seq", 3}, {"t", t0 + 2}, {"event", "level_load"},
                                         {"param", {{"name", "Welcome"}, {"value", 3}}}}));
  // The automation gets the same events once.
  const json recent = firebase.TakeRecent();
  EXPECT_TRUE(recent["ready"]);
  ASSERT_EQ(recent["events"].size(), 3u);
  EXPECT_EQ(recent["events"][2], json::parse(lines[2]));
  EXPECT_TRUE(firebase.TakeRecent()["events"].empty());
}

// Without a folder the service stays unready for good: daily events are still refused, while
// others are kept for the automation although no file receives them.
TEST_F(FirebaseFixture, WithoutItsFolderTheServiceNeverGetsReadyAndTheGameGoesOn) {
  LogCapture log;
  Services s;  // no data folder
  KestraFirebase firebase(s);
  firebase.Start();
  firebase.WaitStarted();
  EXPECT_EQ(KestraFirebase::app.load(), nullptr);
  EXPECT_EQ(log.Count("Could not resolve all Firebase dependencies"), 1);
  firebase.Report("daily_challenge_play", "", 0);
  firebase.Report("undo", "", 0);
  const json events = firebase.TakeRecent()["events"];
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["event"], "undo");
}

TEST_F(FirebaseFixture, ASinkThatCannotBeWrittenIsLoggedOnceAndShownInTheDump) {
  std::filesystem::create_directories(dir / "analytics.jsonl");  // a folder where the file should be
  LogCapture log;
  KestraFirebase firebase(services());
  firebase.Start();
  firebase.WaitStarted();
  for (int frame = 0; frame < 3; ++frame) {
    firebase.Report("hint", "", 0);
    firebase.Report("undo", "", 0);
    // The write has to be over before Update runs, so that its failure is already known in the
    // same frame.
    firebase.WaitWritten();
    firebase.Update(1.0f / 60);
  }
  EXPECT_EQ(log.Count("[KestraFirebase] analytics events are lost: cannot open"), 1) << "one line, not one a frame";
  json recent = firebase.TakeRecent();
  EXPECT_NE(recent["fileError"].get<std::string>().find("Is a directory"), std::string::npos) << recent["fileError"];
  // Three frames with two events each make six lost lines, although the log mentions the failure
  // once.
  EXPECT_EQ(recent["linesLost"], 6);
  // Once the file can be written again, the dump says so.
  std::filesystem::remove(dir / "analytics.jsonl");
  // Lost lines are not written again later: after the folder is removed, the file holds just this
  // event.
  firebase.Report("shuffle", "", 0);
  firebase.WaitWritten();
  firebase.Update(1.0f / 60);
  recent = firebase.TakeRecent();
  EXPECT_TRUE(recent["fileError"].is_null());
  EXPECT_EQ(Lines(dir / "analytics.jsonl").size(), 1u);
}

// The first service created becomes the instance and stays it. The second drops what it is given,
// while the first takes events even before it is started.
TEST_F(FirebaseFixture, ASecondServiceTakesNothing) {
  KestraFirebase first(services());
  KestraFirebase second(services());
  second.Report("hint", "", 0);
  first.Report("shuffle", "", 0);
  EXPECT_EQ(KestraFirebase::instance, &first);
  EXPECT_TRUE(second.TakeRecent()["events"].empty());
  EXPECT_EQ(first.TakeRecent()["events"].size(), 1u);
}

TEST(KestraCloud, StoresInThePreferencesAsThirtyTwoBitIntegers) {
  auto prefs = Preferences::InMemory();
  KestraCloud cloud(prefs.get());
  EXPECT_EQ(&KestraCloud::Instance(), &cloud);
  // Only the low 32 bits survive, read as a signed number: 2^32 + 5 comes back as 5, and 2^31
  // wraps to INT_MIN.
  const struct {
    int64_t stored;
    int read;
  } longs[] = {{5, 5}, {(int64_t{1} << 32) + 5, 5}, {int64_t{INT_MAX} + 1, INT_MIN}, {-1, -1}};
  for (const auto& c : longs) {
    cloud.SetLong("L", c.stored);
    EXPECT_EQ(cloud.GetLong("L"), c.read) << c.stored;
  }
  cloud.SetBool("B", true);
  EXPECT_EQ(prefs->GetInt("B", 0), 1);
  // Writing past the cloud store, straight into the preferences, shows that GetBool reads the
  // stored value rather than a copy of its own.
  prefs->SetInt("B", 2);
  EXPECT_FALSE(cloud.GetBool("B")) << "only 1 is true";
  cloud.SetString("S", "x");
  EXPECT_EQ(cloud.GetString("S"), "x");
  EXPECT_EQ(cloud.GetString("none"), "");
  EXPECT_EQ(cloud.GetInt("none"), 0);
}

TEST(FeedbackFile, AppendsEscapedLinesCutToTwoThousandLetters) {
  TempDir dir;
  FeedbackFile file(dir.path().string());
  ASSERT_TRUE(file.Append(100, 2, "line one\n\"quoted\" \\ and \x01"));
  std::string longText;
  // 2,100 letters make 4,200 bytes. The cut counts letters, so 2,000 of them remain, which is
  // 4,000 bytes.
  for (int i = 0; i < 2100; ++i) longText += "\xc3\xa9";  // é, two bytes each
  ASSERT_TRUE(file.Append(101, 4, longText));
  const std::vector<std::string> lines = Lines(dir / "feedback.jsonl");
  ASSERT_EQ(lines.size(), 2u) << "a line break in the text stays inside its line";
  EXPECT_EQ(json::parse(lines[0]), json({{"t", 100}, {"stars", 2}, {"text", "line one\n\"quoted\" \\ and \x01"}}));
  const std::string kept = json::parse(lines[1])["text"];
  EXPECT_EQ(kept.size(), 4000u) << "2,000 letters, none cut in half";
  // The third letter is the three-byte euro sign, so five bytes stay and the c goes. The literal
  // is split because a c right after \xac would be read as another hex digit.
  EXPECT_EQ(FeedbackFile::CutToLetters("ab\xe2\x82\xac" "c", 3), "ab\xe2\x82\xac");

  // A folder in the file's place makes opening it fail, which Append reports by returning false.
  std::filesystem::create_directories(dir / "blocked" / "feedback.jsonl");
  EXPECT_FALSE(FeedbackFile((dir / "blocked").string()).Append(1, 1, "x"));
  EXPECT_FALSE(FeedbackFile("").Append(1, 1, "x"));
}

}  // namespace
}  // namespace tw::test
