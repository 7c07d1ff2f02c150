/*
 * Writes solution records as compact JSON and reads them back, judging each record on its own so
 * that one malformed entry costs only itself. The writer assembles the text by hand and leaves
 * just the label to the JSON library, which handles the escaping. The reader parses within depth
 * and size limits, then copies a record into the result once its eight members have converted. A
 * separate check decides which category names may become part of a path.
 */
#include "board/rules/SolutionText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/base/JsonLimits.h"
#include "platform/base/JsonText.h"
#include "platform/base/Portable.h"

namespace tw {
namespace {

// A level has 5,290 slots at most; a file with far more records is not a solution.
constexpr size_t kMaxRecords = 20000;

void AppendFloat(std::string& out, float v) {
  // Minus zero would read back as plain 0; write it so, to keep a written file a fixed point of the reader.
  if (v == 0) v = 0;
  char buf[32];
  auto [ptr, ec] = FloatToChars(buf, buf + sizeof buf, v);
  // If the conversion fails, a plain 0 keeps the surrounding JSON well formed.
  if (ec != std::errc()) {
    out += '0';
    return;
  }
  out.append(buf, ptr);
}

}  // namespace

// Works on bytes, so accented letters in UTF-8 are refused, as are the dot and the slash: "..",
// "a/b" and "x.json" all fail. Length is not limited, and a name of spaces alone passes.
bool IsSafeCategoryName(const std::string& name) {
  if (name.empty()) return false;
  for (unsigned char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
                    c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

std::string SolutionToJson(const SolutionRecords& wrapper) {
  std::string out = "{\"tileinfos\":[";
  bool first = true;
  for (const SolutionTileInfo& t : wrapper.tileinfos) {
    if (!first) out += ',';
    first = false;
    out += "{\"x\":";
    AppendFloat(out, t.x);
    out += ",\"y\":";
    AppendFloat(out, t.y);
    out += ",\"z\":";
    AppendFloat(out, t.z);
    out += ",\"gridType\":" + std::to_string(t.gridType);
    out += ",\"layerIndex\":" + std::to_string(t.layerIndex);
    out += ",\"xPos\":" + std::to_string(t.xPos);
    out += ",\"yPos\":" + std::to_string(t.yPos);
    // The replace handler matters: by default dump throws on a label that is not valid UTF-8,
    // while here the bad bytes become replacement characters.
    out += ",\"spriteName\":" + nlohmann::json(t.spriteName).dump(-1, ' ', false,
                                                                  nlohmann::json::error_handler_t::replace);
    out += '}';
  }
  out += "]}";
  return out;
}

SolutionRecords SolutionFromJson(const std::string& text, std::string* problem) {
  SolutionRecords w;
  // The first message wins, so a caller must pass an empty string to learn anything. That is why
  // the limit message, noted inside the loop, takes precedence over the count of bad records noted
  // after it.
  auto note = [&](const std::string& what) {
    if (problem && problem->empty()) *problem = what;
  };
  std::string unreadable;
  const nlohmann::json doc = ParseBoundedJson(text, kJsonMaxDepth, kJsonMaxLevelBytes, &unreadable);
  if (doc.is_discarded()) {
    note(unreadable);
    return w;
  }
  const auto it = doc.is_object() ? doc.find("tileinfos") : doc.end();
  if (!doc.is_object() || it == doc.end() || !it->is_array()) {
    note("no \"tileinfos\" array");
    return w;
  }
  int bad = 0;
  for (const nlohmann::json& e : *it) {
    // Counts the records kept, not the entries read; skipped ones do not use up the limit.
    if (w.tileinfos.size() >= kMaxRecords) {
      note("more than " + std::to_string(kMaxRecords) + " records; the rest ignored");
      break;
    }
    if (!e.is_object()) {
      ++bad;
      continue;
    }
    auto member = [&](const char* key) -> const nlohmann::json* {
      auto m = e.find(key);
      return m == e.end() ? nullptr : &*m;
    };
    SolutionTileInfo t;
    bool ok = true;
    float* coords[3] = {&t.x, &t.y, &t.z};
    const char* coordKeys[3] = {"x", "y", "z"};
    for (int i = 0; i < 3 && ok; ++i) {
      const nlohmann::json* v = member(coordKeys[i]);
      const std::optional<double> d = v ? JsonNumber(*v) : std::nullopt;
      // A coordinate must survive as a float: beyond that range it would become inf, which the writer cannot
      // write back as JSON.
      if (d && std::fabs(*d) <= std::numeric_limits<float>::max()) *coords[i] = static_cast<float>(*d);
      else ok = false;
    }
    int* ints[4] = {&t.gridType, &t.layerIndex, &t.xPos, &t.yPos};
    const char* intKeys[4] = {"gridType", "layerIndex", "xPos", "yPos"};
    for (int i = 0; i < 4 && ok; ++i) {
      const nlohmann::json* v = member(intKeys[i]);
      const std::optional<int> n = v ? JsonInt32(*v) : std::nullopt;
      if (n) *ints[i] = *n;
      else ok = false;
    }
    const nlohmann::json* label = member("spriteName");
    const std::optional<std::string> name = label ? JsonTextForm(*label) : std::nullopt;
    if (name) t.spriteName = *name;
    else ok = false;
    // A failed member leaves t half filled, which is harmless because t is dropped whole and
    // counted once, however many members were wrong.
    if (!ok) {
      ++bad;
      continue;
    }
    w.tileinfos.push_back(std::move(t));
  }
  if (bad > 0) note(std::to_string(bad) + " record(s) with a missing or malformed member skipped");
  return w;
}

}  // namespace tw
