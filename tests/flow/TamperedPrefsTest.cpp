// Preferences a player or a tool has edited by hand: counts of the wrong type or out of range, stars outside
// 0..3 and huge texts. Each is mended (or refused) with one log line, the game starts, and nothing the player
// earned is lost.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "FlowWorld.h"
#include "daily/DailyRewardController.h"
#include "platform/ui/Label.h"
#include "progress/CompletionRecords.h"
#include "progress/Progress.h"
#include "progress/Wallet.h"
#include "support/LogCapture.h"

namespace tw::test {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();

// One way to spoil a count: store writes the bad value under a given key, and reads is the integer
// the game must see there once it has been mended.
struct TamperedValue {
  const char* what;
  std::function<void(Preferences&, const std::string&)> store;
  int reads;
};

// The expected values follow one rule: a number is rounded and held between 0 and the largest int,
// and text counts if it is a number. So -40 gives 0, 99999999999 gives the maximum, 7.6 gives 8,
// and a word gives 0.
const std::vector<TamperedValue>& TamperedCounts() {
  static const std::vector<TamperedValue> cases = {
      {"negative", [](Preferences& p, const std::string& k) { p.SetInt(k, -40); }, 0},
      {"beyond 32 bits", [](Preferences& p, const std::string& k) { p.SetInt64(k, 99999999999); }, kMax},
      {"a float", [](Preferences& p, const std::string& k) { p.SetFloat(k, 7.6f); }, 8},
      {"a number as text", [](Preferences& p, const std::string& k) { p.SetString(k, "250"); }, 250},
      {"a word", [](Preferences& p, const std::string& k) { p.SetString(k, "plenty"); }, 0},
      {"a huge text", [](Preferences& p, const std::string& k) { p.SetString(k, std::string(1 << 20, 'x')); }, 0},
  };
  return cases;
}

TEST(TamperedPrefs, WalletCountsAreMendedOnceWithALineAndTheGameStarts) {
  for (const TamperedValue& c : TamperedCounts()) {
    SCOPED_TRACE(c.what);
    FlowGame g;
    g.prefs->SetInt("StartedPlay", 1);  // no first-play gift on top
    for (const char* key : {wallet::kCoins, wallet::kHint, wallet::kShuffle}) c.store(*g.prefs, key);
    LogCapture log;
    // The capture is already running when the game starts again, so lines written during the start
    // are counted as well.
    g.Restart();
    ASSERT_TRUE(g.shell->Started());
    g.PlayLevel("Welcome", 3);
    for (const char* key : {wallet::kCoins, wallet::kHint, wallet::kShuffle}) {
      EXPECT_EQ(g.prefs->TypeOf(key), Preferences::Type::Int) << key << " is written back as an integer";
      // The default of -1 tells a missing key apart from one that was mended to 0.
      EXPECT_EQ(g.prefs->GetInt(key, -1), c.reads) << key;
      EXPECT_EQ(log.Count("\"" + std::string(key) + "\" holds"), 1) << key;
    }
    EXPECT_EQ(g.hud().hintCountText->text, std::to_string(c.reads));
    // One of the values is a megabyte long, so the limit shows that a log line does not repeat a
    // bad value in full.
    for (const std::string& line : log.lines) EXPECT_LT(line.size(), 300u) << line.substr(0, 100);
  }
}

TEST(TamperedPrefs, AFullWalletStaysFullWhenMoreIsPaid) {
  FlowGame g;
  // Each count has room for just 5 more, so a plain addition of a larger gift would overflow the
  // int. The payments must stop at the maximum instead.
  for (const char* key : {wallet::kCoins, wallet::kHint, wallet::kShuffle}) g.prefs->SetInt(key, kMax - 5);
  ASSERT_NE(DailyRewardController::instance, nullptr);
  DailyRewardController::instance->ClaimButtonAction(1, 20, 20, 50);
  for (const char* key : {wallet::kCoins, wallet::kHint, wallet::kShuffle}) EXPECT_EQ(g.prefs->GetInt(key), kMax) << key;
  // The first game page pays ten hints and shuffles, the reward five coins a star.
  g.prefs->SetInt("StartedPlay", 0);
  g.PlayLevel("Welcome", 1);
  ASSERT_TRUE(g.ClearBoard());
  g.Seconds(7);
  for (const char* key : {wallet::kCoins, wallet::kHint, wallet::kShuffle}) EXPECT_EQ(g.prefs->GetInt(key), kMax) << key;
}

TEST(TamperedPrefs, StarsOutsideZeroToThreeAreMendedAndRecordsStayTrue) {
  struct Case {
    const char* what;
    std::function<void(Preferences&, const std::string&)> store;
    int reads;
  };
  const Case cases[] = {
      {"too many", [](Preferences& p, const std::string& k) { p.SetInt(k, 99); }, 3},
      {"negative", [](Preferences& p, const std::string& k) { p.SetInt(k, -4); }, 0},
      {"as text", [](Preferences& p, const std::string& k) { p.SetString(k, "2"); }, 2},
      {"beyond 32 bits", [](Preferences& p, const std::string& k) { p.SetInt64(k, -99999999999); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto prefs = Preferences::InMemory();
    prefs->SetInt(StarsKey("Welcome", 1), 3);
    c.store(*prefs, StarsKey("Welcome", 2));
    // A negative total is mended to 0 before anything is added, which is why the sum checked below
    // starts from 0 and not from -10.
    prefs->SetInt("TotalStars", -10);
    LogCapture log;
    EXPECT_EQ(ComputeCategoryProgress(*prefs, "Welcome", 75).stars, 3 + c.reads);
    EXPECT_EQ(ComputeLevelProgress(*prefs, "Welcome", 2).stars, c.reads);
    // The two progress calls above both cover this level, yet one line is expected, so the mended
    // value must not be reported again on the second read.
    EXPECT_EQ(log.Count("\"Stars ofWelcome/2\" holds"), 1);
    // A better finish than the mended record counts only the stars it adds.
    RecordLevelProgress(*prefs, "Welcome", 2, 3, "01:00");
    EXPECT_EQ(prefs->GetInt(StarsKey("Welcome", 2)), 3);
    // A finish with 3 stars over a record mended to 2 adds 1 to the total, and over one mended to
    // 3 it adds nothing.
    EXPECT_EQ(prefs->GetInt("TotalStars"), 3 - c.reads);
    EXPECT_EQ(log.Count("\"TotalStars\" holds"), 1);
  }
}

TEST(TamperedPrefs, HugeTextsAreRefusedWithShortLinesAndTheGameStarts) {
  FlowGame g;
  const std::string huge(1 << 20, 'Q');
  for (const char* key : {"CategoryName", "BG", "Sprite", "tile", "Language", "MoreGamesUrl", "StoreUrl"})
    g.prefs->SetString(key, huge);
  // Level 3 is a valid number by itself, but it belongs to a selection whose category is refused.
  // Both therefore fall back together, to level 1 of Welcome.
  g.prefs->SetInt("LevelIndex", 3);
  LogCapture log;
  g.Restart();
  ASSERT_TRUE(g.shell->Started());
  EXPECT_EQ(g.Page(), "MenuPage");
  EXPECT_EQ(g.dataController().selectedCategoryName, "Welcome") << "the selection falls back";
  EXPECT_EQ(g.dataController().selectedLevel, 1);
  g.PlayLevel("Welcome", 2);
  EXPECT_GT(g.gc().Occupancy().Count(), 0);
  EXPECT_FALSE(log.lines.empty());
  for (const std::string& line : log.lines) EXPECT_LT(line.size(), 300u) << line.substr(0, 100);
}

}  // namespace
}  // namespace tw::test
