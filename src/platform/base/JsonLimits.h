#pragma once
// Reading JSON that comes from outside the game (request lines, data files) within fixed bounds: the size and
// the nesting depth are checked by a scan that builds nothing, before the parser builds a value that the rest
// of the code walks recursively.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace tw {

// Nesting that any of our documents needs is a handful of levels; 64 leaves room and keeps recursion shallow.
constexpr int kJsonMaxDepth = 64;
// Sizes per kind of text.
constexpr size_t kJsonMaxRequestBytes = size_t{1} << 20;  // one automation line
constexpr size_t kJsonMaxLevelBytes = size_t{4} << 20;    // a layout or a solution file
constexpr size_t kJsonMaxCatalogBytes = size_t{1} << 20;  // the catalog or a category file

// The deepest nesting of arrays and objects in the text (strings skipped), scanning no further than one level
// past stopAbove. Malformed text is scanned as far as it goes.
int JsonNestingDepth(std::string_view text, int stopAbove = kJsonMaxDepth);

// Parses text as one JSON value when it is at most maxBytes long and nests at most maxDepth levels. On failure
// returns a discarded value (is_discarded()) and sets problem to one short line saying why: too large, too
// deep, a number too large to read, or not JSON (with the byte where it went wrong). Never throws, and never
// echoes more than a few bytes of the text.
nlohmann::json ParseBoundedJson(std::string_view text, int maxDepth, size_t maxBytes, std::string* problem);

// A JSON integer that fits a 32-bit int exactly; nothing for other types, fractions and values out of range
// (so 4294967297 is refused instead of wrapping to 1).
std::optional<int> ExactInt32(const nlohmann::json& value);

}  // namespace tw
