#pragma once
// Each date's daily challenge drawn from the date itself: every player gets the same challenge on a date,
// and it stays the same across restarts and reinstalls. Dates are cut into runs of 24 days (levels) and 11
// days (categories) that each go through a shuffled order of every value once, and a run never starts
// with the value its previous run ended with, so two dates in a row never share a level or a category.
namespace tw {

struct DailyDrawResult {
  int level = 1;           // 1 to levels
  int categoryNumber = 1;  // 1 to categories
};

// The challenge of the date: levels and categories are the sizes of the two tables (both at least 2).
DailyDrawResult DrawDailyChallenge(int day, int month, int year, int levels, int categories);

}  // namespace tw
