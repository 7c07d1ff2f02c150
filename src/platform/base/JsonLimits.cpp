/*
 * Takes outside text through three gates in order: its byte count, a nesting scan that only counts
 * brackets, then the library's parser, so text nested too deep never reaches the parser. A failure
 * at any gate becomes a discarded value and, when the caller passed a string for it, one short
 * reason. A separate helper narrows an already parsed integer to int without wrapping.
 */
#include "platform/base/JsonLimits.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace tw {
namespace {

// At most this much of the text or of the parser's message goes into a problem line.
constexpr size_t kMaxQuoted = 40;

std::string Quoted(std::string_view text) {
  std::string out(text.substr(0, kMaxQuoted));
  if (text.size() > kMaxQuoted) out += "...";
  return out;
}

// The parser's own words without its prefix and without the text it last read (which may be huge).
std::string Reason(const char* what) {
  std::string_view s(what);
  if (const size_t close = s.find("] "); close != std::string_view::npos) s.remove_prefix(close + 2);
  if (const size_t last = s.find("; last read"); last != std::string_view::npos) s = s.substr(0, last);
  return std::string(s.substr(0, 160));
}

}  // namespace

int JsonNestingDepth(std::string_view text, int stopAbove) {
  int depth = 0, deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;  // the escaped character cannot end the string
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      // One level past the limit already settles the caller's test: with stopAbove 2, "[[[["
      // returns 3.
      if (deepest > stopAbove) break;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // A closer at depth 0 is passed over, so "]][" still counts 1 instead of going negative.
      --depth;
    }
  }
  return deepest;
}

nlohmann::json ParseBoundedJson(std::string_view text, int maxDepth, size_t maxBytes, std::string* problem) {
  auto refuse = [&](std::string why) {
    if (problem) *problem = std::move(why);
    return nlohmann::json(nlohmann::json::value_t::discarded);
  };
  if (text.size() > maxBytes)
    return refuse("larger than " + std::to_string(maxBytes) + " bytes (" + std::to_string(text.size()) + ")");
  if (JsonNestingDepth(text, maxDepth) > maxDepth)
    return refuse("nested deeper than " + std::to_string(maxDepth) + " levels");
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // Blank text gets its own wording in place of the parser's message about unexpected end of
    // input.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return refuse("not JSON (empty)");
    return refuse("not JSON (" + Reason(e.what()) + " at byte " + std::to_string(e.byte) + ")");
  } catch (const nlohmann::json::out_of_range& e) {
    // 1e400 and the like: valid JSON, but beyond what a double holds.
    std::string what = e.what();
    const size_t quote = what.find('\'');
    // Takes what stands between the first and the last quote mark: "number overflow parsing
    // '1e400'" gives 1e400.
    const std::string number = quote == std::string::npos ? "" : what.substr(quote + 1, what.rfind('\'') - quote - 1);
    return refuse("a number too large to read" + (number.empty() ? "" : " (" + Quoted(number) + ")"));
  } catch (const std::exception& e) {
    return refuse(std::string("not readable (") + Reason(e.what()) + ")");
  }
}

std::optional<int> ExactInt32(const nlohmann::json& value) {
  // Unsigned values also answer true to is_number_integer, so they are tested first: read as
  // int64_t, 18446744073709551615 would become -1 and pass the range check below.
  if (value.is_number_unsigned()) {
    const uint64_t v = value.get<uint64_t>();
    if (v > static_cast<uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(v);
  }
  if (value.is_number_integer()) {
    const int64_t v = value.get<int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
  }
  // 3.0 ends here too, since the parser stores it as floating point.
  return std::nullopt;
}

}  // namespace tw
