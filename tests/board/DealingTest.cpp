// Faces: the store, the face window, the predefined deal and random pairing.
#include <algorithm>
#include <set>

#include "BoardHarness.h"

namespace tw::test {
namespace {

TEST(FaceStore, SetsIndicesAndBodies) {
  Game g;
  EXPECT_EQ(g.store.GetMaxCount("mahjong"), 30);
  EXPECT_EQ(g.store.GetMaxCount("fruits"), 12);
  EXPECT_EQ(g.store.GetMaxCount("nope"), 0);
  EXPECT_EQ(g.store.allsprites.size(), 6u);
  EXPECT_EQ(g.images.Name(g.store.GetSprite(7, "animals")), "animals_7");
  // Indices run from 0 to 11 in a set of twelve, so 12 is already outside and gives image 0,
  // meaning no image.
  EXPECT_EQ(g.store.GetSprite(12, "fruits"), 0);
  EXPECT_EQ(g.images.Name(g.store.GetTileTypeSprite("yellow")), "yellow");
  // Body names are case-sensitive, and a name that matches none falls back to the white body.
  EXPECT_EQ(g.images.Name(g.store.GetTileTypeSprite("Yellow")), "white");
  // The index is the number after the underscore; a name without one gives -1, which can't be
  // mistaken for face 0.
  EXPECT_EQ(TileSpriteStore::FaceIndexOfName("animals_7"), 7);
  EXPECT_EQ(TileSpriteStore::FaceIndexOfName("mahjong_29"), 29);
  EXPECT_EQ(TileSpriteStore::FaceIndexOfName("plain"), -1);
  // The random face is drawn from min up to min(max, length) - 1.
  std::set<std::string> seen;
  // The upper bound 40 is cut to the set's length of 12, leaving faces 8 to 11. With 400 draws
  // over four faces, missing one is practically impossible, and the fixed seed in Game makes the
  // run repeatable.
  for (int i = 0; i < 400; ++i) seen.insert(g.images.Name(g.store.GetRandomSprite("fruits", 8, 40)));
  EXPECT_EQ(seen, (std::set<std::string>{"fruits_8", "fruits_9", "fruits_10", "fruits_11"}));
}

TEST(FaceStore, MissingManifestLeavesItEmpty) {
  TempDir root;
  // The capture has to exist before Game, because Game's constructor loads the store and that is
  // when the missing manifest is logged.
  LogCapture log;
  Game g(root.path());
  EXPECT_EQ(g.store.GetMaxCount("mahjong"), 0);
  EXPECT_EQ(g.store.GetRandomSprite("mahjong", 0, 20), 0);
  EXPECT_EQ(log.Count("TileSpriteStore"), 1);
}

TEST(FaceWindow, ThirtyFacesNeverDealTheLastAndTwelveGiveTheWholeSet) {
  Game g;
  std::set<int> starts;
  for (int i = 0; i < 300; ++i) {
    g.gc->ChooseFaceWindow();
    starts.insert(g.gc->minSpriteTypeLocal);
    EXPECT_EQ(g.gc->maxSpriteTypeLocal - g.gc->minSpriteTypeLocal, 20);
    // The window's upper end is exclusive. The highest start is 9, so the last window covers 9 to
    // 28 and face 29 is never reached.
    EXPECT_LT(TileSpriteStore::FaceIndexOfName(g.images.Name(g.gc->GetRandomSprite("mahjong", 0))), 29);
  }
  EXPECT_EQ(*starts.begin(), 0);
  EXPECT_EQ(*starts.rbegin(), 9);
  EXPECT_EQ(starts.size(), 10u);

  // The set is looked up in the preferences again at each ChooseFaceWindow call. Twelve faces
  // can't fill a window of twenty, so the start stays at 0 and all twelve are in play.
  g.prefs->SetString("Sprite", "fruits");
  std::set<int> dealt;
  for (int i = 0; i < 50; ++i) {
    g.gc->ChooseFaceWindow();
    EXPECT_EQ(g.gc->minSpriteTypeLocal, 0);
    for (int k = 0; k < 20; ++k)
      dealt.insert(TileSpriteStore::FaceIndexOfName(g.images.Name(g.gc->GetRandomSprite("fruits", 0))));
  }
  EXPECT_EQ(dealt.size(), 12u);
  EXPECT_EQ(*dealt.rbegin(), 11);
}

TEST(PredefinedDeal, LabelsDrawnToTheSameFaceMakeFourOfAKind) {
  // A window of one face: every label draws it, so all four tiles of two labels show one face.
  Game g;
  g.Load("Fix", 1);
  // This must follow the load, which chooses a window of its own. The range 3 to 4 excludes its
  // end, so only face 3 is left to draw.
  g.gc->minSpriteTypeLocal = 3;
  g.gc->maxSpriteTypeLocal = 4;
  const std::vector<Tile*> tiles = g.gc->GetAllEnabledTiles();
  // Wiping the faces dealt by the load makes sure that the ones checked below come from this deal.
  for (Tile* t : tiles) t->SetFace(0);
  g.gc->LoadRandomPredefinedSolution(tiles);
  for (Tile* t : tiles) EXPECT_EQ(g.FaceName(*t), "mahjong_3");
}

TEST(RandomPairing, PairsEveryTileAndKeepsEqualFacesApart) {
  Game g;
  // Set before the load because the deal happens inside it; in this mode tiles are paired at
  // random instead of taking the level's solution.
  g.gc->solutionSaveMode = true;
  g.Load("Fix", 1);
  std::map<ImageId, std::vector<Tile*>> byFace;
  for (Tile* t : g.gc->GetAllEnabledTiles()) {
    ASSERT_NE(t->tileImage.sprite, 0);
    byFace[t->tileImage.sprite].push_back(t);
  }
  for (auto& [face, group] : byFace) {
    // Two pairs may draw the same face, so a group can hold four or more tiles, but never an odd
    // number.
    EXPECT_EQ(group.size() % 2, 0u);
    // Layer and grid are left out of the comparison on purpose: on this board (0,4) and (1,4) are
    // each occupied on both layers, and those stacked tiles must not share a face.
    for (size_t i = 0; i < group.size(); ++i)
      for (size_t j = i + 1; j < group.size(); ++j)
        EXPECT_FALSE(group[i]->xPos == group[j]->xPos && group[i]->yPos == group[j]->yPos);
  }
}

TEST(RandomPairing, OddCountShowsTheErrorAndDealsNothing) {
  Game g;
  // This level puts three tiles on the board. Its own load deals from the solution and opens no
  // error panel, so the single error counted below belongs to the RandomizeCards call.
  g.Load("Fix", 2);
  const auto errors = [&] {
    return std::count(g.view.opened.begin(), g.view.opened.end(), PagePanel::OddNumberOfTiles);
  };
  std::vector<Tile*> tiles = g.gc->GetAllEnabledTiles();
  std::vector<ImageId> before;
  for (Tile* t : tiles) before.push_back(t->tileImage.sprite);
  g.gc->RandomizeCards(tiles);
  EXPECT_EQ(errors(), 1);
  for (size_t i = 0; i < tiles.size(); ++i) EXPECT_EQ(tiles[i]->tileImage.sprite, before[i]);
  // During a shuffle an odd count is dealt, the last tile keeping its face.
  g.gc->onShuffle = true;
  g.gc->RandomizeCards(tiles);
  EXPECT_EQ(errors(), 1);
}

TEST(RandomPairing, TwentyOneRejectionsRestartTheLevel) {
  // Two tiles with the same row and column (layers 0 and 1) can never be paired.
  TempDir root;
  root.Write("Categories/R/Levels/level_1.json",
             R"({"data":[{"tilesData":[{"gridtype":1,"xpos":4,"ypos":4}]},{"tilesData":[{"gridtype":1,"xpos":4,"ypos":4}]}]})");
  // Without the manifest the store would hold no faces to deal. It must be in place before Game is
  // built, since the constructor loads the store.
  std::filesystem::copy_file(FixtureRoot() / "TileSpriteStore.json", root.path() / "TileSpriteStore.json");
  Game g(root.path());
  g.gc->solutionSaveMode = true;
  LogCapture log;
  g.dataController->selectedCategoryName = "R";
  g.dataController->selectedLevel = 1;
  // Game::Load is no use here: it expects loading to finish, and this level keeps starting over.
  // The loop steps the world itself and stops at the second reload, with 200 frames as the limit.
  g.gc->LoadLevel();
  int reloads = 0;
  for (int frame = 0; frame < 200 && reloads < 2; ++frame) {
    g.world->Step(1.0f / 60);
    reloads = log.Count("***************** Reloading ******************");
  }
  EXPECT_EQ(reloads, 2) << "each deal fails and the level starts over";
  // Each start of a load reports one level_load event, so a restart shows up here as well as in
  // the log.
  EXPECT_GE(g.events.size(), 2u);
}

TEST(TileStyle, ChangeReskinsTheBoardAndTheHistoryAndTellsThePage) {
  Game g;
  g.Load("Fix", 1);
  Tile& removed = g.At(0, 1, 0, 3);
  removed.SetActive(false);
  // Switching the tile off and adding it to the history imitates a removed tile.
  // GetAllEnabledTiles no longer returns it, so only a pass over allselectedTiles can give it the
  // new body.
  g.gc->allselectedTiles.push_back(&removed);
  const ImageId face = g.At(0, 1, 0, 4).tileImage.sprite;

  g.prefs->SetString("tile", "white");
  g.gc->ChangeColorAction();
  for (Tile* t : g.gc->GetAllEnabledTiles()) EXPECT_EQ(g.images.Name(t->mat.sprite), "white");
  EXPECT_EQ(g.images.Name(removed.mat.sprite), "white") << "a removed tile comes back by undo in the new style";
  EXPECT_EQ(g.view.styleChanges, 1) << "the match cards are the page's";
  EXPECT_EQ(g.At(0, 1, 0, 4).tileImage.sprite, face) << "faces stay";
  // Layer 5 was not switched on by this level, so its slots have no body image yet and a style
  // change must not give them one.
  EXPECT_EQ(g.At(5, 1, 0, 0).mat.sprite, 0) << "slots off the board are left alone";
}

}  // namespace
}  // namespace tw::test
