#pragma once
// The plural categories of CLDR for whole numbers in the game's eight languages, as our own table: the game
// picks a counted text's form by them ("1 coin", "2 coins"; Polish "2 monety", "5 monet").
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace tw {

// CLDR's names; "zero" and "two" belong to none of our languages.
enum class PluralCategory { one, few, many, other };

// The category of n in a language given by its tag ("en", "pl", "pt-BR", as the language files name
// themselves); a tag we do not know follows English. Negative numbers count as their size.
PluralCategory CardinalCategory(std::string_view locale, int64_t n);
// The categories whole numbers fall into in that language, "other" last: the forms its counted texts give.
std::span<const PluralCategory> CategoriesOf(std::string_view locale);

std::string_view CategoryName(PluralCategory category);
std::optional<PluralCategory> CategoryNamed(std::string_view name);

}  // namespace tw
