#pragma once
// Reading the game's analytics log: one JSON object per line, {"seq":…, "t":…, "event":…, "param":…}.
// Lines that do not read as an event are skipped and counted, so a damaged log still gives a report.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tw::report {

struct AnalyticsEvent {
  int64_t seq = 0;  // counts from 1 in each run of the game
  std::string event;
  // The level events' parameter: the category name and the level index.
  std::optional<std::string> category;
  int level = 0;
};

struct EventLog {
  std::vector<AnalyticsEvent> events;  // in the order written
  int filesRead = 0;
  int malformedLines = 0;
};

// The event of one line; nothing for a line that is not one (a level event also needs its category and a
// level index from 1).
std::optional<AnalyticsEvent> ParseEventLine(const std::string& line);

// Appends the events of one file to the log; false when the file cannot be opened.
bool ReadEventFile(const std::filesystem::path& file, EventLog& log);

// The log kept in the data folder: the rotated old file first when it is there, then the current one.
// False (with the log empty) when neither file can be read.
bool ReadAnalyticsLog(const std::filesystem::path& file, EventLog& log);

}  // namespace tw::report
