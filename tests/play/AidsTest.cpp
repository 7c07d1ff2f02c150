// Hint, shuffle, undo and the dead-end check, with the wallet counts and the panels they open.
#include <map>

#include "PlayHarness.h"
#include "board/TileTravel.h"
#include "board/TileSpriteStore.h"
#include "board/rules/LevelSolver.h"
#include "progress/DeadEndPanels.h"
#include "look/PageTexts.h"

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
  g.Press(*g.hud->hintButton);
  EXPECT_EQ(g.Sounds(), (std::vector<std::string>{"button"}));
  EXPECT_EQ(g.events, (std::vector<std::string>{"hint"}));
  EXPECT_TRUE(g.gc->isHint);
  EXPECT_EQ(Hinted(g), (std::vector<TileCoord>{{0, 1, 0, 0}, {0, 1, 0, 8}}));
  EXPECT_EQ(g.hud->hintSystem_1->Parent(), &g.At({0, 1, 0, 0}));
  EXPECT_EQ(g.hud->hintSystem_2->Parent(), &g.At({0, 1, 0, 8}));
  EXPECT_TRUE(g.hud->hintSystem_2->ActiveSelf());
  EXPECT_EQ(g.Pref("Hint"), 2);
  EXPECT_EQ(g.hud->hintCountText->text, "2");
  // Pressing again while the hint shows spends nothing more.
  g.Press(*g.hud->hintButton);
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
  g.Press(*g.hud->hintButton);
  EXPECT_TRUE(g.Shows(g.hud->hintPanel));
  EXPECT_FALSE(g.gc->isHint);
  EXPECT_TRUE(g.timer->isPause);
  g.Press(*g.hud->hintPanel->closeButton);
  EXPECT_FALSE(g.Shows(g.hud->hintPanel));
  EXPECT_FALSE(g.timer->isPause);
}

