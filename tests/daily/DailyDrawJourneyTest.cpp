// What a run draws, driven through automation on fresh installs: without --seed every run deals anew; each
// date's challenge is the same on every install and another on the next date; a clock set back never opens
// a reward day early.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/AutomationPlayer.h"
#include "support/TempDir.h"

namespace tw::test {
namespace {

using nlohmann::json;

struct GameRun : AutomationPlayer {
  GameRun(const TempDir& data, std::vector<std::string> extra)
      : AutomationPlayer([&] {
          std::vector<std::string> args{TILEWISE_BINARY, "--automate", "--data-dir", data.path().string()};
          args.insert(args.end(), extra.begin(), extra.end());
          return args;
        }()) {
    Call({{"cmd", "advance"}, {"seconds", 5}});
  }
  json Pref(const std::string& key) { return Call({{"cmd", "pref_get"}, {"key", key}}).value("value", json()); }
  // The faces of Welcome 1 as dealt, in board order.
  std::vector<int> DealOfWelcome1() {
    Call({{"cmd", "level"}, {"category", "Welcome"}, {"number", 1}});
    Call({{"cmd", "advance"}, {"seconds", 3}});
    std::vector<int> faces;
    const json dump = Call({{"cmd", "dump"}});
    for (const json& t : dump["board"]["tiles"]) faces.push_back(t.value("face", -1));
    return faces;
  }
};

TEST(DailyDrawJourney, EveryRunWithoutASeedDealsAnew) {
  TempDir a, b;
  const std::vector<int> first = GameRun(a, {}).DealOfWelcome1();
  const std::vector<int> second = GameRun(b, {}).DealOfWelcome1();
  ASSERT_FALSE(first.empty());
  EXPECT_NE(first, second) << "two runs dealt the same faces: the random source is not seeded anew";
  // --seed still repeats a run exactly.
  TempDir c, d;
  EXPECT_EQ(GameRun(c, {"--seed", "7"}).DealOfWelcome1(), GameRun(d, {"--seed", "7"}).DealOfWelcome1());
}

TEST(DailyDrawJourney, ADatesChallengeIsTheSameOnEveryInstallAndAnotherTheNextDay) {
  struct Drawn {
    json level, category;
  };
  auto firstChallenge = [](const std::string& now, const std::string& seed, const std::string& date) {
    TempDir data;
    GameRun run(data, {"--seed", seed, "--now", now});
    return Drawn{run.Pref("SetGameDailyLevel :" + date), run.Pref("SetGameDailyName :" + date)};
  };
  const Drawn one = firstChallenge("2027-01-04T09:00:00", "1", "4/1/2027");
  const Drawn other = firstChallenge("2027-01-04T21:00:00", "2", "4/1/2027");
  const Drawn next = firstChallenge("2027-01-05T09:00:00", "1", "5/1/2027");
  ASSERT_TRUE(one.level.is_number()) << "today's challenge is drawn at start";
  EXPECT_EQ(one.level, other.level);
  EXPECT_EQ(one.category, other.category);
  EXPECT_NE(one.level, next.level);
  EXPECT_NE(one.category, next.category);
}

TEST(DailyDrawJourney, AClockSetBackNeverOpensARewardDayEarly) {
  TempDir data;
  auto openDays = [&](const std::string& now) {
    GameRun run(data, {"--seed", "1", "--now", now});
    return run.Pref("RewardedDays");
  };
  EXPECT_EQ(openDays("2024-03-07T10:00:00"), 1) << "day 1 opens at the first start";
  EXPECT_EQ(openDays("2024-03-06T10:00:00"), 1) << "the clock a day back";
  EXPECT_EQ(openDays("2024-03-07T11:00:00"), 1) << "an hour after day 1 opened: day 2 waits";
  EXPECT_EQ(openDays("2024-03-08T10:00:05"), 2) << "a day after day 1 opened";
}

}  // namespace
}  // namespace tw::test
