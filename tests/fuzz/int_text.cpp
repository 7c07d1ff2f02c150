// Fuzz target: the integer-text parser of data files against a plain reference: blanks around, one optional
// sign, decimal digits, a value that fits 32 bits.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/JsonText.h"

namespace {

std::optional<int> Reference(const std::string& s) {
  auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  size_t b = 0, e = s.size();
  while (b < e && blank(s[b])) ++b;
  while (e > b && blank(s[e - 1])) --e;
  bool negative = false;
  if (b < e && (s[b] == '+' || s[b] == '-')) negative = s[b++] == '-';
  if (b == e) return std::nullopt;
  int64_t v = 0;
  for (size_t i = b; i < e; ++i) {
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
    v = v * 10 + (s[i] - '0');
    if (v > int64_t{1} << 32) v = int64_t{1} << 32;  // saturate: out of range either way
  }
  if (negative) v = -v;
  if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
  return static_cast<int>(v);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (tw::ParseInt32Text(text) != Reference(text)) std::abort();
  // The same text as a JSON string, and as a JSON number when it is one.
  if (tw::JsonInt32(nlohmann::json(text)) != Reference(text)) std::abort();
  const nlohmann::json number = nlohmann::json::parse(text, nullptr, false);
  if (number.is_number_integer() && tw::JsonInt32(number) != Reference(number.dump())) std::abort();
  return 0;
}
