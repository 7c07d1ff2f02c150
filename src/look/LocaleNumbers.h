#pragma once
// Whole numbers and percentages written the way each of the game's languages writes them: digits grouped
// by thousands from 1,000 on ("12,345", "12.345", "12 345") and the percent sign set close or apart
// ("50%", "50 %").
#include <cstdint>
#include <string>
#include <string_view>

namespace tw {

// The language tags are those the language files name themselves by ("en", "fr", "pt-BR"); an unknown
// tag writes numbers as English does.
std::string GroupedNumber(std::string_view locale, int64_t n);
std::string PercentText(std::string_view locale, int64_t percent);

}  // namespace tw
