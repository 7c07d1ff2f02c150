// The keyboard cursor over the board: where the arrow keys take it on small boards, Enter and Space as taps
// on its tile, and how it shares the keys with the focus ring over the page's buttons.
#include <optional>

#include "PlayHarness.h"
#include "board/BoardCursor.h"
#include <nlohmann/json.hpp>

#include "platform/ui/Canvas.h"
#include "shell/PauseController.h"

namespace tw::test {
namespace {

// Grid 1 of layer 0 unless a layer is given: a column step is one tile width, a row step 1.4 widths.
constexpr TileCoord At0(int row, int column) { return {0, 1, row, column}; }

struct CursorCase {
  const char* what;
  std::vector<TileCoord> tiles;
  TileCoord from;
  Vec2 direction;
  std::optional<TileCoord> to;  // nullopt: the cursor stays
};

const Vec2 kLeft{-1, 0}, kRight{1, 0}, kUp{0, -1}, kDown{0, 1};

TEST(BoardCursor, ArrowsGoToTheNearestFreeTileInTheirQuarterTurnCone) {
  const std::vector<CursorCase> cases = {
      {"along a row", {At0(0, 0), At0(0, 2), At0(0, 4)}, At0(0, 2), kRight, At0(0, 4)},
      {"back along it", {At0(0, 0), At0(0, 2), At0(0, 4)}, At0(0, 2), kLeft, At0(0, 0)},
      {"nothing that way", {At0(0, 0), At0(0, 2), At0(0, 4)}, At0(0, 2), kUp, std::nullopt},
      {"nothing beyond the end", {At0(0, 0), At0(0, 2)}, At0(0, 2), kRight, std::nullopt},
      {"a steeper diagonal is not to the right", {At0(0, 0), At0(2, 2), At0(0, 6)}, At0(0, 0), kRight, At0(0, 6)},
      {"but it is below", {At0(0, 0), At0(2, 2), At0(0, 6)}, At0(0, 0), kDown, At0(2, 2)},
      {"a near tile off the row beats a far one on it", {At0(0, 0), At0(1, 2), At0(0, 4)}, At0(0, 0), kRight,
       At0(1, 2)},
      {"equally near: the first in board order", {At0(0, 0), At0(0, 4), At0(2, 2)}, At0(2, 2), kUp, At0(0, 0)},
      {"equally near across the row", {At0(0, 3), At0(1, 0), At0(2, 3)}, At0(1, 0), kRight, At0(0, 3)},
      {"over a blocked tile", {At0(0, 0), At0(0, 1), At0(0, 2)}, At0(0, 0), kRight, At0(0, 2)},
      {"to the tile on top, not the one it covers", {At0(0, 0), At0(0, 3), {1, 1, 0, 3}}, At0(0, 0), kRight,
       TileCoord{1, 1, 0, 3}},
  };
  for (const CursorCase& c : cases) {
    SCOPED_TRACE(c.what);
    PlayGame g;
    std::vector<Placed> laid;
    for (const TileCoord& t : c.tiles) laid.push_back({t, static_cast<char>('A' + laid.size())});
    g.Lay(laid);
    BoardCursor& cursor = *g.hud->boardCursor;
    ASSERT_TRUE(cursor.ShowOn(g.At(c.from)));
    EXPECT_TRUE(cursor.Move(c.direction));
    ASSERT_NE(cursor.Current(), nullptr);
    EXPECT_EQ(cursor.Current()->Coord(), c.to.value_or(c.from));
  }
}

TEST(BoardCursor, HiddenUntilTheFirstArrowWhichShowsItWhereThePlayerIsThenDrawnOnItsTile) {
  PlayGame g;
  g.Lay(SpacedRow("ABAB"));
  BoardCursor& cursor = *g.hud->boardCursor;
  EXPECT_FALSE(cursor.Shown());
  DrawList none;
  cursor.Draw(none);
  EXPECT_TRUE(none.world.empty());
  // A waiting tile is where the player is: the first arrow shows the cursor there and does not move it.
  g.Tap({0, 1, 0, 4});
  g.PressKey(Key::Right);
  ASSERT_TRUE(cursor.Shown());
  EXPECT_EQ(cursor.Current()->Coord(), (TileCoord{0, 1, 0, 4}));
  EXPECT_EQ(PlaySection(*g.gc, *g.hud, *g.camera)["cursor"]["yPos"], 4);
  g.PressKey(Key::Right);
  EXPECT_EQ(cursor.Current()->Coord(), (TileCoord{0, 1, 0, 6}));
  // Green like a selected tile, over it where it is now: it goes with a sliding layer as with the camera.
  g.gc->gameLayers[0]->localPosition.x = 3;
  DrawList out;
  cursor.Draw(out);
  ASSERT_EQ(out.world.size(), 1u);
  EXPECT_EQ(out.world[0].tint, Color::Green());
  EXPECT_EQ(out.world[0].centre, g.At({0, 1, 0, 6}).WorldPosition());
  EXPECT_GT(out.world[0].order, g.At({0, 1, 0, 6}).tileImage.sortingOrder * 2 + 1);
  // A pointer press hides it (this one also ends the pair); the next arrow shows it again where it was.
  g.Tap({0, 1, 0, 2});
  EXPECT_FALSE(cursor.Shown());
  EXPECT_TRUE(PlaySection(*g.gc, *g.hud, *g.camera)["cursor"].is_null());
  g.PressKey(Key::Left);
  EXPECT_EQ(cursor.Current()->Coord(), (TileCoord{0, 1, 0, 6}));
}

TEST(BoardCursor, EnterAndSpaceTapItsTileWithEveryRuleOfATap) {
  PlayGame g;
  g.Lay(SpacedRow("ABAB"));
  BoardCursor& cursor = *g.hud->boardCursor;
  ASSERT_TRUE(cursor.ShowOn(g.At({0, 1, 0, 0})));
  g.PressKey(Key::Space);
  EXPECT_EQ(g.Sounds(), std::vector<std::string>{"select"});
  EXPECT_EQ(g.gc->tempselectedtile, &g.At({0, 1, 0, 0}));
  g.PressKey(Key::Right);
  g.PressKey(Key::Right);
  g.PressKey(Key::Enter);
  EXPECT_EQ(g.LastSound(), "matched");
  EXPECT_FALSE(g.On({0, 1, 0, 0}));
  EXPECT_FALSE(g.On({0, 1, 0, 4}));
  // Its tile gone, it moves on to the nearest free tile (equally near ones: the first in board order).
  g.Frames(1);
  ASSERT_TRUE(cursor.Shown());
  EXPECT_EQ(cursor.Current()->Coord(), (TileCoord{0, 1, 0, 2}));
  // The next pair within the match animation fails as a tap would.
  g.PressKey(Key::Enter);
  g.PressKey(Key::Right);
  g.PressKey(Key::Enter);
  EXPECT_EQ(g.LastSound(), "fail");
  EXPECT_TRUE(g.On({0, 1, 0, 2}));
  EXPECT_TRUE(g.On({0, 1, 0, 6}));
  // A blocked tile is never under the cursor, so the keys cannot select one.
  g.Lay({{{0, 1, 0, 0}, 'A'}, {{0, 1, 0, 1}, 'B'}, {{0, 1, 0, 2}, 'A'}});
  EXPECT_FALSE(cursor.ShowOn(g.At({0, 1, 0, 1})));
}

TEST(BoardCursor, TabTakesTheArrowsToTheButtonsUntilEscapeBringsThemBack) {
  PlayGame g;
  g.Lay(SpacedRow("ABAB"));
  BoardCursor& cursor = *g.hud->boardCursor;
  ASSERT_TRUE(cursor.ShowOn(g.At({0, 1, 0, 2})));
  g.PressKey(Key::Tab);
  ASSERT_TRUE(g.canvas->FocusRingShown());
  EXPECT_FALSE(cursor.Shown()) << "one mark at a time, so Enter's target is plain";
  g.PressKey(Key::Right);
  g.PressKey(Key::Left);
  EXPECT_TRUE(g.canvas->FocusRingShown());
  g.PressKey(Key::Escape);
  EXPECT_FALSE(g.canvas->FocusRingShown());
  ASSERT_TRUE(cursor.Shown());
  EXPECT_EQ(cursor.Current()->Coord(), (TileCoord{0, 1, 0, 2})) << "the arrows moved the ring, not the cursor";
  g.PressKey(Key::Right);
  EXPECT_EQ(cursor.Current()->Coord(), (TileCoord{0, 1, 0, 4}));
  EXPECT_FALSE(g.canvas->FocusRingShown());
  // With a panel open the arrows are the panel's.
  g.Press(*g.hud->pauseButton);
  ASSERT_TRUE(g.hud->pauseController->ActiveSelf());
  g.PressKey(Key::Left);
  EXPECT_FALSE(cursor.Shown());
  EXPECT_TRUE(g.canvas->FocusRingShown());
}

TEST(BoardCursor, WithNoFreeTileAnArrowGoesToTheButtons) {
  PlayGame g;
  g.Lay({});
  g.PressKey(Key::Down);
  EXPECT_FALSE(g.hud->boardCursor->Shown());
  EXPECT_TRUE(g.canvas->FocusRingShown());
}

}  // namespace
}  // namespace tw::test
