#include "look/LocaleNumbers.h"

#include <array>

namespace tw {
namespace {

// U+00A0, a space no line break falls on: between groups of digits and before a percent sign set apart.
// French writes a narrow one (U+202F) between groups; the game's font has no such glyph, so French takes
// the full no-break space, as French print did before the narrow one spread.
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

struct Numbers {
  std::string_view tag;
  std::string_view groupSeparator;
  bool percentApart;  // "50 %"
};
constexpr std::array<Numbers, 8> kNumbers{{
    {"en", ",", false},
    {"de", ".", true},
    {"nl", ".", false},
    {"it", ".", false},
    {"es", ".", true},
    {"fr", kNoBreakSpace, true},
    {"pt-BR", ".", false},
    {"pl", kNoBreakSpace, false},
}};

const Numbers& Find(std::string_view locale) {
  for (const Numbers& n : kNumbers)
    if (n.tag == locale) return n;
  return kNumbers[0];
}

}  // namespace

std::string GroupedNumber(std::string_view locale, int64_t n) {
  const uint64_t size = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  const std::string digits = std::to_string(size);
  const std::string_view separator = Find(locale).groupSeparator;
  std::string out = n < 0 ? "-" : "";
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return out;
}

std::string PercentText(std::string_view locale, int64_t percent) {
  const Numbers& numbers = Find(locale);
  return GroupedNumber(locale, percent) + (numbers.percentApart ? std::string(kNoBreakSpace) : std::string()) + "%";
}

}  // namespace tw
