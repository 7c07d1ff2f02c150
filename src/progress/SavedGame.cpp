/*
 * Converts a SavedData to JSON text and back. Writing builds an insertion-ordered document, so the
 * members come out in the order the code assigns them; reading looks members up by name, so their
 * order in the text does not matter. ReadSavedGame fills a local SavedData through the small
 * readers, each of which returns false and leaves one line in problem, and the first failure
 * discards everything read so far. The writer and the readers share the member names, so a renamed
 * member has to change on both sides.
 */
#include "progress/SavedGame.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/base/JsonLimits.h"
#include "platform/base/JsonText.h"

namespace tw {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// The order matters: ReadTiles collects the values by position in this array and hands them to
// SavedtileData in the same order. TileRecords spells the same five names out for writing.
constexpr const char* kTileMembers[5] = {"layerIndex", "gridtype", "xpos", "ypos", "spriteIndex"};
// ReadLevel counts how many of these are present, and its test against 4 relies on the length of
// this array.
constexpr const char* kLevelMembers[4] = {"categoryName", "levelIndex", "isDaily", "dailyDate"};

// ordered_json keeps members as they were inserted, where plain json would sort them by name. An
// empty vector still gives an empty array, which ReadTiles accepts, while a missing array is
// refused.
ordered_json TileRecords(const std::vector<SavedtileData>& tiles) {
  ordered_json list = ordered_json::array();
  for (const SavedtileData& t : tiles) {
    ordered_json r = ordered_json::object();
    r["layerIndex"] = t.layerIndex;
    r["gridtype"] = t.gridtype;
    r["xpos"] = t.xpos;
    r["ypos"] = t.ypos;
    r["spriteIndex"] = t.spriteIndex;
    list.push_back(std::move(r));
  }
  return list;
}

// Widened to 64 bits, a float prints in the shortest form that reads back as the same double, with ".0"
// after whole values (576.0), as the format asks.
double Wide(float v) { return static_cast<double>(v); }

// Appends one tile per record and stops at the first bad one. Tiles already appended stay in out
// after a failure, so the caller must drop it, as ReadSavedGame does with its whole SavedData.
bool ReadTiles(const json& doc, const char* key, std::vector<SavedtileData>& out, std::string& problem) {
  const auto list = doc.find(key);
  if (list == doc.end() || !list->is_array()) {
    problem = std::string("no \"") + key + "\" array";
    return false;
  }
  out.reserve(list->size());
  for (size_t i = 0; i < list->size(); ++i) {
    const json& r = (*list)[i];
    int values[5] = {};
    for (int m = 0; m < 5; ++m) {
      // A record that is not an object fails at its first member, so the message names
      // "layerIndex". For a third record lacking xpos the line reads: "enabledtilesData" record 2
      // has no integer "xpos", with records counted from 0.
      const auto field = r.is_object() ? r.find(kTileMembers[m]) : r.end();
      const std::optional<int> v = r.is_object() && field != r.end() ? JsonInt32(*field) : std::nullopt;
      if (!v) {
        problem = std::string("\"") + key + "\" record " + std::to_string(i) + " has no integer \"" +
                  kTileMembers[m] + "\"";
        return false;
      }
      values[m] = *v;
    }
    out.push_back(SavedtileData{values[0], values[1], values[2], values[3], values[4]});
  }
  return true;
}

// The range is tested while the value is still a double, because converting one beyond float's
// range is undefined. 1e39 is refused, since a float ends near 3.4e38. out is left untouched on
// failure.
bool ReadFloat(const json& doc, const char* key, float& out, std::string& problem) {
  const auto field = doc.find(key);
  const std::optional<double> v = field != doc.end() ? JsonNumber(*field) : std::nullopt;
  if (!v || std::fabs(*v) > std::numeric_limits<float>::max()) {
    problem = std::string("no number \"") + key + "\"";
    return false;
  }
  out = static_cast<float>(*v);
  return true;
}

// Accepts a real boolean, or a value whose text form is exactly true, false, 1 or 0. An empty
// optional equals none of these strings, so a value with no text form falls through to nullopt.
std::optional<bool> ReadBool(const json& value) {
  if (value.is_boolean()) return value.get<bool>();
  const std::optional<std::string> text = JsonTextForm(value);
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  return std::nullopt;
}

// The level members: all four, or none at all (an older file).
bool ReadLevel(const json& doc, std::optional<SavedLevel>& out, std::string& problem) {
  int present = 0;
  for (const char* m : kLevelMembers) present += doc.contains(m);
  if (present == 0) return true;
  // This must come before the lookups below: doc is const, and operator[] on a const json requires
  // the member to exist.
  if (present < 4) {
    problem = "only " + std::to_string(present) + " of the 4 members naming the level";
    return false;
  }
  SavedLevel level;
  const std::optional<std::string> category = doc["categoryName"].is_string()
                                                  ? std::optional<std::string>(doc["categoryName"].get<std::string>())
                                                  : std::nullopt;
  const std::optional<int> index = JsonInt32(doc["levelIndex"]);
  const std::optional<bool> daily = ReadBool(doc["isDaily"]);
  // The date only has to be a string; its form is not checked here.
  const bool dateIsText = doc["dailyDate"].is_string();
  if (!category || !index || !daily || !dateIsText) {
    problem = "the members naming the level are malformed";
    return false;
  }
  level.categoryName = *category;
  level.levelIndex = *index;
  level.isDaily = *daily;
  level.dailyDate = doc["dailyDate"].get<std::string>();
  // Assigned only once all four members have passed, so a refused level leaves out as it was.
  out = std::move(level);
  return true;
}

}  // namespace

