#pragma once
// Reading numbers from data files by their text form, so that 3 and "3" load alike.
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace tw {

// A decimal 32-bit integer with one optional sign and surrounding blanks (space, tab, line breaks); nothing
// otherwise ("3.0", "x", "", "+-3").
std::optional<int> ParseInt32Text(const std::string& text);
// The text form of a scalar JSON value: a string's content, a number as written; nothing for the rest.
std::optional<std::string> JsonTextForm(const nlohmann::json& value);
// The two together.
std::optional<int> JsonInt32(const nlohmann::json& value);
// A decimal number, from a JSON number or a numeric string; nothing otherwise (also for NaN/inf).
std::optional<double> JsonNumber(const nlohmann::json& value);

}  // namespace tw
