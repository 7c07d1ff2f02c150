// The board refresh through the tiles: marks, tints, the highlight switch, the queries and their order.
#include <random>

#include "BoardHarness.h"
#include "board/BoardPicker.h"
#include "platform/Camera.h"

namespace tw::test {
namespace {

// A board switched on by hand (no level file): the layers listed on, the coordinates given on.
void SwitchOn(Game& g, const std::vector<TileCoord>& tiles, int layers = 10) {
  // The pool is built only once, so a second call in the same game reuses the same tiles;
  // DisableAllTiles below clears what the earlier call switched on. Marks and tints are not set
  // here: callers run RefreshGameLevel afterwards.
  g.gc->CreateLayers();
  for (int n = 0; n < 10; ++n) {
    g.gc->gameLayers[n]->SetActive(n < layers);
    // New layers are created at an x of about 16, away from their resting place. Setting 0 puts
    // column 2 of grid 1 at x = 2, which the extents and tap tests count on.
    g.gc->gameLayers[n]->localPosition.x = 0;
    g.gc->gameLayers[n]->DisableAllTiles();
  }
  // Grid types run from 1 to 4 while the vector starts at 0, hence the minus one.
  for (const TileCoord& c : tiles) g.gc->gameLayers[c.layer]->grids[c.grid - 1]->ImplementTiles(c.xPos, c.yPos, g.gc);
}

TEST(FreeTiles, RowOfThreeAndATileThreeLayersUp) {
  Game g;
  SwitchOn(g, {{0, 1, 2, 3}, {0, 1, 2, 4}, {0, 1, 2, 5}, {0, 1, 6, 6}, {3, 1, 6, 6}, {0, 1, 9, 0}});
  g.gc->RefreshGameLevel(false);
  // isTile is true for a blocked tile, not for a free one. Column 4 has a neighbour on both sides
  // and is blocked; columns 3 and 5 each have an open side.
  EXPECT_FALSE(g.At(0, 1, 2, 3).isTile);
  EXPECT_TRUE(g.At(0, 1, 2, 4).isTile);
  EXPECT_FALSE(g.At(0, 1, 2, 5).isTile);
  EXPECT_TRUE(g.At(0, 1, 6, 6).isTile) << "the upward probe reaches every layer";
  EXPECT_FALSE(g.At(3, 1, 6, 6).isTile);
  EXPECT_FALSE(g.At(0, 1, 9, 0).isTile) << "a single tile is free";
  EXPECT_EQ(g.At(0, 1, 2, 4).tileImage.color, Color::Grey());
  EXPECT_EQ(g.At(0, 1, 2, 4).mat.color, Color::Grey());
  // Free tiles in board order.
  std::vector<TileCoord> free;
  // Board order compares the layer first, so the tile on layer 3 comes last although SwitchOn was
  // given it before (0,1,9,0).
  for (Tile* t : g.gc->GetAllActiveTiles()) free.push_back(t->Coord());
  EXPECT_EQ(free, (std::vector<TileCoord>{{0, 1, 2, 3}, {0, 1, 2, 5}, {0, 1, 9, 0}, {3, 1, 6, 6}}));
}

TEST(FreeTiles, HighlightOffLeavesNoGreyButKeepsTheMark) {
  Game g;
  PlayerSettings& settings = g.settings;
  // The switch is set before the refresh because the refresh is what applies the tints.
  settings.lethighLightFreeTiles = false;
  SwitchOn(g, {{0, 1, 2, 3}, {0, 1, 2, 4}, {0, 1, 2, 5}});
  g.gc->RefreshGameLevel(false);
  Tile& middle = g.At(0, 1, 2, 4);
  EXPECT_TRUE(middle.isTile);
  // isTile carries the rule and isHit the look: with highlighting on, a blocked tile has both set,
  // while here only isTile stays.
  EXPECT_FALSE(middle.isHit);
  for (Tile* t : g.gc->GetAllEnabledTiles()) {
    EXPECT_EQ(t->mat.color, Color::White());
    EXPECT_EQ(t->tileImage.color, Color::White());
  }
  EXPECT_EQ(g.gc->GetAllActiveTiles().size(), 2u);
  // The look changes, the rule does not: a blocked tile still refuses the tap.
  middle.OnClick();
  EXPECT_FALSE(middle.isSelected);
  EXPECT_EQ(g.gc->tempselectedtile, nullptr);
}

TEST(FreeTiles, ClickRuleRespectsTheGates) {
  Game g;
  PlayerSettings& settings = g.settings;
  SwitchOn(g, {{0, 1, 2, 3}, {0, 1, 2, 4}, {0, 1, 2, 5}});
  g.gc->RefreshGameLevel(false);
  Tile& middle = g.At(0, 1, 2, 4);
  Tile& end = g.At(0, 1, 2, 3);
  middle.OnClick();
  EXPECT_FALSE(middle.isSelected) << "blocked with highlighting on";
  // Each gate is closed on its own, and on a tile that is free, so a refusal can only come from
  // that gate. The same tile is accepted once both are open again.
  settings.isSettings = true;
  end.OnClick();
  EXPECT_FALSE(end.isSelected) << "settings open";
  settings.isSettings = false;
  end.LetPlay = false;
  end.OnClick();
  EXPECT_FALSE(end.isSelected) << "play not let";
  end.LetPlay = true;
  end.OnClick();
  EXPECT_TRUE(end.isSelected);
  EXPECT_EQ(end.mat.color, Color::Green());
  EXPECT_EQ(g.gc->tempselectedtile, &end);
}

TEST(FreeTiles, RefreshMatchesTheReferenceOnRandomBoards) {
  Game g;
  std::mt19937 rng(42);
  for (int round = 0; round < 30; ++round) {
    std::vector<TileCoord> on;
    // About one slot in twenty is switched on, roughly 264 of 5290. The standard fixes the output
    // of mt19937 for a given seed, so a failing round comes back the same on every platform.
    for (int s = 0; s < kSlots; ++s)
      if (rng() % 20 == 0) on.push_back(CoordOfSlot(s));
    SwitchOn(g, on);
    g.gc->RefreshGameLevel(false);
    // The reference works from the coordinate list alone, so it can't share a mistake with the
    // volumes that the refresh relies on.
    for (const TileCoord& c : on) ASSERT_EQ(g.At(c.layer, c.grid, c.xPos, c.yPos).isTile, IsBlockedReference(c, on));
    // A count above the list's size would mean that volumes from an earlier round were still
    // registered.
    ASSERT_EQ(g.gc->Occupancy().Count(), static_cast<int>(on.size()));
  }
}

TEST(FreeTiles, ExtentsAndOverlap) {
  Game g;
  SwitchOn(g, {}, 2);
  Layer& empty = *g.gc->gameLayers[1];
  // An empty layer answers with starting values, not positions. Left and bottom start at 1000 and
  // top at -1000, so that real tiles replace them; right starts at 0, not -1000.
  EXPECT_EQ(empty.GetRightMostEnabledTileXPos(), 0);
  EXPECT_EQ(empty.GetLeftMostEnabledTileXPos(), 1000);
  EXPECT_EQ(empty.GetTopMostEnabledTileZPos(), -1000);
  EXPECT_EQ(empty.GetBottomMostEnabledTileZPos(), 1000);
  SwitchOn(g, {{0, 1, 0, 2}, {0, 2, 3, 7}, {1, 1, 1, 2}}, 2);
  Layer& ground = *g.gc->gameLayers[0];
  EXPECT_FLOAT_EQ(ground.GetLeftMostEnabledTileXPos(), 2);
  // Grid 2 is shifted by half a tile both ways: column 7 lies at x = 7.5, and row 3 at z = -0.7 -
  // 3 * 1.4 = -4.9. Rows run towards negative z, so row 0 is the top.
  EXPECT_FLOAT_EQ(ground.GetRightMostEnabledTileXPos(), 7.5f);
  EXPECT_FLOAT_EQ(ground.GetTopMostEnabledTileZPos(), 0);
  EXPECT_NEAR(ground.GetBottomMostEnabledTileZPos(), -0.7f - 3 * 1.4f, 1e-5);
  EXPECT_FALSE(g.gc->AnyOverlapingTile());
  // A tile of grid 3 half a tile beside a grid-1 tile overlaps it.
  SwitchOn(g, {{0, 1, 0, 2}, {0, 3, 0, 2}}, 1);
  EXPECT_TRUE(g.gc->AnyOverlapingTile());
}

TEST(FreeTiles, TapPicksTheTopMostTileUnderThePointer) {
  Game g;
  Camera camera;
  camera.SetViewport(540, 960);
  camera.localPosition = Vec3{5, 100, -6};
  camera.orthographicSize = 13;
  SwitchOn(g, {{0, 1, 3, 3}, {1, 1, 3, 3}, {0, 1, 3, 8}});
  g.gc->RefreshGameLevel(false);
  BoardPicker picker(*g.gc, camera);
  auto tapAt = [&](Vec3 boardPoint, Vec2 drag = {}) {
    const Vec2 px = camera.WorldToScreen(boardPoint);
    InputEvent down{};
    down.type = InputEvent::Type::PointerDown;
    down.screen = px;
    // The two coordinates differ on purpose: a picker that looked up the tile by position instead
    // of screen would land somewhere else.
    down.position = px * 2;
    InputEvent up = down;
    up.type = InputEvent::Type::PointerUp;
    up.screen = px + drag;
    up.position = (px + drag) * 2;
    picker.HandleInput(down);
    // The result of the press is ignored; the release decides whether it was a tap and whether a
    // tile took it.
    return picker.HandleInput(up);
  };
  Tile& top = g.At(1, 1, 3, 3);
  EXPECT_TRUE(tapAt(top.WorldPosition()));
  EXPECT_TRUE(top.isSelected);
  EXPECT_FALSE(g.At(0, 1, 3, 3).isSelected);
  // A drag is no tap; empty board space takes nothing.
  Tile& lone = g.At(0, 1, 3, 8);
  EXPECT_FALSE(tapAt(lone.WorldPosition(), {40, 0}));
  EXPECT_FALSE(lone.isSelected);
  // This point is left of column 0 and above row 0, so no tile lies under it.
  EXPECT_FALSE(tapAt(Vec3{-5, 0, 5}));
  // The footprint follows the layer where it is now (sliding in).
  g.gc->gameLayers[0]->localPosition.x = 2;
  // Column 8 normally rests at x = 8; with its layer moved by 2 the tile must be found at 10.
  EXPECT_EQ(picker.TileAtScreen(camera.WorldToScreen(Vec3{10, 0, lone.WorldPosition().z})), &lone);
}

}  // namespace
}  // namespace tw::test
