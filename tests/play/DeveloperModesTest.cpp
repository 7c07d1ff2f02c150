// The developer modes: the solution player clears a random deal and writes its solution; the layout
// validation walks the levels logging overlaps.
#include <filesystem>

#include "board/BoardHarness.h"
#include "board/DumpLevelSolution.h"
#include "board/rules/LevelSolver.h"

namespace tw::test {
namespace {

TEST(SolutionPlayer, ClearsARandomDealAndWritesASolutionThatClearsTheLayout) {
  Game g;
  g.gc->solutionSaveMode = true;
  g.Load("Fix", 1);
  // Steps up to 3600 frames, one minute of game time, and stops as soon as the next level is asked
  // for, so a stuck player fails the assertion below instead of hanging.
  for (int i = 0; i < 60 * 60 && g.view.nextLevels == 0; ++i) g.world->Step(1.0f / 60);
  ASSERT_EQ(g.view.nextLevels, 1);
  EXPECT_TRUE(g.gc->GetAllEnabledTiles().empty());
  ASSERT_TRUE(std::filesystem::exists(g.dataDir.path() / "Fix_1_0.txt"));
  const auto records = DumpLevelSolution::FromJson(g.data.ReadAllText("Fix_1_0.txt")).tileinfos;
  ASSERT_EQ(records.size(), 8u);
  std::vector<TileCoord> tiles;
  std::vector<int> labels;
  std::map<std::string, int> ids;
  for (const auto& r : records) {
    tiles.push_back({r.layerIndex, r.gridType, r.xPos, r.yPos});
    // The size is read before the insertion, so new names get 0, 1, 2 and so on, while a repeated
    // name keeps its first number: faces X, Y, X become 0, 1, 0.
    labels.push_back(ids.emplace(r.spriteName, static_cast<int>(ids.size())).first->second);
  }
  EXPECT_TRUE(SolveByLabels(tiles, labels).cleared);
}

TEST(SolutionPlayer, DoesNothingInNormalPlay) {
  Game g;
  g.Load("Fix", 1);
  const size_t before = g.gc->GetAllEnabledTiles().size();
  for (int i = 0; i < 5 * 60; ++i) g.world->Step(1.0f / 60);
  EXPECT_EQ(g.gc->GetAllEnabledTiles().size(), before);
  EXPECT_TRUE(g.gc->allselectedTiles.empty());
}

TEST(LayoutValidation, LogsTheOverlapCheckAndMovesOn) {
  // Declared before the game, so it exists while the level loads and is destroyed after the game.
  LogCapture log;
  Game g;
  g.gc->validateDuplicatesMode = true;
  g.Load("Fix", 1);
  for (int i = 0; i < 3 * 60; ++i) g.world->Step(1.0f / 60);
  EXPECT_EQ(log.Count("No Overlap -- : 1"), 1);
  EXPECT_EQ(g.view.nextLevels, 0);
  // The move to the next level must fall between three and six seconds after loading, and happen
  // once.
  for (int i = 0; i < 3 * 60; ++i) g.world->Step(1.0f / 60);
  EXPECT_EQ(g.view.nextLevels, 1);
}

}  // namespace
}  // namespace tw::test
