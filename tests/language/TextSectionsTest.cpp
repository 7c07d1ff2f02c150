// Tagged sections and capital letters: the two small text rules the language files, the saved game and
// the captions rely on.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/base/TextSections.h"
#include "platform/base/Utf8Case.h"

namespace tw {
namespace {

TEST(TextSections, TakesTheTextBetweenTheFirstStartAndTheEndAfterIt) {
  struct Case {
    const char* text;
    const char* start;
    const char* end;
    std::optional<std::string> want;
  };
  const Case cases[] = {
      {"[a]one[/a]", "[a]", "[/a]", "one"},
      {"x[a]one[/a][a]two[/a]", "[a]", "[/a]", "one"},             // the first section only
      {"[/a]before[a]after[/a]", "[a]", "[/a]", "after"},          // an end before the start does not count
      {"[a][/a]", "[a]", "[/a]", ""},                              // an empty section is a text
      {"[a] spaced \t[/a]\r", "[a]", "[/a]", " spaced \t"},        // taken as written, the return outside
      {"face_12_b", "_", "", "12_b"},                              // an empty end takes the rest
      {"face_", "_", "", ""},
      {"[a]unclosed", "[a]", "[/a]", std::nullopt},                // never reads past the text
      {"no tags", "[a]", "[/a]", std::nullopt},
      {"", "[a]", "", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(betweenStrings(c.text, c.start, c.end), c.want) << c.text;
}

TEST(UpperCase, CapitalisesLettersOfEveryLanguageByCodePoint) {
  const std::pair<const char*, const char*> cases[] = {
      {"reward", "REWARD"},
      {"październik", "PAŹDZIERNIK"},
      {"łódź żółć ęą śń", "ŁÓDŹ ŻÓŁĆ ĘĄ ŚŃ"},
      {"récompense à côté", "RÉCOMPENSE À CÔTÉ"},
      {"über grüße", "ÜBER GRÜSSE"},  // ß has no one-letter capital in common use: it becomes SS
      {"año niño", "AÑO NIÑO"},
      {"ação çà", "AÇÃO ÇÀ"},
      {"ÿ ı ő", "Ÿ I Ő"},
      {"÷ × 1 ¿¡ «»", "÷ × 1 ¿¡ «»"},   // signs stay
      {"ALREADY Ł", "ALREADY Ł"},
      {"", ""},
  };
  for (auto [in, want] : cases) EXPECT_EQ(UpperCase(in), want) << in;
}

TEST(UpperCase, PassesMalformedBytesThroughUntouched) {
  // A lone continuation byte, a cut-off sequence, an overlong "a" and a UTF-16 surrogate: none is a letter.
  const std::string bad = std::string("a\x80") + "b\xC5" + "\xC1\xA1" + "\xED\xA0\x80" + "z";
  EXPECT_EQ(UpperCase(bad), std::string("A\x80") + "B\xC5" + "\xC1\xA1" + "\xED\xA0\x80" + "Z");
  // "ł" cut in half at the end of the text.
  EXPECT_EQ(UpperCase("ab\xC5"), "AB\xC5");
}

}  // namespace
}  // namespace tw
