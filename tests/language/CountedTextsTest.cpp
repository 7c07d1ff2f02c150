// Every text that counts something, written out from the shipped language files for a table of counts in
// every language: a form for each count, the number written the language's way and kept with its noun, and
// the exact words a native reader expects for the cases that tell the rules apart.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "daily/DailyRewardTable.h"
#include "language/LanguageManager.h"
#include "look/PageTexts.h"
#include "look/TextForms.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"

namespace tw {
namespace {

// The counts sit where plural rules part. In Polish 2 to 4 take one form and 5 another, 12 and 112
// go with 5 although they end in 2, 22 and 104 go back to the form of 2 to 4, and 21 and 121 do
// not go with 1. 0 is singular in French and Portuguese but plural in English, and 1000 and 12345
// bring in the digit grouping.
constexpr int64_t kCounts[] = {0, 1, 2, 3, 4, 5, 11, 12, 21, 22, 25, 104, 112, 121, 1000, 12345};

// Loads a language by letting a LanguageManager fill the PageTexts, which are then handed back by
// value. The check is an EXPECT because ASSERT needs a function returning void, so a language that
// fails to load marks the test failed and the caller still goes on with the texts as they are.
PageTexts TextsOf(const std::string& language) {
  auto prefs = Preferences::InMemory();
  const Resources assets{TILEWISE_ASSETS_DIR};
  PageTexts texts;
  LanguageManager manager(texts, *prefs, assets, nullptr);
  EXPECT_TRUE(manager.SetLanguageAction(language));
  return texts;
}

// Each counted text with the placeholder its number fills.
std::vector<std::pair<std::string, std::pair<const std::string*, const char*>>> CountedTexts(const PageTexts& t) {
  // The pointers lead into t, so the PageTexts must outlive the list: pass a named object, not the
  // temporary that TextsOf returns. The second name must be the placeholder the text really uses,
  // or the number is not filled in and a "<" stays in the result.
  return {{"coins", {&t.coinCountText, "n"}},
          {"stars", {&t.starCountText, "n"}},
          {"hints", {&t.hintCountText, "n"}},
          {"shuffles", {&t.shuffleCountText, "n"}},
          {"days", {&t.dayCountText, "n"}},
          {"levels", {&t.levelCountText, "n"}},
          {"tiles", {&t.tileCountText, "n"}},
          {"balance", {&t.storeBalanceText, "coins"}},
          {"unlock", {&t.unlockString, "coins"}},
          {"break unlock", {&t.breakCategoryText, "coins"}},
          {"break countdown", {&t.breakRewardInText, "n"}}};
}

// U+00A0 in UTF-8 is two bytes, so its size() is 2 wherever it is compared or skipped.
const std::string kNbsp = "\xC2\xA0";

// Lets expected texts show their no-break spaces as a visible "~", so an expected text cannot
// contain a real tilde.
std::string Nb(std::string text) {
  // The search goes on behind the two bytes just put in, so "12~345~monet" has both its marks
  // replaced.
  for (size_t at = text.find('~'); at != std::string::npos; at = text.find('~', at + kNbsp.size()))
    text.replace(at, 1, kNbsp);
  return text;
}

TEST(CountedTexts, EveryCountInEveryLanguageIsWrittenOut) {
  for (std::string_view language : LanguageManager::kLanguages) {
    SCOPED_TRACE(std::string(language));
    const PageTexts texts = TextsOf(std::string(language));
    for (const auto& [what, text] : CountedTexts(texts)) {
      for (int64_t n : kCounts) {
        const std::string shown = Counted(texts, *text.first, n, text.second);
        const std::string number = Number(texts, n);
        SCOPED_TRACE(what + " " + std::to_string(n) + ": \"" + shown + "\"");
        // A "<" left over is a placeholder nobody filled. A "|" is a text whose forms were not
        // told apart, since FormFor gives such a text back whole.
        EXPECT_EQ(shown.find('<'), std::string::npos);
        EXPECT_EQ(shown.find('|'), std::string::npos);
        const size_t at = shown.find(number);
        // This has to stop the test: with npos the position computed below would be meaningless.
        ASSERT_NE(at, std::string::npos);
        // The noun after the number stays on its line.
        EXPECT_EQ(shown.compare(at + number.size(), kNbsp.size(), kNbsp), 0);
      }
    }
  }
}

// The what field must equal one of the labels in CountedTexts, as the texts are looked up by it.
struct Expected {
  const char* language;
  const char* what;
  int64_t n;
  const char* text;  // "~" is a no-break space
};

TEST(CountedTexts, KeyCasesReadAsANativeSpeakerWritesThem) {
  // The same count can need different words in different texts: Polish has "1~moneta" standing
  // alone but "Masz 1~monetę" in the balance, so each text carries its own forms. Polish and
  // French also group digits with a no-break space, hence two marks in "12~345".
  const Expected cases[] = {
      {"English", "coins", 1, "1~coin"},
      {"English", "coins", 0, "0~coins"},
      {"English", "coins", 12345, "12,345~coins"},
      {"English", "hints", 1, "1~hint"},
      {"English", "balance", 1, "You have 1~coin"},
      {"English", "unlock", 1000, "Unlocked for 1,000~coins. Enjoy its levels!"},
      {"Polish", "coins", 0, "0~monet"},
      {"Polish", "coins", 1, "1~moneta"},
      {"Polish", "coins", 3, "3~monety"},
      {"Polish", "coins", 5, "5~monet"},
      {"Polish", "coins", 12, "12~monet"},
      {"Polish", "coins", 22, "22~monety"},
      {"Polish", "coins", 104, "104~monety"},
      {"Polish", "coins", 112, "112~monet"},
      {"Polish", "coins", 121, "121~monet"},
      {"Polish", "coins", 12345, "12~345~monet"},
      {"Polish", "balance", 3, "Masz 3~monety"},
      {"Polish", "balance", 1, "Masz 1~monetę"},
      {"Polish", "unlock", 104, "Odblokowano za 104~monety."},
      {"Polish", "tiles", 4, "4~płytki"},
      {"Polish", "shuffles", 25, "25~tasowań"},
      {"Polish", "days", 2, "2~dni"},
      {"Polish", "stars", 21, "21~gwiazdek"},
      {"Polish", "break countdown", 2, "Nagroda za 2~sekundy"},
      {"French", "coins", 0, "0~pièce"},
      {"French", "coins", 1, "1~pièce"},
      {"French", "coins", 2, "2~pièces"},
      {"French", "coins", 12345, "12~345~pièces"},
      {"French", "unlock", 25, "Débloquée pour 25~pièces. Bon jeu~!"},
      {"Portuguese", "coins", 0, "0~moeda"},
      {"Portuguese", "coins", 1000, "1.000~moedas"},
      {"Portuguese", "balance", 1, "Você tem 1~moeda"},
      {"German", "coins", 1, "1~Münze"},
      {"German", "coins", 12345, "12.345~Münzen"},
      {"German", "shuffles", 2, "2~Mischjoker"},
      {"Dutch", "stars", 3, "3~sterren"},
      {"Dutch", "coins", 1, "1~munt"},
      {"Spanish", "coins", 1, "1~moneda"},
      {"Spanish", "coins", 1000, "1.000~monedas"},
      {"Italian", "tiles", 1, "1~tessera"},
      {"Italian", "levels", 11, "11~livelli"},
  };
  // Keeps each language's texts after the first case that needs them, so the files are not loaded
  // again for every row. It also owns the strings that CountedTexts points to.
  std::map<std::string, PageTexts> texts;
  for (const Expected& c : cases) {
    auto it = texts.find(c.language);
    if (it == texts.end()) it = texts.emplace(c.language, TextsOf(c.language)).first;
    bool found = false;
    for (const auto& [what, text] : CountedTexts(it->second)) {
      if (what != c.what) continue;
      found = true;
      EXPECT_EQ(Counted(it->second, *text.first, c.n, text.second), Nb(c.text)) << c.language << " " << c.what;
    }
    // Without this a mistyped label would match nothing, compare nothing and pass.
    EXPECT_TRUE(found) << c.what;
  }
}

TEST(CountedTexts, DatesTakeTheMonthFormOfADateAndCalendarsTheName) {
  const std::pair<const char*, const char*> fourthOfMarch[] = {
      {"English", "4~March"},  {"German", "4.~März"},      {"Dutch", "4~maart"},   {"French", "4~mars"},
      {"Spanish", "4~de~marzo"}, {"Italian", "4~marzo"}, {"Polish", "4~marca"}, {"Portuguese", "4~de~março"}};
  for (auto [language, text] : fourthOfMarch) {
    const PageTexts texts = TextsOf(language);
    // The arguments are the day, then the month counted from 1, so 4, 3 is the fourth of March.
    EXPECT_EQ(DayMonthText(texts, 4, 3), Nb(text)) << language;
  }
  const PageTexts polish = TextsOf("Polish");
  EXPECT_EQ(MonthName(polish, 3), "marzec");  // the calendar's heading keeps the name
  EXPECT_EQ(DayMonthText(polish, 22, 12), Nb("22~grudnia"));
  // French and Portuguese write the first of a month as an ordinal, while the 4 in the table above
  // stays a plain number.
  EXPECT_EQ(DayMonthText(TextsOf("French"), 1, 5), Nb("1er~mai"));
  EXPECT_EQ(DayMonthText(TextsOf("Portuguese"), 1, 1), Nb("1º~de~janeiro"));
  // A month outside the calendar gives an empty text instead of a date.
  EXPECT_EQ(DayMonthText(polish, 4, 13), "");
}

TEST(CountedTexts, PercentsAndTheDailyRewardMessage) {
  const PageTexts english = TextsOf("English"), french = TextsOf("French"), german = TextsOf("German"),
                  polish = TextsOf("Polish");
  EXPECT_EQ(Percent(english, 0), "0%");
  EXPECT_EQ(Percent(french, 0), Nb("0~%"));
  EXPECT_EQ(Percent(german, 50), Nb("50~%"));
  // The percent goes in as finished text, with its sign and spacing already in the language's way,
  // so the sentence must not add a sign of its own.
  EXPECT_EQ(Filled(french.completionText, {{"percent", Percent(french, 40)}}), Nb("40~% terminé"));

  // The three numbers are hints, shuffles and coins. A zero part is left out, and the joining
  // follows what remains: two parts take "and", three take a comma first, one stands alone.
  EXPECT_EQ(RewardMessage(english, {1, 1, 0}), Nb("You won 1~hint and 1~shuffle!"));
  EXPECT_EQ(RewardMessage(english, {3, 2, 25}), Nb("You won 3~hints, 2~shuffles and 25~coins!"));
  EXPECT_EQ(RewardMessage(english, {0, 0, 25}), Nb("You won 25~coins!"));
  EXPECT_EQ(RewardMessage(english, {0, 0, 0}), english.rewardNoneText);
  EXPECT_EQ(RewardMessage(polish, {3, 2, 25}), Nb("Twoja nagroda: 3~podpowiedzi, 2~tasowania i 25~monet."));
  EXPECT_EQ(RewardMessage(german, {2, 1, 0}), Nb("Du erhältst 2~Tipps und 1~Mischjoker!"));
  EXPECT_EQ(RewardMessage(french, {1, 1, 0}), Nb("Vous gagnez 1~indice et 1~mélange~!"));
}

TEST(TextForms, FormsAreChosenExactFirstThenByCategoryThenOther) {
  // In English 0 falls under "other", so getting "none" shows that an exact "=0" wins over the
  // category.
  EXPECT_EQ(FormFor("=0:none|one:one <n>|other:<n> many", "en", 0), "none");
  EXPECT_EQ(FormFor("=0:none|one:one <n>|other:<n> many", "en", 1), "one <n>");
  EXPECT_EQ(FormFor("=0:none|one:one <n>|other:<n> many", "en", 7), "<n> many");
  EXPECT_EQ(FormFor("one:a|few:b", "pl", 5), "b");  // no form for "many": the last
  EXPECT_EQ(FormFor("Still to discover: <name>", "en", 3), "Still to discover: <name>");
  EXPECT_EQ(FormFor("one:a|odd text", "en", 1), "one:a|odd text");  // not all forms: taken as written
  // The value put in for "<a>" is itself "<a>" and stays as it is: filled text is not searched
  // again, which keeps such a value from looping.
  EXPECT_EQ(Filled("<a> and <a>, <b>", {{"a", "<a>"}, {"b", "x"}}), "<a> and <a>, x");
}

}  // namespace
}  // namespace tw
