/*
 * Turns a category's catalog name into its display text through a fixed table of pointers to
 * PageTexts fields.
 */
#include "progress/CategoryLanguageSetController.h"

#include "look/PageTexts.h"

namespace tw {

std::string CategoryLanguageSetController::SwitchLanAction(const std::string& name, const PageTexts& texts) {
  struct Entry { const char* name; std::string PageTexts::*text; };
  // Each entry holds which field to read, not its text, so one static table serves every language:
  // the words come from the texts passed with each call.
  static const Entry kTable[] = {
      {"Welcome", &PageTexts::welcomeText},     {"Letters", &PageTexts::lettersText},
      {"Numbers", &PageTexts::numbersText},     {"Technology", &PageTexts::TechText},
      {"Currency", &PageTexts::currencyText},   {"Monuments", &PageTexts::monumnetsText},
      {"Social", &PageTexts::socialText},       {"Nature", &PageTexts::natureText},
      {"Ancestral", &PageTexts::ancestralText}, {"Science", &PageTexts::scienceText},
      {"Cosmos", &PageTexts::cosmosText},       {"Music", &PageTexts::musicsText},
      {"Tribal", &PageTexts::tribalText},       {"Aloha", &PageTexts::alohaText},
      {"Magic", &PageTexts::magicText},         {"Zodiac", &PageTexts::zodiacText},
      {"Atlantis", &PageTexts::atlantisText},
  };
  // The match is exact, case included: "Numbers" gives numbersText, while "numbers" falls through
  // to the empty string.
  for (const Entry& e : kTable)
    if (name == e.name) return texts.*(e.text);
  return "";
}

}  // namespace tw
