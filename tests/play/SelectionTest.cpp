// Tapping tiles: the first tap selects, a matching second tap removes the pair, anything else deselects.
#include "PlayHarness.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "progress/GameComletedPanelController.h"

namespace tw::test {
namespace {

// Coordinates read layer, grid, row, column. SpacedRow puts letter i in column 2 * i, so these
// names fit a board laid as "ABAB": A in columns 0 and 4, B in 2 and 6. Another string moves the
// faces, and the names no longer match.
const TileCoord kA1{0, 1, 0, 0}, kB1{0, 1, 0, 2}, kA2{0, 1, 0, 4}, kB2{0, 1, 0, 6};
using Names = std::vector<std::string>;

// Sounds keeps collecting until ClearSounds, so the second check lists both taps and not just the
// latest one.
TEST(Selection, TappingOneTileTwiceSelectsThenFailsAndLeavesNothingSelected) {
  PlayGame g;
  g.Lay(SpacedRow("ABAB"));
  g.Tap(kA1);
  EXPECT_EQ(g.Sounds(), Names{"select"});
  EXPECT_TRUE(g.At(kA1).isSelected);
  EXPECT_EQ(g.At(kA1).mat.color, Color::Green());
  g.Tap(kA1);
  EXPECT_EQ(g.Sounds(), (Names{"select", "fail"}));
  EXPECT_FALSE(g.At(kA1).isSelected);
  EXPECT_EQ(g.gc->tempselectedtile, nullptr);
  EXPECT_TRUE(g.On(kA1));
}

TEST(Selection, DifferentFacesFailAndRemoveNothing) {
  PlayGame g;
  g.Lay(SpacedRow("ABAB"));
  g.Tap(kA1);
  g.Tap(kB1);
  EXPECT_EQ(g.LastSound(), "fail");
  EXPECT_FALSE(g.At(kA1).isSelected);
  EXPECT_FALSE(g.At(kB1).isSelected);
  // A failed match must leave the board and the history as they were: four tiles still on, and no
  // half pair stored.
  EXPECT_EQ(g.gc->GetAllEnabledTiles().size(), 4u);
  EXPECT_TRUE(g.gc->allselectedTiles.empty());
}

TEST(Selection, MatchRemovesThePairIntoTheHistoryAndPlaysTheAnimation) {
  PlayGame g;
  g.Lay(SpacedRow("ABAB"));
  g.Tap(kA1);
  g.Tap(kA2);
  EXPECT_EQ(g.Sounds(), (Names{"select", "matched"}));
  EXPECT_FALSE(g.On(kA1));
  EXPECT_FALSE(g.On(kA2));
  EXPECT_EQ(g.At(kA1).mat.color, g.At(kA1).color) << "the first tile's green tint is taken back";
  ASSERT_EQ(g.gc->allselectedTiles.size(), 2u);
  // The history holds pointers in tap order. A removed tile is switched off but stays in its grid,
  // which is why At still finds it here.
  EXPECT_EQ(g.gc->allselectedTiles[0], &g.At(kA1));
  EXPECT_EQ(g.gc->allselectedTiles[1], &g.At(kA2));
  CardAnimator& cards = *g.hud->cardAnimator;
  EXPECT_FALSE(cards.isFinishedAnimation);
  EXPECT_EQ(cards.selectedSpirte, g.Face('A'));
  EXPECT_FALSE(g.hud->removedCardImage1->ActiveSelf());
  g.Seconds(CardAnimator::kTotal);
  EXPECT_TRUE(cards.isFinishedAnimation);
  EXPECT_TRUE(g.hud->removedCardImage1->ActiveSelf());
  EXPECT_EQ(CardAnimator::FaceOf(g.hud->removedCardImage2)->image, g.Face('A'));
  EXPECT_FALSE(cards.card1->ActiveSelf());
}

// Every Tap steps a frame of its own, so the counts add up: 30 frames, two refused taps and 18
// more make 50 frames, about 0.83 s after the first match, before the pair is tried again.
TEST(Selection, AMatchWithinTheAnimationWindowIsRefused) {
  PlayGame g;
  g.Lay(SpacedRow("ABAB"));
  g.Tap(kA1);
  g.Tap(kA2);
  g.Seconds(0.5f);
  g.Tap(kB1);
  g.Tap(kB2);
  EXPECT_EQ(g.LastSound(), "fail");
  EXPECT_TRUE(g.On(kB1));
  EXPECT_TRUE(g.On(kB2));
  EXPECT_FALSE(g.At(kB1).isSelected);
  EXPECT_FALSE(g.At(kB2).isSelected);
  // Once the cards have landed the same pair goes.
  g.Seconds(0.3f);
  g.Tap(kB1);
  g.Tap(kB2);
  EXPECT_EQ(g.LastSound(), "matched");
  EXPECT_FALSE(g.On(kB2));
}

// Lay allows four seconds a tile, so this board has 8 s and loses its first star after 8 / 3 =
// 2.67 s. Two seconds of play therefore still score three.
TEST(Selection, TheLastPairOpensTheCompletionPanelPausesTheTimerAndSkipsTheDeadEndCheck) {
  PlayGame g;
  g.Lay(SpacedRow("AA"));
  g.Seconds(2);
  g.Tap(kA1);
  g.Tap({0, 1, 0, 2});
  EXPECT_TRUE(g.gc->GetAllEnabledTiles().empty());
  EXPECT_TRUE(g.Shows(g.hud->gameComletedPanel));
  EXPECT_TRUE(g.timer->isPause);
  EXPECT_EQ(g.timer->timerStar, 3);
  EXPECT_FALSE(g.Shows(g.hud->OutOfMovementsPanel));
  EXPECT_FALSE(g.Shows(g.hud->stillOutOfMovementsPanel));
  EXPECT_EQ(g.gc->noofTimesCheckerCalled, 0);
  const std::string clock = g.timer->timerText->text;
  g.Seconds(3);
  // Three seconds is well over the clock's one-second step, so a timer still running would show
  // another text.
  EXPECT_EQ(g.timer->timerText->text, clock);
}

TEST(Selection, BlockedTileIgnoresTapsWithHighlightingOnAndOff) {
  for (const bool highlight : {true, false}) {
    PlayGame g;
    g.settings.lethighLightFreeTiles = highlight;
    // The middle of three side by side is blocked.
    g.Lay({{{0, 1, 3, 3}, 'A'}, {{0, 1, 3, 4}, 'B'}, {{0, 1, 3, 5}, 'A'}, {{0, 1, 6, 0}, 'B'}});
    Tile& middle = g.At({0, 1, 3, 4});
    // Makes sure the cell really holds a tile; a tap on an empty cell would pass the next checks
    // for the wrong reason.
    ASSERT_TRUE(middle.isTile);
    g.Tap({0, 1, 3, 4});
    EXPECT_FALSE(middle.isSelected) << "highlight " << highlight;
    EXPECT_TRUE(g.Sounds().empty());
    // The display option never switches the rule off: the blocked tile does not match.
    g.Tap({0, 1, 6, 0});
    // Had the blocked B been taken as a first choice, this second B would match it and both would
    // be gone.
    EXPECT_TRUE(g.On({0, 1, 6, 0}));
    EXPECT_TRUE(g.On({0, 1, 3, 4}));
  }
}

TEST(Selection, TapsOverAWidgetNeverReachTheTileBelow) {
  PlayGame g;
  g.Lay(SpacedRow("ABAB"));
  // Button places are given in canvas units, so the tile's world position goes to the screen and
  // from there to the canvas.
  const Vec2 at = g.canvas->Space().ToCanvas(g.camera->WorldToScreen(g.At(kA1).WorldPosition()));
  Button& button = g.canvas->AddChild<Button>("Over");
  button.Place({0, 0}, {at.x - 50, at.y - 50}, {100, 100});
  int clicks = 0;
  button.onClick = [&] { ++clicks; };
  g.world->Step(PlayGame::kFrame, TapAt(*g.canvas, at));
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(g.At(kA1).isSelected);
  g.ClearSounds();
  button.SetActive(false);
  // The same point is pressed again with the button off. That it now selects the tile proves the
  // first press was stopped by the button and did not simply miss.
  g.world->Step(PlayGame::kFrame, TapAt(*g.canvas, at));
  EXPECT_TRUE(g.At(kA1).isSelected);
  EXPECT_EQ(g.Sounds(), Names{"select"});
}

TEST(Selection, NoSelectionWhileThePausePanelShows) {
  PlayGame g;
  g.Lay(SpacedRow("ABAB"));
  g.gc->PauseButtonAction();
  g.ClearSounds();  // the pause button's own click
  // The panel keeps the player's taps off the board...
  g.Tap(kA1);
  EXPECT_FALSE(g.At(kA1).isSelected);
  // ...and the controller refuses a tile that got through all the same.
  g.gc->SelectedTile(g.At(kA1));
  EXPECT_TRUE(g.Sounds().empty());
  EXPECT_EQ(g.gc->tempselectedtile, nullptr);
}

}  // namespace
}  // namespace tw::test
