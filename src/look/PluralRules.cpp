#include "look/PluralRules.h"

#include <array>

namespace tw {
namespace {

enum class Rule { OneIsOne, ZeroAndOneAreOne, Polish };

// The languages whose rules differ from English's ("one" for 1 alone, "other" for the rest). French and
// Brazilian Portuguese count 0 as "one"; Polish splits the rest into "few" and "many"; Spanish, French,
// Italian and Portuguese call whole millions "many" ("1 million de pièces").
struct Language {
  std::string_view tag;
  Rule rule;
  bool millionsAreMany;
};
constexpr std::array<Language, 8> kLanguages{{
    {"en", Rule::OneIsOne, false},
    {"de", Rule::OneIsOne, false},
    {"nl", Rule::OneIsOne, false},
    {"it", Rule::OneIsOne, true},
    {"es", Rule::OneIsOne, true},
    {"fr", Rule::ZeroAndOneAreOne, true},
    {"pt-BR", Rule::ZeroAndOneAreOne, true},
    {"pl", Rule::Polish, false},
}};

const Language& Find(std::string_view locale) {
  for (const Language& l : kLanguages)
    if (l.tag == locale) return l;
  return kLanguages[0];
}

constexpr PluralCategory kOneOther[] = {PluralCategory::one, PluralCategory::other};
constexpr PluralCategory kOneManyOther[] = {PluralCategory::one, PluralCategory::many, PluralCategory::other};
// Whole numbers never fall into Polish "other" (fractions do), so its texts give three forms.
constexpr PluralCategory kPolish[] = {PluralCategory::one, PluralCategory::few, PluralCategory::many};

}  // namespace

PluralCategory CardinalCategory(std::string_view locale, int64_t n) {
  const uint64_t i = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  const Language& l = Find(locale);
  switch (l.rule) {
    case Rule::OneIsOne:
      if (i == 1) return PluralCategory::one;
      break;
    case Rule::ZeroAndOneAreOne:
      if (i <= 1) return PluralCategory::one;
      break;
    case Rule::Polish: {
      if (i == 1) return PluralCategory::one;
      const uint64_t units = i % 10, tens = i % 100;
      if (units >= 2 && units <= 4 && !(tens >= 12 && tens <= 14)) return PluralCategory::few;
      return PluralCategory::many;
    }
  }
  if (l.millionsAreMany && i != 0 && i % 1000000 == 0) return PluralCategory::many;
  return PluralCategory::other;
}

std::span<const PluralCategory> CategoriesOf(std::string_view locale) {
  const Language& l = Find(locale);
  if (l.rule == Rule::Polish) return kPolish;
  if (l.millionsAreMany) return kOneManyOther;
  return kOneOther;
}

std::string_view CategoryName(PluralCategory category) {
  switch (category) {
    case PluralCategory::one: return "one";
    case PluralCategory::few: return "few";
    case PluralCategory::many: return "many";
    case PluralCategory::other: return "other";
  }
  return "other";
}

std::optional<PluralCategory> CategoryNamed(std::string_view name) {
  for (PluralCategory c : {PluralCategory::one, PluralCategory::few, PluralCategory::many, PluralCategory::other})
    if (CategoryName(c) == name) return c;
  return std::nullopt;
}

}  // namespace tw
