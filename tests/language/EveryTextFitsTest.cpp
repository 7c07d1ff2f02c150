// Every page and panel a player meets, walked in every language at a phone and at a wide window size, with
// the fonts the game draws with: each label shows the chosen language's texts, each text fits its box and
// its panel, and no two labels of a page overlap; at the phone size each text also stands out from the
// pixels drawn behind it (4.5:1, 3:1 for large bold text and button captions). Also the rule that tells a store text from a hard-coded
// one.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "language/LanguageManager.h"
#include "language/TextFitWorld.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TextInput.h"
#include "shell/RattingPanelController.h"
#include "tutorial/HowToPlayController.h"

namespace tw::test {
namespace {

// A text passes only when whole pieces, numbers and fixed formats cover all of it. "coinsDay"
// fails although both halves are pieces, "Dayx" fails on the letter left over, and "Reward" fails
// because it is only part of "Reward in" and differs in case from "REWARD".
TEST(StoreTexts, ALabelIsMadeOfWholeStoreTextsNumbersAndFixedFormats) {
  const std::vector<std::string> pieces = {"coins", "Day", "Reward in", "Unlock for ", " coins?", "REWARD"};
  const std::pair<const char*, bool> cases[] = {
      {"125 coins", true},          {"Day 3", true},         {"Reward in 00:04", true}, {"12 / 30", true},
      {"Unlock for 100 coins?", true}, {"REWARD x 2", true}, {"5 / 75 <sprite=0>", true}, {"+15", true},
      {"Paused", false},            {"Dayx", false},         {"coinsDay", false},       {"x", false},
      {"12 % Completed", false},    {"Reward", false},
  };
  for (auto [text, want] : cases) EXPECT_EQ(MadeOfStoreTexts(text, pieces), want) << text;
}

using Case = std::tuple<std::string, int, int>;

// The parameter is language, window width and window height, in that order.
class EveryTextFits : public ::testing::TestWithParam<Case> {};

// Taps the tutorial's tiles pair by pair, checking the guidance after each pair.
void WalkTutorial(TextFitGame& g) {
  HowToPlayController& t = *g.shell->howToPlay;
  // Comparing i + 1 with the size keeps both indexes of a pair valid: an empty list taps nothing,
  // and an odd last tile is left alone.
  for (size_t i = 0; i + 1 < t.tiles.size(); i += 2) {
    for (size_t k : {i, i + 1}) {
      // The position is worked out just before each tap, from world to screen to canvas units, so
      // the second tap uses the tile's place after the first one was handled.
      const Vec2 at = g.canvas->Space().ToCanvas(g.camera->WorldToScreen(t.tiles[k]->WorldPosition()));
      g.world->Step(TextFitGame::kFrame, TapAt(*g.canvas, at));
    }
    g.Seconds(1);
    // i is the pair's first tile, so i = 4 is reported as pair 3.
    g.Check("how to play, pair " + std::to_string(i / 2 + 1));
  }
}

TEST_P(EveryTextFits, OnEveryPageAndPanel) {
  const auto& [language, width, height] = GetParam();
  TextFitGame g(width, height);
  // At the phone size every label is also read against what is drawn behind it.
  if (width == 540) g.ReadContrast();
  g.Language(language);
  g.prefs->SetInt("Coins", 12345);  // a long-time player's five-digit balance
  g.Check("menu");

  ASSERT_TRUE(g.Press("Canvas/MenuPage/Settings"));
  g.Check("settings");
  ASSERT_TRUE(g.Press("Canvas/SettingsPanel/Box/Body/Share", 0.3f));
  g.Check("settings, share toast");
  ASSERT_TRUE(g.Press("Canvas/SettingsPanel/Box/Body/Language"));
  g.Check("language panel");
  g.Back();
  g.Back();

  ASSERT_TRUE(g.Press("Canvas/MenuPage/Buttons/Daily"));
  g.Check("daily challenge");
  for (int month = 1; month <= 12; ++month) {  // every month's name over the calendar
    ASSERT_TRUE(g.Press("Canvas/DailyChallengePanel/Box/Body/Calendar/MonthBar/MonthNext", 0));
    g.Check("calendar, " + std::to_string(month) + " months on");
  }
  g.Back();
  ASSERT_TRUE(g.Press("Canvas/MenuPage/RewardTimer"));
  g.Check("daily reward");
  ASSERT_TRUE(g.Press("Canvas/DailyRewardPanel/Box/Body/Days/Day1"));
  g.Check("daily reward message");
  g.Back();
  g.Back();
  g.prefs->SetInt("RewardClaim_1", 1);  // the day's gift taken: the pill counts down to the next one
  g.Seconds(1.5f);
  g.Check("menu, next reward countdown");
  const Label& countdown = *g.world->Root().FindAs<Label>("Canvas/MenuPage/RewardTimer/Time");
  EXPECT_NE(countdown.text.find(':'), std::string::npos) << countdown.text;
  EXPECT_GE(countdown.FittedFontSize(), 0.8f * countdown.fontSize) << countdown.text;

  ASSERT_TRUE(g.Press("Canvas/MenuPage/Buttons/NewGame"));
  g.Check("how to play");
  WalkTutorial(g);
  g.WaitForLevel();
  ASSERT_EQ(g.Page(), "GamePage");
  g.Check("game page");

  g.prefs->SetInt("Hint", 0);
  g.prefs->SetInt("Shuffle", 0);
  g.hud().ShowHintCount(0);
  g.hud().ShowShuffleCount(0);
  ASSERT_TRUE(g.Press("Canvas/GamePage/AidBar/Hint"));
  g.Check("hint panel");
  g.Back();
  ASSERT_TRUE(g.Press("Canvas/GamePage/AidBar/Shuffle"));
  g.Check("shuffle panel");
  g.Back();
  const std::pair<PagePanel, const char*> boardPanels[] = {{PagePanel::OutOfMovements, "out of moves"},
                                                           {PagePanel::StillOutOfMovements, "still out of moves"},
                                                           {PagePanel::OddNumberOfTiles, "odd number of tiles"}};
  for (auto [panel, name] : boardPanels) {
    g.hud().OpenPanel(panel);
    g.Seconds(1.2f);
    g.Check(name);
    g.hud().ClosePanel(panel);
    g.Seconds(0.2f);
  }
  g.Back();
  g.Check("pause");
  g.Back();

  ASSERT_TRUE(g.Press("Canvas/CoinCounter"));
  g.Check("store");
  ASSERT_TRUE(g.Press("Canvas/StorePanel/Box/Box/WatchAd", 0.5f));
  g.Check("sponsored break");
  g.Seconds(6);
  g.Check("sponsored break, over");
  ASSERT_TRUE(g.Press("Canvas/SponsoredBreak/Box/Card/Close"));
  g.Back();

  ASSERT_TRUE(g.ClearBoard());
  g.Seconds(1.5f);
  g.Check("celebration");
  g.Seconds(5);
  g.Check("level complete");

  g.nav().EnableRatiingPanel();
  g.Seconds(1.2f);
  g.Check("rating");
  ASSERT_TRUE(g.Press("Canvas/RatingPanel/Box/Body/Rate/Stars/Star2", 0.3f));
  g.Check("rating, two stars");
  ASSERT_TRUE(g.Press("Canvas/RatingPanel/Box/Body/Rate/Action"));
  g.Check("feedback form");
  static_cast<RattingPanelController*>(g.nav().rattingPanel)->feedback->text = "ok";
  ASSERT_TRUE(g.Press("Canvas/RatingPanel/Box/Body/Feedback/Send"));
  g.Check("feedback thanks");
  g.Back();

  g.nav().GoToPageAction("CategoriesPage");
  g.Seconds(1);
  g.Check("categories");
  ASSERT_TRUE(g.Press("Canvas/CategoriesPage/List/Content/Numbers"));
  g.Check("unlock panel");
  g.Back();
  ASSERT_TRUE(g.Press("Canvas/CategoriesPage/List/Content/Welcome"));
  g.Check("levels");

  g.nav().GoToPageAction("MenuPage");
  g.Seconds(1);
  ASSERT_TRUE(g.Press("Canvas/MenuPage/Buttons/Daily"));
  ASSERT_TRUE(g.Press("Canvas/DailyChallengePanel/Box/Body/Play"));
  g.WaitForLevel();
  g.Check("daily challenge level");

  for (const std::string& problem : g.problems) ADD_FAILURE() << problem;
}

std::vector<Case> Cases() {
  std::vector<Case> out;
  for (std::string_view language : LanguageManager::kLanguages)
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1280, 800}, std::pair{360, 740}, std::pair{390, 844},
                        std::pair{844, 390}, std::pair{1920, 1080}})
      out.emplace_back(std::string(language), w, h);
  return out;
}

// Names come out like German_540x960. GoogleTest accepts only letters, digits and underscores
// here, and each name must be unique.
INSTANTIATE_TEST_SUITE_P(AllLanguages, EveryTextFits, ::testing::ValuesIn(Cases()), [](const auto& info) {
  return std::get<0>(info.param) + "_" + std::to_string(std::get<1>(info.param)) + "x" +
         std::to_string(std::get<2>(info.param));
});

}  // namespace
}  // namespace tw::test
