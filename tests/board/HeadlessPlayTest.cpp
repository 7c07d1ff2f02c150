// A board without a page: nothing is shown, and the rules of selection and the aids hold all the same.
#include "BoardHarness.h"

namespace tw::test {
namespace {

std::vector<Tile*> HintedTiles(const Game& g) {
  std::vector<Tile*> v;
  for (Tile* t : g.gc->GetAllEnabledTiles())
    if (t->isHint) v.push_back(t);
  return v;
}

TEST(Headless, HintMatchUndoAndDeadEndsWorkWithoutAView) {
  Game g;
  g.gc->view = nullptr;
  g.Load("Fix", 1);
  g.prefs->SetInt("Hint", 3);
  g.gc->HintAction();
  g.gc->HintAction();
  EXPECT_TRUE(g.gc->isHint);
  EXPECT_EQ(g.prefs->GetInt("Hint"), 2) << "a second press while the hint shows spends nothing";
  const std::vector<Tile*> pair = HintedTiles(g);
  ASSERT_EQ(pair.size(), 2u);
  EXPECT_EQ(pair[0]->tileImage.sprite, pair[1]->tileImage.sprite);

  // A tap on one hinted tile takes the hint off both; the second tap matches (no animation to wait for).
  pair[0]->OnClick();
  EXPECT_FALSE(g.gc->isHint);
  EXPECT_TRUE(HintedTiles(g).empty());
  pair[1]->OnClick();
  EXPECT_FALSE(pair[0]->ActiveSelf());
  EXPECT_FALSE(pair[1]->ActiveSelf());
  ASSERT_EQ(g.gc->allselectedTiles.size(), 2u);

  g.gc->UndoAction();
  EXPECT_TRUE(pair[0]->ActiveSelf());
  EXPECT_TRUE(g.gc->allselectedTiles.empty());

  // A dead end counts toward the second panel even with no panel to show.
  int face = 1;
  for (Tile* t : g.gc->GetAllEnabledTiles()) t->SetFace(face++);
  g.gc->CheckOutMovementsState();
  EXPECT_EQ(g.gc->noofTimesCheckerCalled, 1);
}

TEST(Headless, PanelCallsStillHoldTheTimer) {
  Game g;
  g.Load("Fix", 1);
  g.gc->view = nullptr;
  g.gc->OnShufflePanelDisable(40, 10);  // nothing to animate, nothing to break
  g.gc->OnHintPanelEnable();
  EXPECT_TRUE(g.timer.paused);
  g.gc->OnHintPanelDisable(0, -1);
  EXPECT_FALSE(g.timer.paused);
}

}  // namespace
}  // namespace tw::test
