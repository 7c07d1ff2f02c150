/*
 * Reads integers by way of text: a JSON scalar is turned into its text form, which one strict
 * parser then reads. Fractional reading takes a JSON number directly and converts only strings.
 * Unusable input on either path comes back as an empty optional.
 */
#include "platform/base/JsonText.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/base/Portable.h"

namespace tw {

std::optional<int> ParseInt32Text(const std::string& text) {
  // Blanks are space, tab, line feed, vertical tab, form feed and carriage return.
  auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  size_t b = 0, e = text.size();
  while (b < e && blank(text[b])) ++b;
  while (e > b && blank(text[e - 1])) --e;
  // One sign at most: "+-3" is not a number.
  if (b < e && text[b] == '+') {
    // from_chars accepts a minus but no plus, so the plus is stepped over here; without the next
    // check "+-3" would read as -3.
    ++b;
    if (b < e && text[b] == '-') return std::nullopt;
  }
  if (b == e) return std::nullopt;
  int value = 0;
  auto [ptr, ec] = std::from_chars(text.data() + b, text.data() + e, value);
  // Overflow sets ec, while trailing text leaves ptr short of the end: "3.0" stops at the dot.
  if (ec != std::errc() || ptr != text.data() + e) return std::nullopt;
  return value;
}

std::optional<std::string> JsonTextForm(const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number()) return value.dump();
  return std::nullopt;
}

std::optional<int> JsonInt32(const nlohmann::json& value) {
  const std::optional<std::string> text = JsonTextForm(value);
  if (!text) return std::nullopt;
  return ParseInt32Text(*text);
}

std::optional<double> JsonNumber(const nlohmann::json& value) {
  double v = 0;
  if (value.is_number()) {
    v = value.get<double>();
  } else if (value.is_string()) {
    const std::string& s = value.get_ref<const std::string&>();
    auto [ptr, ec] = DoubleFromChars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size() || s.empty()) return std::nullopt;
  } else {
    return std::nullopt;
  }
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace tw
