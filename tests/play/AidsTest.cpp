// Hint, shuffle, undo and the dead-end check, with the wallet counts and the panels they open.
#include "PlayHarness.h"
#include "board/rules/LevelSolver.h"

namespace tw::test {
namespace {

// The hinted tiles, in board order.
std::vector<TileCoord> Hinted(const PlayGame& g) {
  std::vector<TileCoord> v;
  for (const Tile* t : g.gc->GetAllEnabledTiles())
    if (t->isHint) v.push_back(t->Coord());
  return v;
}

std::vector<ImageId> Faces(const PlayGame& g) {
  std::vector<ImageId> v;
  for (const Tile* t : g.gc->GetAllEnabledTiles()) v.push_back(t->tileImage.sprite);
  return v;
}

// Whether the tiles on the board can be cleared with the faces they show.
bool Clearable(const PlayGame& g) {
  std::vector<TileCoord> tiles;
  std::vector<int> labels;
  for (const Tile* t : g.gc->GetAllEnabledTiles()) {
    tiles.push_back(t->Coord());
    labels.push_back(t->tileImage.sprite);
  }
  return SolveByLabels(tiles, labels).cleared;
}

TEST(Hint, MarksTheFirstFreeTileThatHasALaterPartner) {
  PlayGame g;
  g.prefs->SetInt("Hint", 3);
  g.Lay(SpacedRow("ABCBA"));
  g.gc->HintAction();
  EXPECT_EQ(g.sounds, (std::vector<std::string>{"button"}));
  EXPECT_EQ(g.events, (std::vector<std::string>{"hint"}));
  EXPECT_TRUE(g.gc->isHint);
  EXPECT_EQ(Hinted(g), (std::vector<TileCoord>{{0, 1, 0, 0}, {0, 1, 0, 8}}));
  EXPECT_EQ(g.gc->hintSystem_1->Parent(), &g.At({0, 1, 0, 0}));
  EXPECT_TRUE(g.gc->hintSystem_2->ActiveSelf());
  EXPECT_EQ(g.Pref("Hint"), 2);
  EXPECT_EQ(g.hintLabel->text, "2");
  // Pressing again while the hint shows spends nothing more.
  g.gc->HintAction();
  EXPECT_EQ(g.Pref("Hint"), 2);
  EXPECT_EQ(g.events.size(), 2u);
}

TEST(Hint, WithoutAFreePairNothingIsShownOrSpent) {
  PlayGame g;
  g.prefs->SetInt("Hint", 3);
  g.Lay(SpacedRow("ABCD"));
  g.gc->HintAction();
  EXPECT_FALSE(g.gc->isHint);
  EXPECT_EQ(g.Pref("Hint"), 3);
  EXPECT_TRUE(Hinted(g).empty());
}

TEST(Hint, WithNoneLeftOpensTheHintPanelWhichHoldsTheTimer) {
  PlayGame g;
  g.Lay(SpacedRow("ABAB"));
  g.gc->HintAction();
  EXPECT_TRUE(g.hintPanel->ActiveSelf());
  EXPECT_FALSE(g.gc->isHint);
  g.gc->OnHintPanelEnable();
  EXPECT_TRUE(g.timer->isPause);
  g.gc->OnHintPanelDisable(0, -1);
  EXPECT_FALSE(g.timer->isPause);
}

// The flag means what it says: whenever the markers go, the hint is over, and the aids work again.
TEST(Hint, FlagClearsWheneverTheMarkersGo) {
  struct Case {
    const char* name;
    void (*act)(PlayGame&);
  };
  const Case cases[] = {
      {"undo", [](PlayGame& g) { g.gc->UndoAction(); }},
      {"tap on a hinted tile", [](PlayGame& g) { g.Tap({0, 1, 0, 6}); }},
      {"refresh", [](PlayGame& g) { g.gc->RefreshGameLevel(true); }},
      {"level start", [](PlayGame& g) {
         g.gc->ClearAll();
         g.gc->seams.setTimer(8, 0, 1, 1, 1);
       }},
  };
  for (const Case& c : cases) {
    PlayGame g;
    g.prefs->SetInt("Hint", 5);
    std::vector<Placed> tiles = SpacedRow("ABAB");
    for (const Placed& p : SpacedRow("CC", 2)) tiles.push_back(p);
    g.Lay(tiles);
    g.Tap({0, 1, 0, 0});
    g.Tap({0, 1, 0, 4});  // one pair gone, so that there is something to undo
    g.Seconds(1);
    g.gc->HintAction();
    ASSERT_TRUE(g.gc->isHint) << c.name;
    c.act(g);
    EXPECT_FALSE(g.gc->isHint) << c.name;
    EXPECT_TRUE(Hinted(g).empty()) << c.name;
    EXPECT_FALSE(g.gc->hintSystem_1->ActiveSelf()) << c.name;
    EXPECT_FALSE(g.gc->hintSystem_2->ActiveSelf()) << c.name;
  }
}

TEST(Shuffle, AfterAHintAndAnUndoTheShuffleDealsAgain) {
  PlayGame g;
  g.prefs->SetInt("Hint", 5);
  g.prefs->SetInt("Shuffle", 2);
  g.Lay(SpacedRow("ABABCC"));
  g.Tap({0, 1, 0, 0});
  g.Tap({0, 1, 0, 4});
  g.Seconds(1);
  g.gc->HintAction();
  g.gc->UndoAction();
  g.sounds.clear();
  g.gc->ShuffleAction();
  EXPECT_EQ(g.sounds, (std::vector<std::string>{"button"}));
  EXPECT_EQ(g.Pref("Shuffle"), 1);
  EXPECT_EQ(g.shuffleLabel->text, "1");
}

TEST(Shuffle, WithNoneLeftOpensTheShufflePanelAndChangesNoFace) {
  PlayGame g;
  SceneObject& outline = g.Panel("Outline");
  outline.SetActive(true);
  g.gc->shuffleHighlight = &outline;
  g.Lay(SpacedRow("ABAB"));
  const std::vector<ImageId> before = Faces(g);
  g.gc->ShuffleAction();
  EXPECT_TRUE(g.shufflePanel->ActiveSelf());
  EXPECT_EQ(Faces(g), before);
  EXPECT_FALSE(outline.ActiveSelf()) << "the press takes the outline highlight off";
  EXPECT_EQ(g.events, (std::vector<std::string>{"shuffle"}));
}

TEST(Shuffle, DealsEveryTileANewFaceFromTheWindowAndKeepsTheBoardClearable) {
  PlayGame g;
  g.prefs->SetInt("Shuffle", 30);
  // A small pyramid: two rows of six on layer 0, a row of four on layer 1 over their middle.
  std::vector<Placed> tiles;
  const std::string row = "ABCDEF";
  for (int c = 0; c < 6; ++c) {
    tiles.push_back({{0, 1, 0, c}, row[c]});
    tiles.push_back({{0, 1, 1, c}, row[5 - c]});
  }
  for (int c = 1; c < 5; ++c) tiles.push_back({{1, 1, 0, c}, c % 2 ? 'G' : 'H'});
  g.Lay(tiles);
  g.gc->minSpriteTypeLocal = 3;
  g.gc->maxSpriteTypeLocal = 9;
  for (int i = 0; i < 30; ++i) {
    g.gc->ShuffleAction();
    ASSERT_TRUE(Clearable(g)) << "shuffle " << i;
    for (ImageId f : Faces(g)) {
      EXPECT_GE(f, Face('A') + 3);
      EXPECT_LT(f, Face('A') + 9);
    }
  }
  EXPECT_EQ(g.Pref("Shuffle"), 0);
}

TEST(Shuffle, NeverRestartsTheLevel) {
  PlayGame g;
  g.prefs->SetInt("Shuffle", 3);
  // After the first pair, two tiles are left on one cell, one over the other: no deal clears them, and
  // a rule-bound random pairing could never place them.
  g.Lay({{{0, 1, 0, 0}, 'A'}, {{0, 1, 0, 6}, 'A'}, {{0, 1, 4, 4}, 'B'}, {{1, 1, 4, 4}, 'B'}});
  g.Tap({0, 1, 0, 0});
  g.Tap({0, 1, 0, 6});
  g.Seconds(1);
  g.gc->ShuffleAction();
  g.Frames(5);
  EXPECT_EQ(g.gc->allselectedTiles.size(), 2u) << "the removed pair is still removed";
  EXPECT_TRUE(g.On({0, 1, 4, 4}));
  EXPECT_TRUE(g.On({1, 1, 4, 4}));
  EXPECT_FALSE(g.On({0, 1, 0, 0}));
  EXPECT_EQ(g.Pref("Shuffle"), 2);
}

TEST(Undo, PutsPairsBackOneByOneAndTheFirstHidesTheRemovedPair) {
  PlayGame g;
  g.Lay(SpacedRow("ABAB"));
  g.Tap({0, 1, 0, 0});
  g.Tap({0, 1, 0, 4});
  g.Seconds(1);
  g.Tap({0, 1, 0, 2});
  g.Tap({0, 1, 0, 6});
  g.Seconds(1);
  EXPECT_EQ(CardAnimator::FaceOf(g.removed1)->image, Face('B'));
  g.gc->UndoAction();
  EXPECT_TRUE(g.On({0, 1, 0, 2}));
  EXPECT_TRUE(g.On({0, 1, 0, 6}));
  EXPECT_TRUE(g.removed1->ActiveSelf());
  EXPECT_EQ(CardAnimator::FaceOf(g.removed1)->image, Face('A')) << "the pair removed before shows again";
  g.gc->UndoAction();
  EXPECT_EQ(g.gc->GetAllEnabledTiles().size(), 4u);
  EXPECT_FALSE(g.removed1->ActiveSelf());
  EXPECT_FALSE(g.removed2->ActiveSelf());
  g.sounds.clear();
  g.events.clear();
  g.gc->UndoAction();
  EXPECT_EQ(g.sounds, (std::vector<std::string>{"button"}));
  EXPECT_EQ(g.events, (std::vector<std::string>{"undo"}));
  EXPECT_EQ(g.gc->GetAllEnabledTiles().size(), 4u);
}

// Cards still flying when the pair comes back must not land in the removed-pair display afterwards.
TEST(Undo, DuringTheMatchFlightLeavesNoRemovedPairShowing) {
  PlayGame g;
  g.Lay(SpacedRow("ABAB"));
  g.Tap({0, 1, 0, 0});
  g.Tap({0, 1, 0, 4});
  g.Frames(3);
  g.gc->UndoAction();
  g.Seconds(1);
  EXPECT_FALSE(g.removed1->ActiveSelf());
  EXPECT_FALSE(g.removed2->ActiveSelf());
  EXPECT_FALSE(g.animator->card1->ActiveSelf());
  EXPECT_TRUE(g.animator->isFinishedAnimation);
}

TEST(Undo, KeepsTheWaitingTileAndTheTimer) {
  PlayGame g;
  g.Lay(SpacedRow("ABABC"));
  g.Tap({0, 1, 0, 0});
  g.Tap({0, 1, 0, 4});
  g.Seconds(1);
  g.Tap({0, 1, 0, 8});
  g.gc->UndoAction();
  EXPECT_EQ(g.gc->tempselectedtile, &g.At({0, 1, 0, 8}));
  EXPECT_FALSE(g.timer->isPause);
}

TEST(DeadEnd, TwoDeadEndsInOneVisitOpenTheFirstPanelThenTheSecond) {
  PlayGame g;
  g.prefs->SetInt("Shuffle", 5);
  // After A-A only the tops of two stacks are free, B and C: a dead end.
  g.Lay({{{0, 1, 0, 0}, 'A'}, {{0, 1, 0, 2}, 'A'}, {{0, 1, 3, 0}, 'B'}, {{1, 1, 3, 0}, 'B'},
         {{0, 1, 3, 4}, 'C'}, {{1, 1, 3, 4}, 'C'}});
  g.Tap({0, 1, 0, 0});
  g.Tap({0, 1, 0, 2});
  EXPECT_TRUE(g.outOfMoves->ActiveSelf());
  EXPECT_FALSE(g.stillOut->ActiveSelf());
  EXPECT_EQ(g.gc->noofTimesCheckerCalled, 1);
  g.gc->OutOfMovementPanelEnable();
  EXPECT_TRUE(g.timer->isPause);
  g.gc->ShuffleActionOutOfMovements();
  g.outOfMoves->SetActive(false);
  g.gc->OutOfMovementPanelDisable();
  EXPECT_FALSE(g.timer->isPause);
  EXPECT_FALSE(g.stillOut->ActiveSelf()) << "the shuffle dealt a free pair";
  // Make the next dead end by hand: every free tile a different face.
  int f = 0;
  for (Tile* t : g.gc->GetAllEnabledTiles()) t->SetFace(Face('K') + f++);
  g.gc->CheckOutMovementsState();
  EXPECT_TRUE(g.stillOut->ActiveSelf());
  EXPECT_EQ(g.gc->noofTimesCheckerCalled, 0);
}

TEST(DeadEnd, BoughtShuffleHidesTheDeadEndPanelsAndHighlightsTheButton) {
  PlayGame g;
  SceneObject& outline = g.Panel("Outline");
  g.gc->shuffleHighlight = &outline;
  g.outOfMoves->SetActive(true);
  g.stillOut->SetActive(true);
  int from = 0, to = 0;
  g.gc->playHooks.animateCoins = [&](int a, int b) { from = a, to = b; };
  g.gc->OnShufflePanelDisable(40, 10);
  EXPECT_FALSE(g.outOfMoves->ActiveSelf());
  EXPECT_FALSE(g.stillOut->ActiveSelf());
  EXPECT_EQ(from, 40);
  EXPECT_EQ(to, 10);
  g.Seconds(1.6f);
  EXPECT_TRUE(outline.ActiveSelf());
}

}  // namespace
}  // namespace tw::test