// The flag means what it says: whenever the markers go, the hint is over, and the aids work again.
TEST(Hint, FlagClearsWheneverTheMarkersGo) {
  struct Case {
    const char* name;
    void (*act)(PlayGame&);
  };
  const Case cases[] = {
      {"undo", [](PlayGame& g) { g.Press(*g.hud->undoButton); }},
      {"tap on a hinted tile", [](PlayGame& g) { g.Tap({0, 1, 0, 6}); }},
      {"refresh", [](PlayGame& g) { g.gc->RefreshGameLevel(true); }},
      {"level start", [](PlayGame& g) { g.gc->ClearAll(); }},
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
    g.Press(*g.hud->hintButton);
    ASSERT_TRUE(g.gc->isHint) << c.name;
    c.act(g);
    EXPECT_FALSE(g.gc->isHint) << c.name;
    EXPECT_TRUE(Hinted(g).empty()) << c.name;
    EXPECT_FALSE(g.hud->hintSystem_1->ActiveSelf()) << c.name;
    EXPECT_FALSE(g.hud->hintSystem_2->ActiveSelf()) << c.name;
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
  g.Press(*g.hud->hintButton);
  g.Press(*g.hud->undoButton);
  g.ClearSounds();
  g.Press(*g.hud->shuffleButton);
  EXPECT_EQ(g.Sounds(), (std::vector<std::string>{"button"}));
  EXPECT_EQ(g.Pref("Shuffle"), 1);
  EXPECT_EQ(g.hud->shuffleCountText->text, "1");
}

TEST(Shuffle, WithNoneLeftOpensTheShufflePanelAndChangesNoFace) {
  PlayGame g;
  g.hud->shuffleHighlight->SetActive(true);
  g.Lay(SpacedRow("ABAB"));
  const std::vector<ImageId> before = Faces(g);
  g.Press(*g.hud->shuffleButton);
  EXPECT_TRUE(g.Shows(g.hud->shufflePanel));
  EXPECT_EQ(Faces(g), before);
  EXPECT_FALSE(g.hud->shuffleHighlight->ActiveSelf()) << "the press takes the outline highlight off";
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
      const std::string name = g.images.Name(f);
      const int index = TileSpriteStore::FaceIndexOfName(name);
      EXPECT_TRUE(name.rfind("mahjong_", 0) == 0) << name;
      EXPECT_GE(index, 3);
      EXPECT_LT(index, 9);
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
  EXPECT_EQ(g.Pref("Shuffle"), 3) << "a shuffle that cannot help is not spent";
}

// Shuffled tiles glide from where their new faces lay, within 0.4 s, and a tap meanwhile selects nothing.
TEST(Shuffle, TilesTravelToTheirSlotsAndRefuseTapsOnTheWay) {
  PlayGame g;
  g.prefs->SetInt("Shuffle", 3);
  g.Lay(SpacedRow("ABCABC"));
  for (Tile* t : g.gc->GetAllEnabledTiles()) t->SetBody(g.gc->CurrentBodySprite());
  std::map<const Tile*, Vec3> slots;
  for (const Tile* t : g.gc->GetAllEnabledTiles()) slots[t] = t->WorldPosition();
  g.Press(*g.hud->shuffleButton);
  ASSERT_EQ(g.Pref("Shuffle"), 2);
  ASSERT_TRUE(g.gc->TilesTravelling());
  for (const Tile* t : g.gc->GetAllEnabledTiles()) EXPECT_EQ(t->WorldPosition(), slots[t]) << "slots never move";
  g.Tap({0, 1, 0, 0});
  EXPECT_TRUE(g.gc->SelectedTiles().empty()) << "a tile on its way takes no tap";
  EXPECT_EQ(g.gc->tempselectedtile, nullptr);
  g.Seconds(0.4f);
  EXPECT_FALSE(g.gc->TilesTravelling());
  for (const Tile* t : g.gc->GetAllEnabledTiles()) EXPECT_EQ(t->travelOffset, Vec3{});
  g.Tap({0, 1, 0, 0});
  EXPECT_EQ(g.gc->tempselectedtile, &g.At({0, 1, 0, 0}));
}

TEST(Undo, TheUndonePairFliesBackFromTheRemovedPair) {
  PlayGame g;
  g.Lay(SpacedRow("ABAB"));
  g.Tap({0, 1, 0, 0});
  g.Tap({0, 1, 0, 4});
  g.Seconds(1);
  g.Press(*g.hud->undoButton);
  ASSERT_TRUE(g.gc->TilesTravelling());
  const Tile& back = g.At({0, 1, 0, 0});
  EXPECT_NE(back.travelOffset, Vec3{}) << "drawn away from its slot as it starts";
  g.Seconds(0.4f);
  EXPECT_FALSE(g.gc->TilesTravelling());
  EXPECT_EQ(back.travelOffset, Vec3{});
}

TEST(Undo, PutsPairsBackOneByOneAndTheFirstHidesTheRemovedPair) {
  PlayGame g;
  g.Lay(SpacedRow("ABABCC"));
  g.Tap({0, 1, 0, 0});
  g.Tap({0, 1, 0, 4});
  g.Seconds(1);
  g.Tap({0, 1, 0, 2});
  g.Tap({0, 1, 0, 6});
  g.Seconds(1);
  Image* removed1 = g.hud->removedCardImage1;
  EXPECT_EQ(CardAnimator::FaceOf(removed1)->image, g.Face('B'));
  g.Press(*g.hud->undoButton);
  EXPECT_TRUE(g.On({0, 1, 0, 2}));
  EXPECT_TRUE(g.On({0, 1, 0, 6}));
  EXPECT_TRUE(removed1->ActiveSelf());
  EXPECT_EQ(CardAnimator::FaceOf(removed1)->image, g.Face('A')) << "the pair removed before shows again";
  g.Press(*g.hud->undoButton);
  EXPECT_EQ(g.gc->GetAllEnabledTiles().size(), 6u);
  EXPECT_FALSE(removed1->ActiveSelf());
  EXPECT_FALSE(g.hud->removedCardImage2->ActiveSelf());
  g.ClearSounds();
  g.events.clear();
  g.Press(*g.hud->undoButton);
  EXPECT_EQ(g.Sounds(), (std::vector<std::string>{"button"}));
  EXPECT_EQ(g.events, (std::vector<std::string>{"undo"}));
  EXPECT_EQ(g.gc->GetAllEnabledTiles().size(), 6u);
}

// Cards still flying when the pair comes back must not land in the removed-pair display afterwards.
TEST(Undo, DuringTheMatchFlightLeavesNoRemovedPairShowing) {
  PlayGame g;
  g.Lay(SpacedRow("ABAB"));
  g.Tap({0, 1, 0, 0});
  g.Tap({0, 1, 0, 4});
  g.Frames(3);
  g.Press(*g.hud->undoButton);
  g.Seconds(1);
  EXPECT_FALSE(g.hud->removedCardImage1->ActiveSelf());
  EXPECT_FALSE(g.hud->removedCardImage2->ActiveSelf());
  EXPECT_FALSE(g.hud->cardAnimator->card1->ActiveSelf());
  EXPECT_TRUE(g.hud->cardAnimator->isFinishedAnimation);
}

TEST(Undo, KeepsTheWaitingTileAndTheTimer) {
  PlayGame g;
  g.Lay(SpacedRow("ABABC"));
  g.Tap({0, 1, 0, 0});
  g.Tap({0, 1, 0, 4});
  g.Seconds(1);
  g.Tap({0, 1, 0, 8});
  g.Press(*g.hud->undoButton);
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
  Panel& first = *g.hud->OutOfMovementsPanel;
  EXPECT_TRUE(g.Shows(&first));
  EXPECT_FALSE(g.Shows(g.hud->stillOutOfMovementsPanel));
  EXPECT_EQ(g.gc->noofTimesCheckerCalled, 1);
  EXPECT_TRUE(g.timer->isPause);
  g.Seconds(1);  // the panel grows in
  g.Press(*first.panelObject->FindAs<Widget>("Shuffle"));
  EXPECT_FALSE(g.Shows(&first));
  EXPECT_FALSE(g.timer->isPause);
  EXPECT_EQ(g.Pref("Shuffle"), 4);
  EXPECT_FALSE(g.Shows(g.hud->stillOutOfMovementsPanel)) << "the shuffle dealt a free pair";
  // Make the next dead end by hand: every free tile a different face.
  char f = 'K';
  for (Tile* t : g.gc->GetAllEnabledTiles()) t->SetFace(g.Face(f++));
  g.gc->CheckOutMovementsState();
  EXPECT_TRUE(g.Shows(g.hud->stillOutOfMovementsPanel));
  EXPECT_FALSE(g.timer->isPause) << "the second dead-end panel leaves the timer running";
  EXPECT_EQ(g.gc->noofTimesCheckerCalled, 0);
}

// After A-A only two tiles stacked on one another are left: no deal of faces can clear them.
void LayTwoStackedAfterAPair(PlayGame& g) {
  g.Lay({{{0, 1, 0, 0}, 'A'}, {{0, 1, 0, 2}, 'A'}, {{0, 1, 3, 0}, 'B'}, {{1, 1, 3, 0}, 'C'}});
}

TEST(DeadEnd, TwoStackedTilesOfferUndoAndRestartAndSpendNoShuffle) {
  PlayGame g;
  g.prefs->SetInt("Shuffle", 5);
  LayTwoStackedAfterAPair(g);
  g.Tap({0, 1, 0, 0});
  g.Tap({0, 1, 0, 2});
  Panel& panel = *g.hud->noClearableDealPanel;
  ASSERT_TRUE(g.Shows(&panel));
  EXPECT_FALSE(g.Shows(g.hud->OutOfMovementsPanel));
  EXPECT_FALSE(g.Shows(g.hud->stillOutOfMovementsPanel));
  EXPECT_EQ(g.gc->noofTimesCheckerCalled, 0) << "the shuffle panels' turn is left where it was";
  EXPECT_FALSE(g.timer->isPause);
  EXPECT_EQ(panel.panelObject->FindAs<Widget>("Shuffle"), nullptr);
  EXPECT_EQ(g.hud->noClearableDealPanel->message->text, PageTexts{}.noClearableDealText);

  // The shuffle key spends nothing and changes no face, however often it is pressed.
  const ImageId top = g.At({1, 1, 3, 0}).tileImage.sprite;
  for (int i = 0; i < 3; ++i) g.gc->ShuffleAction();
  EXPECT_EQ(g.Pref("Shuffle"), 5);
  EXPECT_EQ(g.At({1, 1, 3, 0}).tileImage.sprite, top);
  EXPECT_FALSE(g.Shows(g.hud->OutOfMovementsPanel));
  EXPECT_FALSE(g.Shows(g.hud->stillOutOfMovementsPanel));
  EXPECT_FALSE(g.Shows(g.hud->shufflePanel));
  // Nor with none left: there is nothing worth buying.
  g.prefs->SetInt("Shuffle", 0);
  g.gc->ShuffleAction();
  EXPECT_FALSE(g.Shows(g.hud->shufflePanel));

  // Undo puts the pair back and closes the panel.
  g.Seconds(1);
  g.Press(*g.hud->noClearableDealPanel->undoButton);
  EXPECT_FALSE(g.Shows(&panel));
  EXPECT_TRUE(g.On({0, 1, 0, 0}));
  EXPECT_TRUE(g.On({0, 1, 0, 2}));
}

TEST(DeadEnd, RestartFromTheNoClearableDealPanelLoadsTheLevelAgain) {
  PlayGame g;
  LayTwoStackedAfterAPair(g);
  g.Tap({0, 1, 0, 0});
  g.Tap({0, 1, 0, 2});
  ASSERT_TRUE(g.Shows(g.hud->noClearableDealPanel));
  g.Seconds(1);
  g.Press(*g.hud->noClearableDealPanel->restartButton);
  EXPECT_FALSE(g.Shows(g.hud->noClearableDealPanel));
  EXPECT_TRUE(g.gc->IsLoading());
}

// A pair that can still be taken leaves nothing to be said at the tap, but a shuffle press on that board
// says it at once, and spends nothing.
TEST(DeadEnd, ShuffleOnAHopelessBoardWithAFreePairSaysWhyAtOnce) {
  PlayGame g;
  g.prefs->SetInt("Shuffle", 5);
  // Three stacked and one apart: the top and the lone tile pair, and the two below them stay stacked.
  g.Lay({{{0, 1, 3, 0}, 'A'}, {{1, 1, 3, 0}, 'B'}, {{2, 1, 3, 0}, 'A'}, {{0, 1, 8, 8}, 'B'}});
  EXPECT_TRUE(g.gc->NoDealClears());
  g.gc->ShuffleAction();
  EXPECT_TRUE(g.Shows(g.hud->noClearableDealPanel));
  EXPECT_EQ(g.Pref("Shuffle"), 5);
}

TEST(DeadEnd, BoughtShuffleHidesTheDeadEndPanelsAndHighlightsTheButton) {
  PlayGame g;
  g.hud->OutOfMovementsPanel->Show();
  g.hud->stillOutOfMovementsPanel->Show();
  g.gc->OnShufflePanelDisable(40, 10);
  EXPECT_FALSE(g.Shows(g.hud->OutOfMovementsPanel));
  EXPECT_FALSE(g.Shows(g.hud->stillOutOfMovementsPanel));
  EXPECT_TRUE(g.hud->shuffleImage->ActiveSelf());
  g.Seconds(1.6f);
  EXPECT_TRUE(g.hud->shuffleHighlight->ActiveSelf());
  EXPECT_FALSE(g.hud->shuffleImage->ActiveSelf());
}

}  // namespace
}  // namespace tw::test
