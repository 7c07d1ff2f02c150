#pragma once
// The player's progress records: key names and what the category and level pages show from them.
#include <string>

namespace tw {

class Preferences;

std::string StarsKey(const std::string& category, int level);     // "Stars of<c>/<n>"
std::string BestTimeKey(const std::string& category, int level);  // "BestTime of<c>/<n>"
std::string LevelDoneKey(const std::string& category, int level); // "Level<c>/<n>"
// A level's stored stars, 0 to 3; a value an edited file left outside is mended once, with a log line.
int StoredStars(Preferences& prefs, const std::string& category, int level);

struct CategoryProgress {
  int levels = 0;         // stars maximum / 3
  int stars = 0;          // collected
  int completed = 0;      // levels with the completion flag
  int percentage = 0;     // completed / levels * 100, rounded half away from zero; 0 without levels
};
CategoryProgress ComputeCategoryProgress(Preferences& prefs, const std::string& category, int maxStars);
// completed / levels * 100 rounded half away from zero; 0 when there are no levels.
int CompletionPercentage(int completed, int levels);

struct LevelProgress {
  int stars = 0;
  static constexpr const char* kNoBestTime = "\u2013";  // an en dash
  std::string bestTime;   // a dash until a time exists: "00:00" would read as a record of no time at all
};
LevelProgress ComputeLevelProgress(Preferences& prefs, const std::string& category, int level);

}  // namespace tw
