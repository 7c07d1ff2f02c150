#include "daily/DailyDraw.h"

#include <cstddef>
#include <cstdint>
#include <numeric>
#include <utility>
#include <vector>

namespace tw {
namespace {

// Days since 1 January 1970 of a proleptic Gregorian date.
int64_t DayNumber(int day, int month, int year) {
  const int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t mp = (month + 9) % 12;
  const int64_t doy = (153 * mp + 2) / 5 + day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// splitmix64: the same numbers on every platform and standard library.
uint64_t Mix(uint64_t x) {
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

// The shuffled order of 0..size-1 for run `run` of one table.
std::vector<int> RunOrder(int64_t run, int size, uint64_t salt) {
  std::vector<int> order(static_cast<std::size_t>(size));
  std::iota(order.begin(), order.end(), 0);
  uint64_t state = Mix(static_cast<uint64_t>(run) ^ salt);
  for (int i = size - 1; i > 0; --i) {
    state = Mix(state);
    std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(state % static_cast<uint64_t>(i + 1))]);
  }
  return order;
}

// The value (0..size-1) of the given day of the table.
int ValueOn(int64_t dayNumber, int size, uint64_t salt) {
  const int64_t run = dayNumber >= 0 ? dayNumber / size : -((-dayNumber + size - 1) / size);
  const int64_t at = dayNumber - run * size;
  std::vector<int> order = RunOrder(run, size, salt);
  // The run's first day follows the previous run's last: swapped one on when they would be the same.
  if (order[0] == RunOrder(run - 1, size, salt).back()) std::swap(order[0], order[1]);
  return order[static_cast<std::size_t>(at)];
}

}  // namespace

DailyDrawResult DrawDailyChallenge(int day, int month, int year, int levels, int categories) {
  const int64_t n = DayNumber(day, month, year);
  DailyDrawResult result;
  if (levels >= 2) result.level = 1 + ValueOn(n, levels, 0x6c6576656c73ull);
  if (categories >= 2) result.categoryNumber = 1 + ValueOn(n, categories, 0x63617465676full);
  return result;
}

}  // namespace tw
