/*
 * Turns a day number into amounts, and amounts or seconds into text; only days 4 and 6 take a
 * number from the generator, so the other days leave its sequence as it was.
 */
#include "daily/DailyRewardTable.h"

#include <cstdio>
#include <vector>

#include "look/PageTexts.h"
#include "look/TextForms.h"
#include "platform/base/Random.h"

namespace tw {

DayReward RewardOfDay(int day, Random& random) {
  switch (day) {
    case 1: return {1, 1, 0};
    case 2: return {2, 1, 0};
    case 3: return {2, 2, 0};
    case 5: return {0, 0, 25};
    case 7: return {3, 2, 25};
    case 4:
    case 6: {
      // The upper bound is left out, so r is 0 to 4; at 0 the day gives nothing and RewardMessage
      // falls back to rewardNoneText.
      const int r = random.Range(0, 5);
      return {r, r, 0};
    }
    default: return {};
  }
}

std::string RewardMessage(const PageTexts& texts, DayReward reward) {
  std::vector<std::string> items;
  if (reward.hints != 0) items.push_back(Counted(texts, texts.hintCountText, reward.hints));
  if (reward.shuffles != 0) items.push_back(Counted(texts, texts.shuffleCountText, reward.shuffles));
  if (reward.coins != 0) items.push_back(Counted(texts, texts.coinCountText, reward.coins));
  if (items.empty()) return texts.rewardNoneText;
  return Filled(texts.rewardWonText, {{"list", ListText(texts, items)}});
}

std::string ClockText(int64_t secondsLeft) {
  const int64_t left = secondsLeft < 0 ? 0 : secondsLeft;
  char clock[32];
  // 172745 seconds give 172745 / 3600 = 47 hours, and the remaining 3545 give 59 minutes and 5
  // seconds: 47:59:05.
  std::snprintf(clock, sizeof clock, "%02lld:%02lld:%02lld", static_cast<long long>(left / 3600),
                static_cast<long long>(left % 3600 / 60), static_cast<long long>(left % 60));
  return clock;
}

std::string CountdownText(const PageTexts& texts, int64_t secondsLeft) {
  return Filled(texts.rewardInTimeText, {{"time", ClockText(secondsLeft)}});
}

}  // namespace tw
