#pragma once
// The texts the category and level pages show, with English defaults. The language store fills the same
// fields from the chosen language's file; the pages read them each time they build their buttons.
#include <string>

namespace tw {

struct PageTexts {
  // Category page and the unlock panel.
  std::string coinsUnclockString = "coins";        // after the price on a locked category
  std::string completedText = "Completed";         // after the completion percentage
  std::string unlockString = "Unlock this category for <coins> coins?";
  std::string unlockButtonString = "Unlock";
  std::string lockString = "You don't have enough coins to unlock this category yet.";
  std::string buyPackText = "Get coins";
  std::string unlockTilteString = "Unlock category";
  // Level page.
  std::string bestTimeTitle = "Best time";

  // Category display names.
  std::string welcomeText = "Welcome";
  std::string lettersText = "Letters";
  std::string numbersText = "Numbers";
  std::string TechText = "Technology";
  std::string currencyText = "Currency";
  std::string monumnetsText = "Monuments";
  std::string socialText = "Social";
  std::string natureText = "Nature";
  std::string ancestralText = "Ancestral";
  std::string scienceText = "Science";
  std::string cosmosText = "Cosmos";
  std::string musicsText = "Music";
  std::string tribalText = "Tribal";
  std::string alohaText = "Aloha";
  std::string magicText = "Magic";
  std::string zodiacText = "Zodiac";
  std::string atlantisText = "Atlantis";
};

}  // namespace tw
