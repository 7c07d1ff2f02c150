// The eight language files the game ships: each one has every text of the store exactly once, nothing
// empty, no key we do not read, the placeholders the pages fill in, and only letters the game's font draws.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "language/LanguageManager.h"
#include "language/TextKeys.h"
#include "look/PageTexts.h"
#include "look/PluralRules.h"
#include "look/TextForms.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"
#include "platform/sdl/SdlFonts.h"

namespace tw {
namespace {

struct Section {
  std::string text;
  int line = 0;
};

// Every section of a file by key, with what is wrong in it: an opening tag without its closing tag on the
// same line, a key we do not read, or a key given twice.
struct ParsedFile {
  std::map<std::string, Section> sections;
  std::vector<std::string> problems;
};

ParsedFile Parse(const std::string& text) {
  ParsedFile out;
  int number = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    for (size_t at = line.find('['); at != std::string::npos; at = line.find('[', at + 1)) {
      const size_t close = line.find(']', at);
      if (close == std::string::npos) {
        out.problems.push_back("line " + std::to_string(number) + ": a '[' without ']'");
        break;
      }
      const std::string key = line.substr(at + 1, close - at - 1);
      if (!key.empty() && key[0] == '/') continue;
      const std::string closing = "[/" + key + "]";
      const size_t endTag = line.find(closing, close);
      if (endTag == std::string::npos) {
        out.problems.push_back("line " + std::to_string(number) + ": [" + key + "] is not closed");
        continue;
      }
      if (!FindTextKey(key)) out.problems.push_back("line " + std::to_string(number) + ": unknown key " + key);
      if (out.sections.count(key)) out.problems.push_back("line " + std::to_string(number) + ": " + key + " again");
      out.sections[key] = {line.substr(close + 1, endTag - close - 1), number};
      at = endTag;
    }
  }
  return out;
}

std::string FileOf(const std::string& language) {
  const Resources assets{TILEWISE_ASSETS_DIR};
  const auto text = assets.LoadText(std::string(LanguageManager::kFolder) + language);
  return text.value_or("");
}

// The code points of well-formed UTF-8 text; false when it is not.
// The language tag each file must name itself by.
std::string LocaleOf(std::string_view language) {
  const std::map<std::string_view, std::string> tags = {{"English", "en"}, {"Spanish", "es"}, {"Dutch", "nl"},
                                                         {"French", "fr"},  {"German", "de"},  {"Italian", "it"},
                                                         {"Polish", "pl"},  {"Portuguese", "pt-BR"}};
  return tags.at(language);
}

// The texts whose numbers, names and dates their pages fill in, with the placeholders each one takes.
const std::map<std::string, std::set<std::string>> kPlaceholders = {
    {"unlocktext", {"coins"}},          {"storeBalanceText", {"coins"}},  {"breakCategoryText", {"coins"}},
    {"breakCategoryTitleText", {"name"}}, {"breakChallengeText", {"name", "level"}}, {"breakRewardInText", {"n"}},
    {"coinCountText", {"n"}},           {"starCountText", {"n"}},         {"hintCountText", {"n"}},
    {"shuffleCountText", {"n"}},        {"dayCountText", {"n"}},          {"levelCountText", {"n"}},
    {"tileCountText", {"n"}},           {"dayMonthText", {"day", "month"}},      {"dayNumberText", {"day"}},
    {"completionText", {"percent"}},    {"rewardInTimeText", {"time"}},   {"rewardWonText", {"list"}},
    {"listTwoText", {"a", "b"}},        {"listMoreText", {"a", "b"}},     {"resultNoStarText", {"time"}},
    {"resultNextStarText", {"time"}},   {"dayopens", {"day", "time"}}};

// The texts that count: one form per plural category of their language.
constexpr const char* kCountedKeys[] = {"coinCountText",    "starCountText",  "hintCountText",   "shuffleCountText",
                                        "dayCountText",     "levelCountText", "tileCountText",   "unlocktext",
                                        "storeBalanceText", "breakCategoryText", "breakRewardInText"};

std::set<std::string> PlaceholdersOf(const std::string& text) {
  std::set<std::string> out;
  for (size_t open = text.find('<'); open != std::string::npos; open = text.find('<', open + 1)) {
    const size_t close = text.find('>', open);
    out.insert(close == std::string::npos ? text.substr(open) : text.substr(open + 1, close - open - 1));
  }
  return out;
}

bool CodePoints(const std::string& text, std::set<char32_t>& out) {
  for (size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + length > text.size()) return false;
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
      const unsigned char c = static_cast<unsigned char>(text[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    out.insert(cp);
    i += length;
  }
  return true;
}

TEST(LanguageFiles, EveryFileHasEveryTextOnceAndNothingElse) {
  for (std::string_view language : LanguageManager::kLanguages) {
    SCOPED_TRACE(std::string(language));
    const std::string text = FileOf(std::string(language));
    ASSERT_FALSE(text.empty()) << "no file";
    const ParsedFile file = Parse(text);
    for (const std::string& problem : file.problems) ADD_FAILURE() << problem;
    for (const TextKey& key : TextKeys()) {
      const auto it = file.sections.find(std::string(key.key));
      if (it == file.sections.end()) {
        ADD_FAILURE() << "missing [" << key.key << "]";
        continue;
      }
      const std::string& t = it->second.text;
      EXPECT_FALSE(t.empty()) << key.key << " is empty";
      EXPECT_EQ(t.find_first_of("\r\t"), std::string::npos) << key.key;
      EXPECT_FALSE(t.front() == ' ' || t.back() == ' ') << key.key << " has blanks around it: \"" << t << "\"";
    }
    // The locale the file names itself by picks its plural rules and number forms.
    EXPECT_EQ(file.sections.count("locale") ? file.sections.at("locale").text : "", LocaleOf(language));
    // Each text fills in exactly the placeholders its page gives it; any other "<" would show as it is.
    for (const auto& [key, section] : file.sections) {
      SCOPED_TRACE(key);
      const auto it = kPlaceholders.find(key);
      const std::set<std::string> want = it == kPlaceholders.end() ? std::set<std::string>{} : it->second;
      for (const auto& [selector, form] : FormsOf(section.text)) {
        // A form for one exact number may leave the number out ("=1:1er <month>"); the others fill in all.
        const std::set<std::string> got = PlaceholdersOf(form);
        if (!selector.empty() && selector[0] == '=') {
          for (const std::string& p : got) EXPECT_TRUE(want.count(p)) << p << " in \"" << form << "\"";
        } else {
          EXPECT_EQ(got, want) << selector << ": \"" << form << "\"";
        }
        // A number and the noun after it stay on one line: a no-break space, never a plain one.
        // French sets ! ? : ; apart from the word before them, by a no-break space.
        if (language == "French") {
          for (size_t p = form.find_first_of("!?:;"); p != std::string::npos; p = form.find_first_of("!?:;", p + 1))
            EXPECT_TRUE(p >= 2 && form.compare(p - 2, 2, "\xC2\xA0") == 0) << "no no-break space before \"" << form[p]
                                                                          << "\" in \"" << form << "\"";
        }
        for (const char* number : {"<n> ", "<coins> ", "<day> ", "<level> "})
          EXPECT_EQ(form.find(number), std::string::npos) << "a plain space after " << number;
        for (size_t d = form.find_first_of("0123456789"); d != std::string::npos;
             d = form.find_first_of("0123456789", d + 1))
          EXPECT_FALSE(d + 2 < form.size() && form[d + 1] == ' ' && std::isalpha(static_cast<unsigned char>(form[d + 2])))
              << "a plain space after a number: \"" << form << "\"";
      }
    }
    // A counted text gives a form for every plural category whole numbers reach in the language, and no other.
    for (const char* key : kCountedKeys) {
      SCOPED_TRACE(key);
      if (!file.sections.count(key)) continue;
      std::set<std::string> given, want;
      for (const auto& [selector, form] : FormsOf(file.sections.at(key).text)) given.insert(selector);
      for (PluralCategory c : CategoriesOf(LocaleOf(language))) want.insert(std::string(CategoryName(c)));
      EXPECT_EQ(given, want);
    }
  }
}

TEST(LanguageFiles, TheManagerFillsEveryTextFromEachFile) {
  // Read through the game's own reader: every field changes from a marker, and the language buttons carry
  // the same own-language names in every file.
  auto prefs = Preferences::InMemory();
  const Resources assets{TILEWISE_ASSETS_DIR};
  std::map<std::string, std::string> buttonNames;
  for (std::string_view language : LanguageManager::kLanguages) {
    SCOPED_TRACE(std::string(language));
    PageTexts texts;
    for (const TextKey& key : TextKeys()) texts.*key.field = "\x01unset";
    LanguageManager manager(texts, *prefs, assets, nullptr);
    ASSERT_TRUE(manager.SetLanguageAction(std::string(language)));
    for (const TextKey& key : TextKeys()) EXPECT_NE(texts.*key.field, "\x01unset") << key.key;
    const std::string names = texts.englishText + "|" + texts.spanishText + "|" + texts.dutchText + "|" +
                              texts.frenchText + "|" + texts.germanText + "|" + texts.italianText + "|" +
                              texts.polishText + "|" + texts.portugueseText;
    EXPECT_EQ(names, "English|Español|Nederlands|Français|Deutsch|Italiano|Polski|Português");
  }
}

TEST(LanguageFiles, TheGameFontDrawsEveryCharacter) {
  const Resources assets{TILEWISE_ASSETS_DIR};
  SdlFonts fonts(&assets);  // the fonts exactly as the game opens them
  ASSERT_TRUE(fonts.Available());
  EXPECT_FALSE(fonts.HasGlyph(U'\U0010FFFD', 0, false)) << "a character no font has";
  for (std::string_view language : LanguageManager::kLanguages) {
    SCOPED_TRACE(std::string(language));
    std::set<char32_t> used;
    ASSERT_TRUE(CodePoints(FileOf(std::string(language)), used)) << "not UTF-8";
    for (bool bold : {false, true}) {
      for (char32_t cp : used) {
        if (cp == '\n' || cp == '\r') continue;
        EXPECT_TRUE(fonts.HasGlyph(cp, 0, bold))
            << "U+" << std::hex << static_cast<unsigned>(cp) << (bold ? " (bold)" : "");
      }
    }
  }
}

}  // namespace
}  // namespace tw
