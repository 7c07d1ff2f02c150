/*
 * Turns a stored text plus a count, name or date into the finished sentence. FormsOf splits a text
 * at its bars, FormFor picks one form by count, and Filled puts values in the placeholders;
 * Counted, ListText and DayMonthText are built on these. Nothing is kept between calls: language
 * and wording come from the PageTexts passed in.
 */
#include "look/TextForms.h"

#include <optional>

#include "look/LocaleNumbers.h"
#include "look/PageTexts.h"
#include "look/PluralRules.h"

namespace tw {
namespace {

// A form's selector: a category name or "=" and digits, then ":".
std::optional<size_t> SelectorEnd(std::string_view part) {
  const size_t colon = part.find(':');
  // An empty selector is refused here, so "" in a FormsOf result can only mean a text without
  // forms.
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  const std::string_view selector = part.substr(0, colon);
  if (CategoryNamed(selector)) return colon;
  if (selector[0] != '=' || selector.size() < 2) return std::nullopt;
  for (char c : selector.substr(1))
    if (c < '0' || c > '9') return std::nullopt;
  return colon;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> FormsOf(std::string_view text) {
  std::vector<std::pair<std::string, std::string>> forms;
  size_t start = 0;
  while (true) {
    const size_t bar = text.find('|', start);
    const std::string_view part = text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
    // One part without a valid selector makes the whole text plain, dropping forms already split
    // off. So a sentence such as "Note: tap a tile" stays whole, because "Note" is no category.
    const std::optional<size_t> end = SelectorEnd(part);
    // Not a text of forms after all: it is its own form, as written.
    if (!end) return {{"", std::string(text)}};
    forms.emplace_back(std::string(part.substr(0, *end)), std::string(part.substr(*end + 1)));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return forms;
}

std::string FormFor(std::string_view text, std::string_view locale, int64_t n) {
  const auto forms = FormsOf(text);
  if (forms.size() == 1 && forms[0].first.empty()) return forms[0].second;
  // Compared as text, so "=01" never matches 1. A negative count finds no exact form, since
  // selectors allow digits only, and goes by its category.
  const std::string exact = "=" + std::to_string(n);
  for (const auto& [selector, form] : forms)
    if (selector == exact) return form;
  const std::string_view category = CategoryName(CardinalCategory(locale, n));
  for (const auto& [selector, form] : forms)
    if (selector == category) return form;
  for (const auto& [selector, form] : forms)
    if (selector == "other") return form;
  return forms.back().second;
}

std::string Filled(std::string text, std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
  for (const auto& [name, value] : values) {
    const std::string tag = "<" + std::string(name) + ">";
    // The search resumes behind the inserted value, so a value holding its own tag cannot loop
    // forever.
    for (size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + value.size()))
      text.replace(at, tag.size(), value);
  }
  return text;
}

std::string Number(const PageTexts& texts, int64_t n) { return GroupedNumber(texts.locale, n); }

std::string Percent(const PageTexts& texts, int64_t percent) { return PercentText(texts.locale, percent); }

std::string Counted(const PageTexts& texts, std::string_view text, int64_t n, std::string_view placeholder) {
  // The form is chosen by the plain n; only the inserted text has grouped digits.
  return Filled(FormFor(text, texts.locale, n), {{placeholder, Number(texts, n)}});
}

std::string ListText(const PageTexts& texts, const std::vector<std::string>& items) {
  if (items.empty()) return "";
  std::string out = items.front();
  for (size_t i = 1; i < items.size(); ++i) {
    // The list grows from the left: for A, B, C the first round gives "A, B" and the last "A, B
    // and C".
    const std::string& join = i + 1 == items.size() ? texts.listTwoText : texts.listMoreText;
    out = Filled(join, {{"a", out}, {"b", items[i]}});
  }
  return out;
}

std::string MonthName(const PageTexts& texts, int month) {
  const std::string* names[12] = {&texts.janString,  &texts.febString, &texts.marString,  &texts.aprilString,
                                  &texts.mayString,  &texts.juneString, &texts.julString, &texts.augString,
                                  &texts.septString, &texts.octString, &texts.novString,  &texts.decString};
  return month >= 1 && month <= 12 ? *names[month - 1] : std::string();
}

std::string DayMonthText(const PageTexts& texts, int day, int month) {
  if (month < 1 || month > 12) return "";
  // The month as it reads in a date (Polish genitive "marca"); the calendar's own name where a file gives
  // fewer than twelve.
  std::string inDate;
  size_t start = 0;
  for (int m = 1; m <= month; ++m) {
    const size_t bar = texts.monthsInDatesText.find('|', start);
    if (m == month) {
      inDate = texts.monthsInDatesText.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    } else if (bar == std::string::npos) {
      // Marks that the names ran out before the month wanted. A last name without a bar after it
      // doesn't end up here: start wraps to 0 and inDate is kept.
      start = std::string::npos;
      break;
    }
    start = bar + 1;
  }
  if (start == std::string::npos || inDate.empty()) inDate = MonthName(texts, month);
  // The pattern may itself have forms by day, such as "=1:" for the first of a month.
  return Filled(FormFor(texts.dayMonthText, texts.locale, day), {{"day", std::to_string(day)}, {"month", inDate}});
}

}  // namespace tw
