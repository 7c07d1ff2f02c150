#pragma once
// What each day of the seven-day track gives, the message that says so, and the countdown to the next day.
#include <cstdint>
#include <string>

namespace tw {

class Random;
struct PageTexts;

struct DayReward {
  int hints = 0;
  int shuffles = 0;
  int coins = 0;
  friend bool operator==(const DayReward&, const DayReward&) = default;
};

// Day 1 to 7; days 4 and 6 draw one number from 0 to 4 for both hints and shuffles. Other days give nothing.
DayReward RewardOfDay(int day, Random& random);

// "You won 3 hints, 2 shuffles and 25 coins!": the language's sentence around its list of what the day gives,
// each part counted in its plural form; a day that gives nothing says so.
std::string RewardMessage(const PageTexts& texts, DayReward reward);

// "Next reward in 03:05:09"; a negative time shows as 00:00:00.
std::string CountdownText(const PageTexts& texts, int64_t secondsLeft);
// The hours, minutes and seconds left as "47:59:05" (hours as many as it takes; below 0 reads 00:00:00).
std::string ClockText(int64_t secondsLeft);

}  // namespace tw
