/*
 * Turns the lines of the log into typed events and appends them to one EventLog that the caller
 * owns. Parsing goes line by line: a line gives a whole event or nothing, and the reader counts
 * the refusals. The rotated file has to go in before the current one, because the tally later
 * takes a sequence number that does not rise as the start of a new run.
 */
#include "EventLog.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/base/JsonLimits.h"
#include "platform/base/RotatedFile.h"

namespace tw::report {
namespace {

// An event line is a few dozen bytes; anything near this is not one the game wrote.
constexpr size_t kMaxLineBytes = 64 * 1024;
constexpr int kMaxLineDepth = 4;

bool IsLevelEvent(const std::string& event) {
  return event == "level_load" || event == "level_complete" || event == "restart_level";
}

// Files are opened in binary, so a line ending in CRLF keeps its \r; treating that as blank keeps
// empty lines out of the malformed count.
bool IsBlank(const std::string& line) { return line.find_first_not_of(" \t\r") == std::string::npos; }

}  // namespace

std::optional<AnalyticsEvent> ParseEventLine(const std::string& line) {
  std::string problem;
  const nlohmann::json doc = ParseBoundedJson(line, kMaxLineDepth, kMaxLineBytes, &problem);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  const auto seq = doc.find("seq");
  const auto event = doc.find("event");
  // The JSON type must be an integer, so a seq written as 3.0 refuses the line.
  if (seq == doc.end() || !seq->is_number_integer() || event == doc.end() || !event->is_string()) return std::nullopt;
  AnalyticsEvent e;
  e.seq = seq->get<int64_t>();
  e.event = event->get<std::string>();
  if (IsLevelEvent(e.event)) {
    const auto param = doc.find("param");
    if (param == doc.end() || !param->is_object()) return std::nullopt;
    const auto name = param->find("name");
    const auto value = param->find("value");
    if (name == param->end() || !name->is_string() || value == param->end()) return std::nullopt;
    const std::optional<int> level = ExactInt32(*value);
    // A bad level refuses the whole line, so a level event that gets through has a category and an
    // index of at least 1.
    if (!level || *level < 1) return std::nullopt;
    e.category = name->get<std::string>();
    e.level = *level;
  }
  return e;
}

bool ReadEventFile(const std::filesystem::path& file, EventLog& log) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  ++log.filesRead;
  for (std::string line; std::getline(in, line);) {
    if (IsBlank(line)) continue;
    if (std::optional<AnalyticsEvent> e = ParseEventLine(line)) log.events.push_back(std::move(*e));
    else ++log.malformedLines;
  }
  return true;
}

bool ReadAnalyticsLog(const std::filesystem::path& file, EventLog& log) {
  std::error_code ec;
  // A folder opens as a stream on some systems and reads as nothing: only regular files count.
  const auto readable = [&ec](const std::filesystem::path& p) { return std::filesystem::is_regular_file(p, ec); };
  const std::filesystem::path old = RotatedOldPath(file);
  if (readable(old)) ReadEventFile(old, log);
  if (readable(file)) ReadEventFile(file, log);
  // filesRead adds up across calls, so the answer is about this call only if the log came in
  // empty.
  return log.filesRead > 0;
}

}  // namespace tw::report
