#pragma once
// Whole-sentence texts of the language store filled in for a number, a name or a date, so that each
// language words, orders and inflects them itself.
//
// A text may give forms by count: "one:<n> coin|other:<n> coins". Each form starts with a plural category of
// the language (one, few, many, other; see PluralRules.h) or an exact number ("=1:"), and the form for a count
// is the exact one, else its category's, else "other", else the last. A text without forms is its own form.
// Placeholders in angle brackets ("<n>", "<coins>", "<day>", "<month>", "<name>") are filled in by the page.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tw {

struct PageTexts;

// The form of text for the count n in the language tagged locale.
std::string FormFor(std::string_view text, std::string_view locale, int64_t n);
// The text with every "<name>" of the given names replaced by its value.
std::string Filled(std::string text, std::initializer_list<std::pair<std::string_view, std::string_view>> values);
// Every form of a text, each with its selector ("one", "=1"); a text without forms gives one with "".
std::vector<std::pair<std::string, std::string>> FormsOf(std::string_view text);

// The form of text for n, with "<placeholder>" filled by n written in the store's language ("12,345").
std::string Counted(const PageTexts& texts, std::string_view text, int64_t n, std::string_view placeholder = "n");
// n in the store's language, digits grouped from 1,000 on; a percentage ("50%", "50 %").
std::string Number(const PageTexts& texts, int64_t n);
std::string Percent(const PageTexts& texts, int64_t percent);
// Items joined as the language lists them ("A", "A and B", "A, B and C").
std::string ListText(const PageTexts& texts, const std::vector<std::string>& items);
// The month's name as a calendar heads it (1 to 12; empty outside), and a day of it as a date reads ("4 March",
// Polish "4 marca", German "4. März").
std::string MonthName(const PageTexts& texts, int month);
std::string DayMonthText(const PageTexts& texts, int day, int month);

}  // namespace tw
