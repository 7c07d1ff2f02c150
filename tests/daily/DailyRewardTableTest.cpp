// The reward of each day, the message that names it and the countdown line.
#include <gtest/gtest.h>

#include <set>

#include "daily/DailyRewardTable.h"
#include "platform/base/Random.h"
#include "look/PageTexts.h"

namespace tw {
namespace {

// Checks three functions that take plain values and need no running game: RewardOfDay turns a day
// into hints, shuffles and coins, RewardMessage words such a reward, and CountdownText formats the
// seconds left. Only the drawn days depend on the random source, which is seeded so that each run
// repeats.
TEST(DailyRewardTable, FixedDays) {
  Random random(3);
  // Days 4 and 6 are left out because they are drawn. Days outside 1 to 7 give an empty reward.
  const std::pair<int, DayReward> cases[] = {{1, {1, 1, 0}}, {2, {2, 1, 0}}, {3, {2, 2, 0}}, {5, {0, 0, 25}},
                                             {7, {3, 2, 25}}, {0, {0, 0, 0}}, {8, {0, 0, 0}}, {-1, {0, 0, 0}}};
  for (auto [day, reward] : cases) EXPECT_EQ(RewardOfDay(day, random), reward) << "day " << day;
}

TEST(DailyRewardTable, DaysFourAndSixDrawOneNumberFromZeroToFour) {
  Random random(11);
  for (int day : {4, 6}) {
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
      const DayReward r = RewardOfDay(day, random);
      EXPECT_EQ(r.hints, r.shuffles);
      EXPECT_EQ(r.coins, 0);
      seen.insert(r.hints);
    }
    // Equality checks both ways: each value from 0 to 4 turns up within the 400 draws, and nothing
    // outside that range does.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4})) << "day " << day;
  }
}

TEST(DailyRewardTable, Messages) {
  PageTexts t;
  // A part that is zero is left out, and the last two parts are joined by "and": 2, 0, 5 names
  // only hints and coins.
  const std::pair<DayReward, std::string> cases[] = {
      {{3, 2, 25}, "You won 3\u00A0hints, 2\u00A0shuffles and 25\u00A0coins!"},
      {{0, 0, 25}, "You won 25\u00A0coins!"},
      {{0, 0, 0}, "Nothing this time. Come back tomorrow!"},
      {{1, 1, 0}, "You won 1\u00A0hint and 1\u00A0shuffle!"},
      {{2, 1, 0}, "You won 2\u00A0hints and 1\u00A0shuffle!"},
      {{2, 0, 5}, "You won 2\u00A0hints and 5\u00A0coins!"},
  };
  for (const auto& [reward, text] : cases) EXPECT_EQ(RewardMessage(t, reward), text);
}

TEST(DailyRewardTable, Countdown) {
  PageTexts t;
  // Time already past is held at zero, and a full day reads 24:00:00 instead of wrapping to 00.
  const std::pair<long long, std::string> cases[] = {{3 * 3600 + 5 * 60 + 9, "Next reward in 03:05:09"},
                                                     {0, "Next reward in 00:00:00"},
                                                     {-5, "Next reward in 00:00:00"},
                                                     {86400, "Next reward in 24:00:00"},
                                                     {59, "Next reward in 00:00:59"}};
  for (const auto& [left, text] : cases) EXPECT_EQ(CountdownText(t, left), text);
}

}  // namespace
}  // namespace tw
