// The level page: rows of three, each level's stars and best time, the level number taken from the entry's
// data path, choosing a level, and the overall star total.
#include <gtest/gtest.h>

#include "PagesWorld.h"
#include "progress/Progress.h"
#include "support/LogCapture.h"

namespace tw::test {
namespace {

// Checks the level page from stored data to screen: category files and saved progress go in, and
// the tests read back rows, buttons and texts. The constructor saves the category before switching
// the page on, because showing the page builds the list from that selection. Tests that change
// stored progress or texts afterwards call IntializingLevel to rebuild, and look buttons up again
// after it. Taps go through the canvas and are judged by the counted links and the stored level.
struct LevelsPage : PagesWorld {
  explicit LevelsPage(const PageFiles& files = {}, const std::string& category = "Welcome") : PagesWorld(files) {
    data->SaveCategoryData(category);
    levels->SetActive(true);
    Step();
  }
  // Throws instead of returning null, so a missing level ends the test with its number rather than
  // with a null dereference.
  LevelButton& Level(int n) const {
    LevelButton* b = levels->FindButton(n);
    if (!b) throw std::runtime_error("no level " + std::to_string(n));
    return *b;
  }
  int LitStars(const LevelButton& b) const {
    int lit = 0;
    // Each comparison adds 0 or 1. An icon showing any picture other than its button's enableStar
    // counts as unlit.
    for (const Image* star : b.starImages) lit += star->image == b.enableStar;
    return lit;
  }
};

TEST(LevelsPage, SevenLevelsMakeRowsOfThreeThreeAndOne) {
  LevelsPage p;
  // ASSERT stops the test here on a wrong count, since the lines below index up to panel 2.
  ASSERT_EQ(p.levels->horizontalPanels.size(), 3u);
  EXPECT_EQ(p.levels->horizontalPanels[0]->Children().size(), 3u);
  EXPECT_EQ(p.levels->horizontalPanels[1]->Children().size(), 3u);
  EXPECT_EQ(p.levels->horizontalPanels[2]->Children().size(), 1u);
  ASSERT_EQ(p.levels->buttons.size(), 7u);
  for (int n = 1; n <= 7; ++n) {
    // Rows are numbered from 1: level 3 gives 2 / 3 + 1 = row 1, level 4 gives 3 / 3 + 1 = row 2
    // and level 7 gives row 3.
    const std::string path = "LevelsPage/List/Content/Row" + std::to_string((n - 1) / 3 + 1) + "/Level" + std::to_string(n);
    EXPECT_EQ(p.At(path), p.levels->buttons[static_cast<size_t>(n - 1)]) << path;
  }
  // Side by side in a row, and the short last row lines up under the first column.
  const Rect first = p.Level(1).ScreenRect(), second = p.Level(2).ScreenRect(), fourth = p.Level(4).ScreenRect();
  const Rect seventh = p.Level(7).ScreenRect();
  EXPECT_FLOAT_EQ(first.y, second.y);
  EXPECT_GT(second.x, first.x + first.w);
  EXPECT_GT(fourth.y, first.y + first.h);
  EXPECT_FLOAT_EQ(seventh.x, first.x);
  EXPECT_EQ(p.levels->titleText->text, "Welcome");
}

TEST(LevelsPage, StarsAndBestTimeOfEachLevel) {
  LevelsPage p;
  p.prefs->SetInt(StarsKey("Welcome", 2), 3);
  p.prefs->SetString(BestTimeKey("Welcome", 2), "03:59");
  p.prefs->SetInt(StarsKey("Welcome", 3), 1);
  p.prefs->SetString(BestTimeKey("Welcome", 3), "10:02");
  // The page was already built in the constructor, before these values were stored, so it must be
  // rebuilt to show them. Level 1 has no stored values and stands for a level never played.
  p.levels->IntializingLevel();

  const LevelButton& never = p.Level(1);
  EXPECT_EQ(p.LitStars(never), 0);
  EXPECT_EQ(never.totalStars, 0);
  EXPECT_EQ(never.bestTimeText->text, LevelProgress::kNoBestTime);
  EXPECT_EQ(never.bestTimeTitle->text, "Best time");
  EXPECT_NE(never.starImages[0]->image, 0) << "the unlit star picture";

  const LevelButton& best = p.Level(2);
  EXPECT_EQ(p.LitStars(best), 3);
  EXPECT_EQ(best.bestTimeText->text, "03:59");
  EXPECT_EQ(p.LitStars(p.Level(3)), 1);
  // LitStars tells only how many are lit; this pins the single star to the first icon.
  EXPECT_EQ(p.Level(3).starImages[0]->image, p.Level(3).enableStar) << "the first icons light up";
  EXPECT_NE(best.symbolImage->image, 0) << "Images/Welcome/level_2";
  EXPECT_EQ(best.symbolText, "level_2");
}

TEST(LevelsPage, LevelNumberFromTheDataPath) {
  struct Case { const char* path; std::optional<int> number; };
  // The digits must follow the underscore directly, so a sign or a space gives no number, while
  // text after the digits is ignored. Zero is refused, and 99999999999 does not fit a 32-bit int.
  const Case cases[] = {{"level_7", 7},    {"level_12_b", 12}, {"stage_3", 3},   {"level_", std::nullopt},
                        {"level7", std::nullopt}, {"level_x", std::nullopt}, {"level_0", std::nullopt},
                        {"level_-2", std::nullopt}, {"level_ 4", std::nullopt}, {"", std::nullopt},
                        {"level_99999999999", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(LevelNumberFromDataPath(c.path), c.number) << c.path;
}

TEST(LevelsPage, ADataPathWithoutANumberFallsBackToTheEntrysPosition) {
  PageFiles files;
  files.categories["Welcome"] = LevelsJson({"level_1", "bonus", "level_9", "level_x"});
  // Must exist before the page, which reads the entries and logs its fallbacks while being
  // constructed.
  LogCapture log;
  LevelsPage p(files);
  ASSERT_EQ(p.levels->buttons.size(), 4u);
  EXPECT_EQ(p.levels->buttons[0]->levelIndex, 1);
  // "bonus" is at index 1 and so becomes level 2; "level_x" at index 3 becomes 4. "level_9" keeps
  // its own 9 although it is third.
  EXPECT_EQ(p.levels->buttons[1]->levelIndex, 2);
  EXPECT_EQ(p.levels->buttons[2]->levelIndex, 9);
  EXPECT_EQ(p.levels->buttons[3]->levelIndex, 4);
  EXPECT_EQ(log.Count("\"bonus\""), 1);
  EXPECT_EQ(log.Count("\"level_x\""), 1);
  p.TapOn(*p.levels->buttons[1]);
  EXPECT_EQ(p.prefs->GetInt("LevelIndex"), 2);
}

TEST(LevelsPage, ChoosingALevelSelectsItAndMovesOn) {
  LevelsPage p;
  p.TapOn(p.Level(5));
  EXPECT_EQ(p.Calls("nextPage"), 1);
  EXPECT_EQ(p.prefs->GetInt("LevelIndex"), 5);
  EXPECT_EQ(p.data->selectedLevel, 5);

  // After the texts are applied again the first button still selects level 1.
  p.texts.bestTimeTitle = "Meilleur temps";
  p.levels->IntializingLevel();
  // Still 7 and not 14: a rebuild replaces the old buttons and rows.
  EXPECT_EQ(p.levels->buttons.size(), 7u);
  EXPECT_EQ(p.levels->horizontalPanels.size(), 3u);
  EXPECT_EQ(p.Level(1).bestTimeTitle->text, "Meilleur temps");
  p.TapOn(*p.levels->buttons[0]);
  // The store held 5 from the first tap, so reading 1 proves that the rebuilt button wrote its own
  // number.
  EXPECT_EQ(p.prefs->GetInt("LevelIndex"), 1);
  EXPECT_EQ(p.Calls("nextPage"), 2);
}

TEST(LevelsPage, TheStarTotalIsTheOverallOneForEveryCategory) {
  PageFiles files;
  files.categories["Letters"] = LevelsJson(PlainLevels(2));
  LevelsPage p(files);
  // Chosen to differ from the 3 stars stored for Welcome, so a total added up from the levels
  // would show.
  p.prefs->SetInt("TotalStars", 42);
  p.prefs->SetInt(StarsKey("Welcome", 1), 3);
  p.levels->IntializingLevel();
  EXPECT_EQ(p.levels->totalStarsText->text, "42");
  p.levels->SetActive(false);
  // The category changes while the page is hidden; the next showing picks it up and builds two
  // buttons.
  p.data->SaveCategoryData("Letters");
  p.levels->SetActive(true);
  EXPECT_EQ(p.levels->buttons.size(), 2u);
  EXPECT_EQ(p.levels->totalStarsText->text, "42");
}

TEST(LevelsPage, BuiltOnEveryShowingGoneWhileHiddenMusicOnlyWhenShown) {
  LevelsPage p;
  // The fixture's constructor has already shown the page once.
  EXPECT_EQ(p.Calls("playMenuMusic"), 1);
  p.levels->IntializingLevel();
  EXPECT_EQ(p.Calls("playMenuMusic"), 1) << "a rebuild leaves the music alone";
  p.levels->SetActive(false);
  EXPECT_TRUE(p.levels->buttons.empty());
  EXPECT_TRUE(p.levels->horizontalPanels.empty());
  EXPECT_TRUE(p.levels->ScrollViewContentTransform->Children().empty());
  p.levels->SetActive(true);
  EXPECT_EQ(p.Calls("playMenuMusic"), 2);
  EXPECT_EQ(p.levels->buttons.size(), 7u);
  p.TapOn(*p.At("LevelsPage/TitleBar/Back"));
  EXPECT_EQ(p.Calls("back"), 1);
}

TEST(LevelsPage, NoSelectionShowsAnEmptyList) {
  // Uses the plain world, because the LevelsPage fixture would save a category.
  PagesWorld p;
  p.levels->SetActive(true);
  EXPECT_TRUE(p.levels->buttons.empty());
  EXPECT_EQ(p.levels->horizontalPanels.size(), 1u) << "the first row is started before the levels are read";
  EXPECT_EQ(p.levels->titleText->text, "");
}

}  // namespace
}  // namespace tw::test
