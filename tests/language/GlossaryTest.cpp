// Each language keeps one term per meaning: its glossary (docs/glossaries/<Language>.md) names the forms a
// term must not take, and no text of that language's file uses one of them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "language/LanguageManager.h"
#include "language/TextKeys.h"
#include "look/PageTexts.h"
#include "look/TextForms.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"
#include "platform/base/Utf8Case.h"

namespace tw {
namespace {

struct Row {
  std::string meaning;
  std::vector<std::string> avoided;  // in capitals; a trailing "*" stands for any ending
};

std::string Trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// The table rows of a glossary: "| meaning | term | not, not* |".
std::vector<Row> ReadGlossary(const std::string& language) {
  std::ifstream in(std::string(TILEWISE_ASSETS_DIR) + "/../docs/glossaries/" + language + ".md");
  std::vector<Row> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("| ", 0) != 0 || line.rfind("| Meaning", 0) == 0) continue;
    std::vector<std::string> cells;
    std::stringstream cellsIn(line.substr(1));
    for (std::string cell; std::getline(cellsIn, cell, '|');) cells.push_back(Trimmed(cell));
    if (cells.size() < 3) continue;
    Row row{cells[0], {}};
    std::stringstream formsIn(cells[2]);
    for (std::string form; std::getline(formsIn, form, ',');)
      if (!Trimmed(form).empty()) row.avoided.push_back(UpperCase(Trimmed(form)));
    rows.push_back(row);
  }
  return rows;
}

bool LetterByte(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80; }

// Where a form stands in the text as a word of its own (or starts one, for a stem); npos when nowhere.
size_t FindForm(const std::string& text, std::string form) {
  const bool stem = !form.empty() && form.back() == '*';
  if (stem) form.pop_back();
  for (size_t at = text.find(form); at != std::string::npos; at = text.find(form, at + 1)) {
    // A no-break space is no letter, though its bytes are above ASCII.
    const bool startsWord = at == 0 || !LetterByte(static_cast<unsigned char>(text[at - 1])) ||
                            (at >= 2 && text.compare(at - 2, 2, "\xC2\xA0") == 0);
    const size_t end = at + form.size();
    const bool endsWord = stem || end == text.size() || !LetterByte(static_cast<unsigned char>(text[end])) ||
                          text.compare(end, 2, "\xC2\xA0") == 0;
    if (startsWord && endsWord) return at;
  }
  return std::string::npos;
}

TEST(Glossary, FindsAWordOrAStemAsAWholeWord) {
  EXPECT_NE(FindForm("WATCH AD", "AD"), std::string::npos);
  EXPECT_EQ(FindForm("ADD A TILE", "AD"), std::string::npos);
  EXPECT_NE(FindForm("DAS HERAUSFORDERUNGSLEVEL", "HERAUSFORDERUNG*"), std::string::npos);
  EXPECT_EQ(FindForm("VORHERAUSFORDERUNG", "HERAUSFORDERUNG*"), std::string::npos);
  EXPECT_NE(FindForm("3\xC2\xA0TIPS", "TIPS"), std::string::npos);
}

TEST(Glossary, EveryLanguageUsesItsTermsAndNoOtherForm) {
  const char* meanings[] = {"tile",   "free tile", "hint",   "shuffle",         "undo",     "coin",
                            "star",   "daily challenge", "reward", "sponsored break", "category", "level"};
  auto prefs = Preferences::InMemory();
  const Resources assets{TILEWISE_ASSETS_DIR};
  for (std::string_view language : LanguageManager::kLanguages) {
    SCOPED_TRACE(std::string(language));
    const std::vector<Row> rows = ReadGlossary(std::string(language));
    for (const char* meaning : meanings) {
      bool named = false;
      for (const Row& r : rows) named = named || r.meaning == meaning;
      EXPECT_TRUE(named) << "the glossary has no term for " << meaning;
    }
    PageTexts texts;
    LanguageManager manager(texts, *prefs, assets, nullptr);
    ASSERT_TRUE(manager.SetLanguageAction(std::string(language)));
    for (const TextKey& key : TextKeys()) {
      for (const auto& [selector, form] : FormsOf(texts.*key.field)) {
        const std::string text = UpperCase(form);
        for (const Row& row : rows)
          for (const std::string& avoided : row.avoided)
            EXPECT_EQ(FindForm(text, avoided), std::string::npos)
                << "[" << key.key << "] \"" << form << "\" says " << avoided << " for " << row.meaning;
      }
    }
  }
}

}  // namespace
}  // namespace tw
