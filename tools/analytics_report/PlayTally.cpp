/*
 * Walks the events once, in the order written, and adds each to the figures of its level. The one
 * piece of state that matters between events is the level last loaded, which decides where a hint
 * goes. Completing or restarting a level leaves it as it is, so later hints still count there.
 */
#include "PlayTally.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace tw::report {
namespace {

// Finds the category by a linear search and adds it, or the level, with zero figures on first use.
LevelFigures& FiguresOf(PlayTally& tally, const std::string& category, int level) {
  auto it = std::find_if(tally.categories.begin(), tally.categories.end(),
                         [&](const CategoryFigures& c) { return c.name == category; });
  if (it == tally.categories.end()) {
    tally.categories.push_back({category, {}});
    it = tally.categories.end() - 1;
  }
  return it->levels[level];
}

}  // namespace

PlayTally TallyEvents(const std::vector<AnalyticsEvent>& events) {
  PlayTally tally;
  // The level last loaded, by name: figures move when the list of categories grows.
  std::optional<std::pair<std::string, int>> current;
  int64_t lastSeq = 0;
  for (const AnalyticsEvent& e : events) {
    ++tally.events;
    // With numbers 1, 2, 3, 1 the last one is not above 3, so the loaded level is forgotten. An
    // equal number resets it as well.
    if (e.seq <= lastSeq) current.reset();  // a new run of the game
    lastSeq = e.seq;
    if (e.category) {
      LevelFigures& level = FiguresOf(tally, *e.category, e.level);
      if (e.event == "level_load") {
        ++level.loads;
        current.emplace(*e.category, e.level);
      } else if (e.event == "level_complete") {
        ++level.completions;
      } else if (e.event == "restart_level") {
        ++level.restarts;
      }
    } else if (e.event == "hint") {
      if (current) ++FiguresOf(tally, current->first, current->second).hints;
      else ++tally.hintsWithoutLevel;
    }
  }
  return tally;
}

}  // namespace tw::report
