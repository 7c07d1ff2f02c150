// What a completed level leaves in the records: star counts that never go down, a star total that moves by
// exactly their change, the best time by minutes then seconds, and the milestone events.
#include <gtest/gtest.h>

#include "platform/Preferences.h"
#include "progress/CompletionRecords.h"

namespace tw::test {
namespace {

TEST(CompletionRecords, ReplaysOfOneLevelKeepTheBestStarsAndTime) {
  const auto prefs = Preferences::InMemory();
  prefs->SetInt("TotalStars", 7);  // from other levels
  struct Play {
    int stars;
    const char* time;
    int storedStars;
    const char* storedTime;
    int total;
  } plays[] = {
      {2, "04:10", 2, "04:10", 9},   // first completion
      {3, "05:00", 3, "04:10", 10},  // more stars, slower: the time stays
      {3, "03:59", 3, "03:59", 10},  // fewer minutes, more seconds: faster
      {3, "03:59", 3, "03:59", 10},  // the same again
      {1, "02:00", 3, "03:59", 10},  // fewer stars: nothing recorded, not even the faster time
      {3, "03:58", 3, "03:58", 10},
  };
  for (const Play& p : plays) {
    SCOPED_TRACE(std::to_string(p.stars) + " stars at " + p.time);
    RecordLevelProgress(*prefs, "Aloha", 12, p.stars, p.time);
    EXPECT_EQ(prefs->GetInt("Stars ofAloha/12"), p.storedStars);
    EXPECT_EQ(prefs->GetString("BestTime ofAloha/12"), p.storedTime);
    EXPECT_EQ(prefs->GetInt("TotalStars"), p.total);
    EXPECT_EQ(prefs->GetInt("LevelAloha/12"), 1);
  }
  EXPECT_FALSE(prefs->HasKey("Stars of Aloha/12")) << "no blank in the keys";
}

TEST(CompletionRecords, AScoreOfNoStarsStillCompletesTheLevel) {
  const auto prefs = Preferences::InMemory();
  RecordLevelProgress(*prefs, "Welcome", 1, 0, "09:30");
  EXPECT_TRUE(prefs->HasKey("Stars ofWelcome/1"));
  EXPECT_EQ(prefs->GetInt("Stars ofWelcome/1", -1), 0);
  EXPECT_EQ(prefs->GetString("BestTime ofWelcome/1"), "09:30");
  EXPECT_EQ(prefs->GetInt("LevelWelcome/1"), 1);
  EXPECT_EQ(prefs->GetInt("TotalStars", -1), 0);
}

TEST(CompletionRecords, ABestTimeThatIsNoClockTextIsReplaced) {
  struct Case {
    const char* time;
    const char* best;
    bool replaces;
  } cases[] = {
      {"04:10", "", true},       {"04:10", "04:10", true},  {"04:11", "04:10", false},
      {"03:59", "04:10", true},  {"100:00", "99:59", false}, {"04:10", "garbage", true},
      {"04:10", "04:xx", true},  {"04:10", "1:2:3", true},   {"04:10", "04:", true},
      {"bad", "04:10", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.time) + " against \"" + c.best + "\"");
    EXPECT_EQ(IsNewBestTime(c.time, c.best), c.replaces);
  }
  const auto prefs = Preferences::InMemory();
  prefs->SetString("BestTime ofWelcome/2", "twelve");
  prefs->SetInt("Stars ofWelcome/2", 1);
  RecordLevelProgress(*prefs, "Welcome", 2, 1, "12:00");
  EXPECT_EQ(prefs->GetString("BestTime ofWelcome/2"), "12:00");
}

TEST(CompletionRecords, MilestoneCountsNameAnEventAndOthersNone) {
  for (int count : {1, 5, 10, 20, 50, 75, 100, 150, 200, 250, 300, 350, 400, 450, 500})
    EXPECT_EQ(LevelsCompletedEvent(count), "levels_" + std::to_string(count) + "_completed");
  for (int count : {0, 2, 4, 6, 76, 499, 501, 1000}) EXPECT_EQ(LevelsCompletedEvent(count), "") << count;
}

}  // namespace
}  // namespace tw::test
