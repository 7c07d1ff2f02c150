// The board pool, its geometry, and the level load routine driven through a world frame by frame.
#include <algorithm>

#include "BoardHarness.h"
#include "platform/Camera.h"

namespace tw::test {
namespace {

bool Near(Vec3 a, Vec3 b) {
  return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f && std::fabs(a.z - b.z) < 1e-4f;
}

TEST(BoardPool, TenLayersOfFourGridsBuiltOnce) {
  Game g;
  g.gc->CreateLayers();
  ASSERT_EQ(g.gc->gameLayers.size(), 10u);
  int slots = 0;
  for (int n = 0; n < 10; ++n) {
    Layer* layer = g.gc->gameLayers[n];
    EXPECT_EQ(layer->Name(), "Layer" + std::to_string(n));
    EXPECT_FALSE(layer->ActiveSelf());
    EXPECT_TRUE(Near(layer->localPosition, Vec3{16 - 0.07f * n, float(n), 0.07f * n}));
    ASSERT_EQ(layer->grids.size(), 4u);
    for (int t = 1; t <= 4; ++t) {
      EXPECT_EQ(layer->grids[t - 1]->gridType, t);
      EXPECT_EQ(layer->grids[t - 1]->Name(), "Grid" + std::to_string(t));
      slots += static_cast<int>(layer->grids[t - 1]->tiles.size());
    }
  }
  EXPECT_EQ(slots, 5290);
  EXPECT_EQ(g.world->Root().Find("GameController/Level/Layer3/Grid2"), g.gc->gameLayers[3]->grids[1]);
  // Every slot's coordinate, draw order and place on its layer follow the shared geometry.
  for (int s = 0; s < kSlots; ++s) {
    const TileCoord c = CoordOfSlot(s);
    const Tile& t = g.At(c.layer, c.grid, c.xPos, c.yPos);
    ASSERT_EQ(t.Coord(), c);
    ASSERT_EQ(t.mat.sortingOrder, DrawOrder(c));
    ASSERT_EQ(t.tileImage.sortingOrder, DrawOrder(c));
    const Vec3 rest = RestingCentre(c);
    ASSERT_TRUE(Near(t.localPosition, Vec3{rest.x, 0, rest.z - 0.07f * c.layer}));
  }
  EXPECT_EQ(g.At(1, 3, 2, 4).mat.sortingOrder, 891);
  EXPECT_EQ(g.gc->Occupancy().Count(), 0) << "switched-off layers have no volumes";
  g.gc->CreateLayers();
  EXPECT_EQ(g.gc->gameLayers.size(), 10u);
}

TEST(LevelLoad, ScriptedLoadThroughTheWorld) {
  Game g;
  Camera& camera = g.world->Root().AddChild<Camera>();
  camera.orthographicSize = 4;
  g.gc->cameraTransform = &camera;
  const int frames = g.Load("Fix", 1);
  // Four frames before the switch-on, forty for it (one grid per frame), then restore, marking, entry.
  EXPECT_GE(frames, 44);
  EXPECT_LE(frames, 48);
  EXPECT_EQ(g.gc->levelIndex, 1);
  EXPECT_EQ(g.gc->categoryName, "Fix");
  ASSERT_EQ(g.events, (std::vector<std::string>{"level_load:Fix=1"}));
  EXPECT_EQ(g.loadingScreen, (std::vector<bool>{true, false}));
  EXPECT_FLOAT_EQ(camera.orthographicSize, 13);
  EXPECT_TRUE(Near(camera.WorldPosition(), GameController::defaultPosition));

  // Two layers on, eight tiles in board order, yellow bodies; at rest once the two layers have slid in.
  for (int n = 0; n < 10; ++n) EXPECT_EQ(g.gc->gameLayers[n]->ActiveSelf(), n < 2) << n;
  const std::vector<TileCoord> expected = {{0, 1, 0, 3}, {0, 1, 0, 4}, {0, 1, 0, 5}, {0, 1, 1, 3},
                                           {0, 1, 1, 4}, {0, 1, 1, 5}, {1, 1, 0, 4}, {1, 1, 1, 4}};
  EXPECT_EQ(g.OnCoords(), expected);
  for (int i = 0; i < 45; ++i) g.world->Step(1.0f / 60);
  EXPECT_TRUE(Near(g.At(1, 1, 0, 4).WorldPosition(), Vec3{4, 1, 0.07f}));
  for (Tile* t : g.gc->GetAllEnabledTiles()) {
    EXPECT_EQ(g.images.Name(t->mat.sprite), "yellow");
    EXPECT_EQ(t->callback, g.gc);
  }

  // Timer: the old duration at step 1, then 4 s per tile with a third in each star.
  ASSERT_EQ(g.timerCalls.size(), 2u);
  EXPECT_FLOAT_EQ(g.timerCalls[0].duration, 10);
  EXPECT_FLOAT_EQ(g.timerCalls[1].duration, 32);
  EXPECT_FLOAT_EQ(g.timerCalls[1].time, 0);
  EXPECT_FLOAT_EQ(g.timerCalls[1].f2, 32.0f / 3);
  EXPECT_FLOAT_EQ(g.gc->stars_duration, 32);

  // Faces from the solution: equal labels, equal faces; the two under the top layer blocked and grey.
  auto face = [&](int l, int x, int y) { return g.At(l, 1, x, y).tileImage.sprite; };
  EXPECT_NE(face(0, 0, 3), 0);
  EXPECT_EQ(face(0, 0, 3), face(0, 0, 5));
  EXPECT_EQ(face(0, 0, 4), face(0, 1, 4));
  EXPECT_EQ(face(1, 0, 4), face(1, 1, 4));
  EXPECT_EQ(face(0, 1, 3), face(0, 1, 5));
  const int window = g.gc->maxSpriteTypeLocal - g.gc->minSpriteTypeLocal;
  EXPECT_EQ(window, 20);
  for (Tile* t : g.gc->GetAllEnabledTiles()) {
    const int index = TileSpriteStore::FaceIndexOfName(g.FaceName(*t));
    EXPECT_GE(index, g.gc->minSpriteTypeLocal);
    EXPECT_LT(index, g.gc->maxSpriteTypeLocal);
  }
  EXPECT_TRUE(g.At(0, 1, 0, 4).isTile);
  EXPECT_TRUE(g.At(0, 1, 0, 4).isHit);
  EXPECT_EQ(g.At(0, 1, 0, 4).mat.color, Color::Grey());
  EXPECT_FALSE(g.At(0, 1, 0, 3).isTile);
  EXPECT_EQ(g.At(0, 1, 0, 3).tileImage.color, Color::White());
  EXPECT_EQ(g.gc->GetAllActiveTiles().size(), 6u);
}

TEST(LevelLoad, HooksAreCalledInOrder) {
  Game g;
  std::vector<std::string> order;
  g.flow.dealt = [&] { order.push_back("restore:" + std::to_string(g.gc->GetAllEnabledTiles().size())); };
  g.flow.finished = [&] {
    // The layers wait at their entry positions: odd ones right, even ones left.
    order.push_back("extras:" + std::to_string(int(g.gc->gameLayers[0]->localPosition.x)) + "," +
                    std::to_string(int(g.gc->gameLayers[1]->localPosition.x)));
  };
  g.flow.inPlace = SavedLevel{"Fix", 2, true, ""};
  g.Load("Other", 9);
  EXPECT_EQ(g.gc->categoryName, "Fix");
  EXPECT_EQ(g.gc->levelIndex, 2);
  EXPECT_EQ(order, (std::vector<std::string>{"restore:3", "extras:-30,30"}));
  // Then they slide in, one after another.
  for (int i = 0; i < 60; ++i) g.world->Step(1.0f / 60);
  EXPECT_EQ(g.gc->gameLayers[0]->localPosition.x, 0);
  EXPECT_EQ(g.gc->gameLayers[1]->localPosition.x, 0);
}

TEST(LevelLoad, LayoutEdgeCases) {
  Game g;
  // Strings load like numbers; grid 2 has no row 11; a duplicate is switched on once; grid 7 is unknown.
  g.Load("Fix", 2);
  EXPECT_EQ(g.OnCoords(), (std::vector<TileCoord>{{0, 1, 5, 0}, {0, 3, 2, 4}, {0, 4, 0, 11}}));
  // The solution names a tile off the board (skipped) and leaves grid 4's tile without a face.
  EXPECT_NE(g.At(0, 3, 2, 4).tileImage.sprite, 0);
  EXPECT_EQ(g.At(0, 3, 2, 4).tileImage.sprite, g.At(0, 1, 5, 0).tileImage.sprite);
  EXPECT_EQ(g.At(0, 4, 0, 11).tileImage.sprite, 0);
  EXPECT_FALSE(g.At(0, 4, 0, 11).hasSprite);

  // Twelve layers in the file: only layers 0 to 9 are read and switched on.
  g.Load("Fix", 3);
  EXPECT_EQ(g.OnCoords().size(), 10u);
  for (Layer* layer : g.gc->gameLayers) EXPECT_TRUE(layer->ActiveSelf());
  EXPECT_EQ(g.OnCoords().back(), (TileCoord{9, 1, 9, 9}));

  // A missing layout: one empty layer and a timer duration of 0; nothing of the last level stays on.
  LogCapture log;
  g.Load("Fix", 99);
  EXPECT_TRUE(g.OnCoords().empty());
  EXPECT_TRUE(g.gc->gameLayers[0]->ActiveSelf());
  for (int n = 1; n < 10; ++n) EXPECT_FALSE(g.gc->gameLayers[n]->ActiveSelf());
  EXPECT_FLOAT_EQ(g.timerCalls.back().duration, 0);
  EXPECT_EQ(g.gc->Occupancy().Count(), 0);
  EXPECT_EQ(log.Count("level_99"), 1) << "one line about the missing layout";
}

TEST(LevelLoad, SecondLevelKeepsOnlyItsOwnTiles) {
  Game g;
  g.Load("Fix", 1);
  g.Load("Fix", 2);
  EXPECT_EQ(g.OnCoords(), (std::vector<TileCoord>{{0, 1, 5, 0}, {0, 3, 2, 4}, {0, 4, 0, 11}}));
  EXPECT_EQ(g.gc->Occupancy().Count(), 3);
  for (int s = 0; s < kSlots; ++s) {
    const TileCoord c = CoordOfSlot(s);
    const Tile& t = g.At(c.layer, c.grid, c.xPos, c.yPos);
    if (!t.ActiveSelf()) {
      ASSERT_EQ(t.tileImage.sprite, 0) << c.layer << "," << c.grid << "," << c.xPos << "," << c.yPos;
    }
  }
}

TEST(LevelLoad, RestartWhileLoadingStartsOver) {
  Game g;
  g.dataController->selectedCategoryName = "Fix";
  g.dataController->selectedLevel = 1;
  g.gc->LoadLevel();
  for (int i = 0; i < 20; ++i) g.world->Step(1.0f / 60);
  g.Load("Fix", 2);
  EXPECT_EQ(g.OnCoords().size(), 3u);
  EXPECT_EQ(g.events.size(), 2u);
}

TEST(LevelLoad, ClearAllEmptiesTheBoardAndHistory) {
  Game g;
  g.Load("Fix", 1);
  const int hidesBefore = g.view.removedPairHides;
  g.gc->allselectedTiles.push_back(&g.At(0, 1, 0, 3));
  g.gc->tempselectedtile = &g.At(0, 1, 0, 5);
  g.gc->ClearAll();
  EXPECT_TRUE(g.gc->allselectedTiles.empty());
  EXPECT_EQ(g.gc->tempselectedtile, nullptr);
  EXPECT_EQ(g.view.removedPairHides, hidesBefore + 1) << "the removed-pair display goes with the history";
  EXPECT_TRUE(g.OnCoords().empty());
  EXPECT_EQ(g.gc->Occupancy().Count(), 0);
}

}  // namespace
}  // namespace tw::test