std::string SavedGameText(const SavedData& saved) {
  ordered_json doc = ordered_json::object();
  doc["removedtilesData"] = TileRecords(saved.removedtilesData);
  doc["enabledtilesData"] = TileRecords(saved.enabledtilesData);
  doc["totalTime"] = Wide(saved.totalTime);
  doc["currentTime"] = Wide(saved.currentTime);
  doc["fillamount1"] = Wide(saved.fillamount1);
  doc["fillamount2"] = Wide(saved.fillamount2);
  doc["fillamount3"] = Wide(saved.fillamount3);
  // Without a level the four members are left out entirely, which ReadLevel reads back as no
  // level.
  if (saved.level) {
    doc["categoryName"] = saved.level->categoryName;
    doc["levelIndex"] = saved.level->levelIndex;
    doc["isDaily"] = saved.level->isDaily;
    doc["dailyDate"] = saved.level->dailyDate;
  }
  // Invalid bytes in a name are replaced rather than thrown on: the file is still written.
  return doc.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<SavedData> ReadSavedGame(const std::string& text, std::string& problem) {
  // A byte-order mark is not ours, but an edited file may have gained one.
  const std::string_view body =
      text.rfind("\xEF\xBB\xBF", 0) == 0 ? std::string_view(text).substr(3) : std::string_view(text);
  // The size limit applies to the text after the byte-order mark. On a parse failure the parser is
  // given problem to fill, so nothing is added here.
  const json doc = ParseBoundedJson(body, kJsonMaxDepth, kSavedGameMaxBytes, &problem);
  if (doc.is_discarded()) return std::nullopt;
  if (!doc.is_object()) {
    problem = "not a JSON object";
    return std::nullopt;
  }
  SavedData saved;
  // The chain stops at the first reader that fails, so problem describes that member and later
  // ones are not looked at.
  if (!ReadTiles(doc, "removedtilesData", saved.removedtilesData, problem) ||
      !ReadTiles(doc, "enabledtilesData", saved.enabledtilesData, problem) ||
      !ReadFloat(doc, "totalTime", saved.totalTime, problem) ||
      !ReadFloat(doc, "currentTime", saved.currentTime, problem) ||
      !ReadFloat(doc, "fillamount1", saved.fillamount1, problem) ||
      !ReadFloat(doc, "fillamount2", saved.fillamount2, problem) ||
      !ReadFloat(doc, "fillamount3", saved.fillamount3, problem) || !ReadLevel(doc, saved.level, problem))
    return std::nullopt;
  // Clears whatever an earlier call may have left in the caller's string.
  problem.clear();
  return saved;
}

}  // namespace tw
