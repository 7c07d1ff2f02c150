// Our own plural rules and number forms against ICU's (the reference the game does not link): every whole
// number from 0 to 1,000 and the large ones where the rules change again, in every language the game speaks.
#include <gtest/gtest.h>
#include <unicode/unum.h>
#include <unicode/upluralrules.h>
#include <unicode/ustring.h>

#include <array>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "look/LocaleNumbers.h"
#include "look/PluralRules.h"

namespace tw {
namespace {

// Each language file's tag and ICU's name for the same locale.
struct Locale {
  std::string_view tag;
  const char* icu;
};
// Both tests loop over this table, so a language added here is checked for plurals, grouping and
// percents alike. Our functions take the tag, ICU takes the other name; they differ for Brazilian
// Portuguese.
constexpr std::array<Locale, 8> kLocales{{{"en", "en"},
                                          {"de", "de"},
                                          {"nl", "nl"},
                                          {"it", "it"},
                                          {"es", "es"},
                                          {"fr", "fr"},
                                          {"pl", "pl"},
                                          {"pt-BR", "pt_BR"}}};

std::vector<int64_t> Numbers() {
  std::vector<int64_t> out;
  for (int64_t n = 0; n <= 1000; ++n) out.push_back(n);
  // CLDR gives French the category "many" at 1,000,000 and 2,000,000 but not at 1,000,001, a form
  // no count up to 1,000 reaches.
  for (int64_t n : {1001, 1002, 1012, 1021, 1100, 12345, 99999, 999999, 1000000, 1000001, 2000000, 21000000,
                    1000000000})
    out.push_back(n);
  return out;
}

std::string Utf8(const UChar* text, int32_t length) {
  // One UTF-16 unit needs at most three bytes in UTF-8, plus one byte for the closing NUL: 2 units
  // get 7 bytes.
  std::string out(static_cast<size_t>(length) * 3 + 1, '\0');
  int32_t written = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &written, text, length, &status);
  EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
  // The count leaves out the NUL, so this drops the spare bytes, which would make every comparison
  // fail.
  out.resize(static_cast<size_t>(written));
  return out;
}

// Lets a unique_ptr close the ICU handle even when an ASSERT leaves the test early.
struct PluralRulesClose {
  void operator()(UPluralRules* r) const { uplrules_close(r); }
};
struct NumberFormatClose {
  void operator()(UNumberFormat* f) const { unum_close(f); }
};

std::string IcuCategory(const UPluralRules* rules, int64_t n) {
  UChar keyword[32];
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length = uplrules_select(rules, static_cast<double>(n), keyword, 32, &status);
  // EXPECT and not ASSERT, since a fatal check can only stand in a function that returns void.
  EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
  return Utf8(keyword, length);
}

std::string IcuFormat(const UNumberFormat* format, double value) {
  UChar text[64];
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length = unum_formatDouble(format, value, text, 64, nullptr, &status);
  EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
  return Utf8(text, length);
}

// ICU writes French groups apart by the narrow no-break space; our font lacks it, so we take the full one.
std::string WithOurSpaces(std::string text) {
  const std::string narrow = "\xE2\x80\xAF", full = "\xC2\xA0";
  // The search resumes behind the two bytes just put in, not the three taken out, so adjacent
  // spaces are all found.
  for (size_t at = text.find(narrow); at != std::string::npos; at = text.find(narrow, at + full.size()))
    text.replace(at, narrow.size(), full);
  return text;
}

TEST(PluralRules, EveryLanguageAgreesWithIcuOnWholeNumbers) {
  for (const Locale& locale : kLocales) {
    SCOPED_TRACE(std::string(locale.tag));
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UPluralRules, PluralRulesClose> rules(uplrules_open(locale.icu, &status));
    // Leaves the whole test on failure, so the null rules are not used and later languages are not
    // tried.
    ASSERT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    std::set<std::string> reached;
    int wrong = 0;
    for (int64_t n : Numbers()) {
      const std::string icu = IcuCategory(rules.get(), n);
      reached.insert(icu);
      const std::string ours(CategoryName(CardinalCategory(locale.tag, n)));
      // Every mismatch is counted but only the first five per language are printed; the total is
      // checked after the loop.
      if (ours != icu && ++wrong <= 5) ADD_FAILURE() << n << ": ours " << ours << ", ICU " << icu;
    }
    EXPECT_EQ(wrong, 0);
    // The forms a counted text must give are exactly those whole numbers reach.
    std::set<std::string> ours;
    for (PluralCategory c : CategoriesOf(locale.tag)) ours.insert(std::string(CategoryName(c)));
    // Comparing sets ignores order and fails both on a category we list but no number reached and
    // on one reached but not listed.
    EXPECT_EQ(ours, reached);
  }
}

TEST(PluralRules, AnUnknownLanguageAndNegativeCountsFollowTheRulesOfSizes) {
  EXPECT_EQ(CardinalCategory("xx", 1), PluralCategory::one);
  EXPECT_EQ(CardinalCategory("xx", 0), PluralCategory::other);
  // The sign is dropped before the rule applies: -3 counts as 3, which is "few" in Polish.
  EXPECT_EQ(CardinalCategory("pl", -3), PluralCategory::few);
  EXPECT_EQ(CardinalCategory("fr", -1), PluralCategory::one);
  EXPECT_EQ(CategoryNamed("few"), PluralCategory::few);
  // CLDR knows a category "two", but none of the eight languages uses it for counts.
  EXPECT_EQ(CategoryNamed("two"), std::nullopt);
}

TEST(LocaleNumbers, GroupsAndPercentsAgreeWithIcu) {
  for (const Locale& locale : kLocales) {
    SCOPED_TRACE(std::string(locale.tag));
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UNumberFormat, NumberFormatClose> decimal(
        unum_open(UNUM_DECIMAL, nullptr, 0, locale.icu, nullptr, &status));
    std::unique_ptr<UNumberFormat, NumberFormatClose> percent(
        unum_open(UNUM_PERCENT, nullptr, 0, locale.icu, nullptr, &status));
    // One check covers both opens, because ICU calls do nothing when handed a status that already
    // failed.
    ASSERT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    for (int64_t n : Numbers()) {
      // Spanish groups only from five digits, so 1001 stays whole while 12345 is parted; the list
      // holds both kinds.
      EXPECT_EQ(GroupedNumber(locale.tag, n), WithOurSpaces(IcuFormat(decimal.get(), static_cast<double>(n)))) << n;
      // Negating the double 0 gives a negative zero, while the integer -0 is plain 0, so the two
      // sides would differ.
      if (n > 0) {  // ICU writes "-0"
        EXPECT_EQ(GroupedNumber(locale.tag, -n), WithOurSpaces(IcuFormat(decimal.get(), -static_cast<double>(n)))) << n;
      }
    }
    // We take whole percents and ICU takes a fraction: 5 is passed to it as 0.05.
    for (int64_t p : {0, 5, 50, 99, 100, 1000})
      EXPECT_EQ(PercentText(locale.tag, p), WithOurSpaces(IcuFormat(percent.get(), static_cast<double>(p) / 100))) << p;
  }
}

}  // namespace
}  // namespace tw
