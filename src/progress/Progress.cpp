/*
 * Builds the preference keys for a category's levels and turns the values stored under them into
 * the figures the list pages show. Totals are summed from the single level records at each call,
 * so nothing here has to be refreshed.
 */
#include "progress/Progress.h"

#include <cmath>

#include "platform/Preferences.h"
#include "platform/StoredInt.h"

namespace tw {

std::string StarsKey(const std::string& category, int level) {
  return "Stars of" + category + "/" + std::to_string(level);
}
std::string BestTimeKey(const std::string& category, int level) {
  return "BestTime of" + category + "/" + std::to_string(level);
}
std::string LevelDoneKey(const std::string& category, int level) {
  return "Level" + category + "/" + std::to_string(level);
}

int StoredStars(Preferences& prefs, const std::string& category, int level) {
  return ReadIntInRange(prefs, StarsKey(category, level), 0, 3);
}

// Two of 16 levels make 12.5 percent, which shows as 13.
int CompletionPercentage(int completed, int levels) {
  if (levels <= 0) return 0;
  // std::round rounds halves away from zero.
  return static_cast<int>(std::round(static_cast<double>(completed) / levels * 100.0));
}

CategoryProgress ComputeCategoryProgress(Preferences& prefs, const std::string& category, int maxStars) {
  CategoryProgress p;
  // Whole-number division: 48 stars mean 16 levels. The keys number them from 1, hence the loop's
  // start.
  p.levels = maxStars / 3;
  if (maxStars >= 3) {
    for (int k = 1; k <= p.levels; ++k) {
      p.stars += StoredStars(prefs, category, k);
      if (prefs.GetInt(LevelDoneKey(category, k), 0) == 1) ++p.completed;
    }
  }
  p.percentage = CompletionPercentage(p.completed, p.levels);
  return p;
}

LevelProgress ComputeLevelProgress(Preferences& prefs, const std::string& category, int level) {
  LevelProgress p;
  p.stars = StoredStars(prefs, category, level);
  p.bestTime = prefs.GetString(BestTimeKey(category, level), "");
  // A stored empty text counts as no time, the same as a missing key.
  if (p.bestTime.empty()) p.bestTime = LevelProgress::kNoBestTime;
  return p;
}

}  // namespace tw
