/*
 * Decides what a finished level changes in the stored records, and names the milestone events.
 * RecordLevelProgress compares the new stars with the stored ones, lets IsNewBestTime judge the
 * clock text, and saves once at the end.
 */
#include "progress/CompletionRecords.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "platform/Preferences.h"
#include "platform/StoredInt.h"
#include "platform/base/JsonText.h"
#include "progress/Progress.h"

namespace tw {

std::optional<std::pair<int, int>> ParseClockTime(const std::string& text) {
  const size_t colon = text.find(':');
  if (colon == std::string::npos || text.find(':', colon + 1) != std::string::npos) return std::nullopt;
  const std::optional<int> minutes = ParseInt32Text(text.substr(0, colon));
  const std::optional<int> seconds = ParseInt32Text(text.substr(colon + 1));
  if (!minutes || !seconds) return std::nullopt;
  return std::pair{*minutes, *seconds};
}

bool IsNewBestTime(const std::string& time, const std::string& best) {
  const auto b = ParseClockTime(best);
  if (!b) return true;
  const auto t = ParseClockTime(time);
  if (!t) return false;
  // With a best of "12:15", "12:10" wins on seconds and "11:50" on minutes; an equal time also
  // counts as new.
  return t->first < b->first || (t->first == b->first && t->second <= b->second);
}

void RecordLevelProgress(Preferences& prefs, const std::string& category, int level, int stars,
                         const std::string& time) {
  const std::string at = category + "/" + std::to_string(level);
  // Must be read before the new stars are stored, since the total moves by the difference. An
  // equal score passes the check below, so a replay can still improve the time.
  const int previous = StoredStars(prefs, category, level);
  if (stars < previous) return;
  const std::string bestKey = "BestTime of" + at;
  if (IsNewBestTime(time, prefs.GetString(bestKey, ""))) prefs.SetString(bestKey, time);
  prefs.SetInt("Stars of" + at, stars);
  const int64_t total = ReadIntInRange(prefs, "TotalStars", 0, std::numeric_limits<int>::max());
  // Going from 1 star to 3 with a total of 10 stores 12. The 64-bit sum lets a total near the int
  // maximum be clamped instead of overflowing.
  prefs.SetInt("TotalStars",
               static_cast<int>(std::clamp<int64_t>(total + stars - previous, 0, std::numeric_limits<int>::max())));
  prefs.SetInt("Level" + at, 1);
  prefs.Save();
}

std::string LevelsCompletedEvent(int count) {
  static constexpr std::array<int, 15> kMilestones = {1,   5,   10,  20,  50,  75,  100, 150,
                                                      200, 250, 300, 350, 400, 450, 500};
  if (std::find(kMilestones.begin(), kMilestones.end(), count) == kMilestones.end()) return "";
  return "levels_" + std::to_string(count) + "_completed";
}

}  // namespace tw
