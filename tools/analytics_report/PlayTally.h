#pragma once
// The play figures of each level: how often it was loaded, completed and restarted, and the hints used in it.
#include <map>
#include <string>
#include <vector>

#include "EventLog.h"

namespace tw::report {

struct LevelFigures {
  int loads = 0;
  int completions = 0;
  int restarts = 0;
  int hints = 0;
};

struct CategoryFigures {
  std::string name;
  std::map<int, LevelFigures> levels;  // by level index
};

struct PlayTally {
  std::vector<CategoryFigures> categories;  // in the order they were first played
  // Hints that came when no level was loaded in that run of the game (a log that starts mid-level).
  int hintsWithoutLevel = 0;
  int events = 0;
};

// A hint carries no level: it belongs to the level last loaded in the same run (a run starts where the
// event numbers start again).
PlayTally TallyEvents(const std::vector<AnalyticsEvent>& events);

}  // namespace tw::report
