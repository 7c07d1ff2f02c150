// Fuzz target: a counted or dated text of a language file (forms by count, placeholders) with a language tag
// and a count, through the functions the pages fill them in with. The first byte picks the tag, the next
// eight the count; the rest is the text.
// Nothing may crash, and: the form chosen is one of the text's forms; a text without forms is its own form;
// filling nothing, or a placeholder with itself, changes nothing; the count's plural category is one the
// language has; a number written for the language keeps its digits, in order.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "look/LocaleNumbers.h"
#include "look/PluralRules.h"
#include "look/TextForms.h"

namespace {

constexpr const char* kLocales[] = {"en", "de", "fr", "es", "it", "nl", "pl", "pt-BR", "", "xx", "pl-PL", "EN"};

std::string Digits(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c >= '0' && c <= '9') out += c;
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 9) return 0;
  const std::string_view locale = kLocales[data[0] % (sizeof kLocales / sizeof kLocales[0])];
  int64_t n = 0;
  std::memcpy(&n, data + 1, sizeof n);
  const std::string text(reinterpret_cast<const char*>(data) + 9, size - 9);

  const auto forms = tw::FormsOf(text);
  if (forms.empty()) std::abort();
  if (forms.size() == 1 && forms[0].first.empty() && forms[0].second != text) std::abort();
  const std::string form = tw::FormFor(text, locale, n);
  bool known = false;
  for (const auto& [selector, f] : forms) known = known || f == form;
  if (!known) std::abort();

  if (tw::Filled(text, {}) != text) std::abort();
  if (tw::Filled(text, {{"n", "<n>"}, {"day", "<day>"}}) != text) std::abort();
  // Filling never loops on a value that holds its own placeholder, and grows by the values only.
  const std::string filled = tw::Filled(text, {{"n", "<n><n>"}});
  if (filled.size() > text.size() * 2) std::abort();

  const tw::PluralCategory category = tw::CardinalCategory(locale, n);
  bool listed = false;
  for (tw::PluralCategory c : tw::CategoriesOf(locale)) listed = listed || c == category;
  if (!listed) std::abort();

  const std::string written = tw::GroupedNumber(locale, n);
  if (Digits(written) != Digits(std::to_string(n))) std::abort();
  if (Digits(tw::PercentText(locale, n)) != Digits(std::to_string(n))) std::abort();
  return 0;
}
