#pragma once
// What a completed level leaves in the player's records: the best star count, the best time, the completion
// flag and the star total; and the analytics milestones of levels completed on the installation.
#include <optional>
#include <string>
#include <utility>

namespace tw {

class Preferences;

// A clock text "MM:SS" as minutes and seconds; nothing when it does not split at ":" into two integers.
std::optional<std::pair<int, int>> ParseClockTime(const std::string& text);

// Whether time replaces the stored best: no best yet (or one that is not a clock text), fewer minutes, or the
// same minutes and no more seconds. A time that is not a clock text never replaces a good record.
bool IsNewBestTime(const std::string& time, const std::string& best);

// Records a completion of level `level` of `category` with `stars` stars at clock text `time`. A score below
// the stored one records nothing; otherwise the best time is kept or replaced, the stars stored, the star
// total moved by the difference and the level marked completed. Saves the store.
void RecordLevelProgress(Preferences& prefs, const std::string& category, int level, int stars,
                         const std::string& time);

// The analytics event of a levels-completed count ("levels_75_completed"), "" for counts that are no
// milestone.
std::string LevelsCompletedEvent(int count);

}  // namespace tw
