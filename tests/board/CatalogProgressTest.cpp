// The catalog, the selection and the progress shown on the category and level pages.
#include "BoardHarness.h"
#include "progress/FileSystem.h"
#include "progress/Progress.h"

namespace tw::test {
namespace {

// The calls build on one another: the level list depends on the category selected just before it,
// and the path checks read what the preceding call left in fileSystem.
TEST(Catalog, CategoriesAndLevelsInFileOrder) {
  Game g;
  const auto categories = g.dataController->LoadCategoryData();
  ASSERT_EQ(categories.size(), 2u);
  EXPECT_EQ(categories[0].name, "Fix");
  EXPECT_EQ(categories[0].stars, 9);
  EXPECT_EQ(categories[1].stars, 75) << "\"75\" reads like 75";
  EXPECT_EQ(categories[1].symbolImage, "category");
  EXPECT_TRUE(g.dataController->LoadLevelData().empty()) << "no category selected";
  g.dataController->selectedCategoryName = "Fix";
  const auto levels = g.dataController->LoadLevelData();
  ASSERT_EQ(levels.size(), 3u);
  EXPECT_EQ(levels[2].dataPath, "level_3");
  EXPECT_EQ(levels[2].symbolImage, "level_3");
  EXPECT_EQ(g.dataController->fileSystem.currentCategoryFilePath, "Categories/Fix/Json/Fix");
  EXPECT_EQ(g.dataController->GetNumberOfLayers(3, "Fix"), 12);
  // An unknown category yields zero layers, yet the level path is still updated to point at it, so
  // the next check has to follow this call directly.
  EXPECT_EQ(g.dataController->GetNumberOfLayers(1, "Nope"), 0);
  EXPECT_EQ(g.dataController->fileSystem.currentLevelFilePath, "Categories/Nope/Levels/level_1");
  EXPECT_EQ(g.dataController->LoadDatatiles(1, 1, "Fix").size(), 2u);
  EXPECT_TRUE(g.dataController->LoadDatatiles(2, 1, "Fix").empty());
}

TEST(Selection, StoredAndReadBack) {
  Game g;
  EXPECT_FALSE(g.dataController->IsThereSavedData());
  g.dataController->SaveCategoryData("Other");
  g.dataController->SaveLevelData(4);
  EXPECT_EQ(g.prefs->GetString("CategoryName"), "Other");
  EXPECT_EQ(g.prefs->GetInt("LevelIndex"), 4);
  EXPECT_TRUE(g.dataController->IsThereSavedData());
  // Level 0 counts as nothing saved, even though the category name "Other" is still stored.
  g.dataController->SaveLevelData(0);
  EXPECT_FALSE(g.dataController->IsThereSavedData());
  // A controller that becomes active takes the stored selection.
  g.prefs->SetInt("LevelIndex", 7);
  // Built on the stack beside the one in the game's world, sharing its preferences; 7 was written
  // straight to them, so reading it back can't come from the first controller, which last saved 0.
  DataController second(g.prefs.get(), &g.resources);
  EXPECT_EQ(DataController::instance, g.dataController) << "the first one stays the instance";
  // Called by hand, since this controller was never added to the world.
  second.OnEnable();
  EXPECT_EQ(second.selectedCategoryName, "Other");
  EXPECT_EQ(second.selectedLevel, 7);
}

TEST(Progress, KeysAndCategoryPercentages) {
  auto prefs = Preferences::InMemory();
  // The exact spelling matters: progress is looked up by key, so a changed format would make
  // stored results read as absent.
  EXPECT_EQ(StarsKey("Aloha", 12), "Stars ofAloha/12");
  EXPECT_EQ(BestTimeKey("Aloha", 12), "BestTime ofAloha/12");
  EXPECT_EQ(LevelDoneKey("Aloha", 12), "LevelAloha/12");
  prefs->SetInt("Stars of Aloha/12", 3);
  EXPECT_EQ(ComputeLevelProgress(*prefs, "Aloha", 12).stars, 0) << "a blank after \"of\" is another key";

  // Three stars make a level and the remainder is dropped: 75 / 3, 76 / 3 and 77 / 3 all give 25.
  for (int stars : {75, 76, 77}) EXPECT_EQ(ComputeCategoryProgress(*prefs, "C", stars).levels, 25);
  prefs->SetInt(LevelDoneKey("C", 3), 1);
  prefs->SetInt(LevelDoneKey("C", 9), 1);
  prefs->SetInt(StarsKey("C", 3), 2);
  prefs->SetInt(StarsKey("C", 9), 3);
  prefs->SetInt(StarsKey("C", 26), 3);  // beyond the level count: never read
  // Levels 3 and 9 give 2 completed and 2 + 3 = 5 stars; counting level 26 would give 8. The
  // percentage is 2 of 25, or 8.
  const CategoryProgress c = ComputeCategoryProgress(*prefs, "C", 75);
  EXPECT_EQ(c.completed, 2);
  EXPECT_EQ(c.stars, 5);
  EXPECT_EQ(c.percentage, 8);
  // Rounds to the nearest whole with halves going up: 1 of 8 is 12.5 and gives 13, 3 of 8 is 37.5
  // and gives 38. Zero levels gives 0 instead of dividing by zero.
  struct { int completed, levels, percent; } cases[] = {{1, 3, 33}, {2, 3, 67}, {1, 8, 13}, {3, 8, 38},
                                                        {0, 25, 0}, {25, 25, 100}, {0, 0, 0}};
  for (const auto& k : cases) EXPECT_EQ(CompletionPercentage(k.completed, k.levels), k.percent);
  EXPECT_EQ(ComputeCategoryProgress(*prefs, "C", 2).percentage, 0) << "fewer than 3 stars: no levels";

  EXPECT_EQ(ComputeLevelProgress(*prefs, "C", 1).bestTime, "\u2013") << "a dash, not a time of nothing";
  prefs->SetString(BestTimeKey("C", 1), "01:42");
  // Set only after the category total was taken above; any earlier, these 2 stars would raise that
  // total from 5 to 7.
  prefs->SetInt(StarsKey("C", 1), 2);
  const LevelProgress l = ComputeLevelProgress(*prefs, "C", 1);
  EXPECT_EQ(l.bestTime, "01:42");
  EXPECT_EQ(l.stars, 2);
}

}  // namespace
}  // namespace tw::test
