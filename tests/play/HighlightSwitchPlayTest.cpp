// The free-tile highlighting is a display choice only: a player who taps every pair of equal faces, blocked
// ones too, removes the same pairs on the same board whether the switch is on or off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/FlowWorld.h"
#include "shell/SettingsController.h"

namespace tw::test {
namespace {

struct Played {
  std::vector<std::string> board;    // as dealt
  std::vector<std::string> history;  // the pairs removed, in order
  int blockedTaps = 0;               // taps on a tile that was blocked at the time
};

// Taps every pair of equal faces in board order (each tile where it shows), starting over after each match,
// until a round removes nothing or `matches` pairs are gone. A tile left selected by a refused partner is
// tapped again to let it go.
Played TapEveryEqualPair(bool highlight, int matches) {
  FlowGame g;
  // One click of the real switch either way, so both runs draw the same random numbers.
  g.prefs->SetInt("freeTiles", highlight ? 0 : 1);
  SettingsController::Instance()->OnClickAction(true, "FreeTiles");
  EXPECT_EQ(SettingsController::Instance()->lethighLightFreeTiles, highlight);
  g.PlayLevel("Welcome", 3);
  Played out;
  out.board = g.Board();
  for (int removed = 0; removed < matches;) {
    bool matched = false;
    const std::vector<Tile*> tiles = g.gc().GetAllEnabledTiles();
    for (size_t i = 0; i < tiles.size() && !matched; ++i)
      for (size_t j = i + 1; j < tiles.size() && !matched; ++j) {
        Tile* a = tiles[i];
        Tile* b = tiles[j];
        Vec2 p;
        if (a->tileImage.sprite != b->tileImage.sprite || !TileTapPoint(g.gc(), *a, *g.camera, *g.canvas, p) ||
            !TileTapPoint(g.gc(), *b, *g.camera, *g.canvas, p))
          continue;
        out.blockedTaps += a->isTile + b->isTile;
        g.TapTile(*a);
        g.TapTile(*b);
        matched = !b->ActiveSelf();
        for (Tile* t : {a, b})
          if (t->ActiveSelf() && t->isSelected) g.TapTile(*t);
      }
    if (!matched) break;
    ++removed;
    g.Frames(49);  // the match animation refuses the next pair for 0.8 s
  }
  out.history = g.History();
  return out;
}

TEST(HighlightSwitchPlay, BlockedTilesAreRefusedWithTheSwitchOffAsWithItOn) {
  const Played on = TapEveryEqualPair(true, 6);
  const Played off = TapEveryEqualPair(false, 6);
  ASSERT_EQ(on.board, off.board) << "both runs play the same deal";
  EXPECT_GT(off.blockedTaps, 0) << "the player tried blocked tiles";
  EXPECT_EQ(off.blockedTaps, on.blockedTaps);
  EXPECT_EQ(off.history, on.history);
  EXPECT_EQ(on.history.size(), 12u);
}

}  // namespace
}  // namespace tw::test
