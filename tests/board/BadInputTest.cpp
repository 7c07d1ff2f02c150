// Layouts, solutions and catalogs that are missing or malformed: the load still finishes with what could be
// read, and one line says what was wrong.
#include "BoardHarness.h"

namespace tw::test {
namespace {

// A layout text and what loading it must leave behind. A tilesOn of 0 also selects the other
// ending, where the flow is told that there is nothing to play.
struct BadLayout {
  const char* what;
  std::string text;
  size_t tilesOn;     // what could be read
  bool logged;
};

// Every record names the same tile, so one tile is on however many records are read. What counts
// is that the load finishes and logs a single line.
std::string ManyRecords(int n) {
  std::string s = R"({"data":[{"tilesData":[)";
  for (int i = 0; i < n; ++i) s += std::string(i ? "," : "") + R"({"gridtype":1,"xpos":0,"ypos":0})";
  return s + "]}]}";
}

// The first layer holds the only tile and is written before the loop, which therefore starts at 1;
// the other n - 1 layers are empty.
std::string ManyLayers(int n) {
  std::string s = R"({"data":[{"tilesData":[{"gridtype":1,"xpos":0,"ypos":0}]})";
  for (int i = 1; i < n; ++i) s += R"(,{"tilesData":[]})";
  return s + "]}";
}

TEST(BadInput, LayoutsLoadWhatCanBeRead) {
  // A bad record is dropped alone: in "fractional value" the 1.5 goes and the tile at 2, 2 stays.
  // Text counts as a number when it is an integer with at most one sign, with blanks around it
  // allowed, so " 2 ", "+1", "3" is grid 2 at 1, 3, though it is still logged. 4294967296 would
  // wrap to 0, a valid place, and has to be refused instead.
  const BadLayout cases[] = {
      {"empty text", "", 0, true},
      {"not JSON", "{\"data\": [", 0, true},
      {"an array", "[1,2]", 0, true},
      {"data not an array", R"({"data":5})", 0, true},
      {"empty data", R"({"data":[]})", 0, true},
      {"layer not an object", R"({"data":[3,{"tilesData":[{"gridtype":1,"xpos":0,"ypos":0}]}]})", 1, true},
      {"tilesData a string", R"({"data":[{"tilesData":"x"}]})", 0, true},
      {"fractional value", R"({"data":[{"tilesData":[{"gridtype":1,"xpos":1.5,"ypos":0},{"gridtype":1,"xpos":2,"ypos":2}]}]})", 1, true},
      {"3.0 is not an integer", R"({"data":[{"tilesData":[{"gridtype":1,"xpos":3.0,"ypos":0}]}]})", 0, true},
      {"word value", R"({"data":[{"tilesData":[{"gridtype":"one","xpos":0,"ypos":0}]}]})", 0, true},
      {"missing key", R"({"data":[{"tilesData":[{"gridtype":1,"xpos":0}]}]})", 0, true},
      {"null and bool", R"({"data":[{"tilesData":[{"gridtype":null,"xpos":true,"ypos":0}]}]})", 0, true},
      {"beyond 32 bits", R"({"data":[{"tilesData":[{"gridtype":1,"xpos":4294967296,"ypos":0}]}]})", 0, true},
      {"negative and huge coordinates", R"({"data":[{"tilesData":[{"gridtype":1,"xpos":-1,"ypos":0},{"gridtype":1,"xpos":2147483647,"ypos":0}]}]})", 0, true},
      {"padded string", R"({"data":[{"tilesData":[{"gridtype":" 2 ","xpos":"+1","ypos":"3"}]}]})", 1, true},
      {"line breaks around a value", R"({"data":[{"tilesData":[{"gridtype":"\n2\r\n","xpos":"1","ypos":"3"}]}]})", 1, true},
      {"two signs", R"({"data":[{"tilesData":[{"gridtype":1,"xpos":"+-1","ypos":0}]}]})", 0, true},
      {"absurdly many records", ManyRecords(30000), 1, true},
      {"absurdly many layers", ManyLayers(200000), 1, true},
  };
  for (const BadLayout& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir root;
    root.Write("Categories/B/Levels/level_1.json", c.text);
    Game g(root.path());
    // The capture starts after the game is built, so only lines from the load are counted.
    LogCapture log;
    g.Load("B", 1);
    EXPECT_EQ(g.OnCoords().size(), c.tilesOn);
    // One line per file is the rule, however many of its records are bad.
    EXPECT_EQ(log.Count("[DataController] layout Categories/B/Levels/level_1"), c.logged ? 1 : 0);
    // Nothing to play is handed to the flow, which takes the player back; anything else is played.
    if (c.tilesOn == 0) {
      EXPECT_EQ(g.flow.actions, std::vector<PageAction>{PageAction::NothingToPlay});
    } else {
      EXPECT_TRUE(g.gc->gameLayers[0]->ActiveSelf());
      EXPECT_EQ(g.loadingScreen.back(), false) << "the loading screen goes";
    }
  }
}

TEST(BadInput, ABoardWithNoTilesSpendsNoAidAndOpensNoPanel) {
  TempDir root;  // a category whose layout is missing
  Game g(root.path());
  // Two shuffles for two presses: if the empty board used up even one, the count read at the end
  // would be below 2.
  g.prefs->SetInt("Shuffle", 2);
  LogCapture log;
  g.Load("B", 1);
  EXPECT_EQ(log.Count("layout Categories/B/Levels/level_1 is missing"), 1) << "said once";
  EXPECT_EQ(g.flow.actions, std::vector<PageAction>{PageAction::NothingToPlay});
  for (int press = 0; press < 2; ++press) {
    g.gc->ShuffleAction();
    g.gc->HintAction();  // with no hints left: not even the panel that sells them
  }
  // A board without tiles has no pair to offer either, so this check must not treat it as a game
  // that has run out of moves.
  g.gc->CheckOutMovementsState();
  EXPECT_EQ(g.prefs->GetInt("Shuffle"), 2);
  EXPECT_TRUE(g.view.opened.empty()) << "no panel over an empty board";
  EXPECT_EQ(log.lines.size(), 1u) << log.lines.back();
}

// A solution that cannot be read, or that leaves tiles without a face, would leave blank tiles that all match
// one another: the level is dealt at random instead, so the board is always a real game.
TEST(BadInput, SolutionsThatCannotBeUsedAreDealtAtRandom) {
  struct Case {
    const char* what;
    std::string text;
    // How many of the two tiles end up with a face. It is 2 in every case, because a solution that
    // covers only one tile is given up as a whole.
    int faced;
    // Whether the solution itself draws a complaint. The last case reads without one, its "1" and
    // 5 being accepted, but it covers only the tile at 0, 0, so that level is dealt at random as
    // well.
    bool logged;
  } cases[] = {
      {"not JSON", "tileinfos", 2, true},
      {"no array", R"({"tileinfos":{}})", 2, true},
      {"bad record skipped", R"({"tileinfos":[{"x":"a","y":0,"z":0,"gridType":1,"layerIndex":0,"xPos":0,"yPos":0,"spriteName":"s"},)"
                             R"({"x":1,"y":0,"z":0,"gridType":1,"layerIndex":0,"xPos":0,"yPos":1,"spriteName":"s"}]})", 2, true},
      {"label as number", R"({"tileinfos":[{"x":0,"y":0,"z":0,"gridType":"1","layerIndex":0,"xPos":0,"yPos":0,"spriteName":5}]})", 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir root;
    root.Write("Categories/B/Levels/level_1.json",
               R"({"data":[{"tilesData":[{"gridtype":1,"xpos":0,"ypos":0},{"gridtype":1,"xpos":0,"ypos":1}]}]})");
    root.Write("Categories/B/Solution/B_1_0.txt", c.text);
    // The temporary root starts out empty and the random deal needs faces to hand out, so the
    // fixture's store is copied in before the game is built.
    std::filesystem::copy_file(FixtureRoot() / "TileSpriteStore.json", root.path() / "TileSpriteStore.json");
    Game g(root.path());
    LogCapture log;
    g.Load("B", 1);
    int faced = 0;
    const std::vector<Tile*> tiles = g.gc->GetAllEnabledTiles();
    // Sprite 0 means no face. Counting faces matters because two blank tiles would also pass the
    // check for equal sprites below.
    for (Tile* t : tiles) faced += t->tileImage.sprite != 0;
    EXPECT_EQ(faced, c.faced);
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(tiles[0]->tileImage.sprite, tiles[1]->tileImage.sprite) << "the two tiles are a pair";
    EXPECT_EQ(log.Count("[DumpLevelSolution] solution Categories/B/Solution/B_1_0"), c.logged ? 1 : 0);
    EXPECT_EQ(log.Count("dealt at random"), 1);
  }
}

TEST(BadInput, CatalogsSkipWhatTheyCannotRead) {
  TempDir root;
  Game g(root.path());
  LogCapture log;
  // No file exists yet. The same controller is asked again after each rewrite below, so the test
  // relies on every call reading the file afresh.
  EXPECT_TRUE(g.dataController->LoadCategoryData().empty());
  root.Write("Gamedata/GameData.json", "nonsense");
  EXPECT_TRUE(g.dataController->LoadCategoryData().empty());
  // Only C is complete: A has a word for its stars, B has no symbolImage, and 7 is not an object.
  root.Write("Gamedata/GameData.json",
             R"({"Categories":[{"name":"A","stars":"x","symbolImage":"c"},{"name":"B","stars":6},)"
             R"({"name":"C","stars":6,"symbolImage":"c"},7]})");
  const auto list = g.dataController->LoadCategoryData();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].name, "C");
  // The selected name picks the file that LoadLevelData reads, here Categories/C/Json/C.json,
  // which is still missing at the first call.
  g.dataController->selectedCategoryName = "C";
  EXPECT_TRUE(g.dataController->LoadLevelData().empty());
  root.Write("Categories/C/Json/C.json", R"({"Levels":[{"symbolImage":"l","stars":3},{"symbolImage":"l","stars":3,"dataPath":"level_2"}]})");
  EXPECT_EQ(g.dataController->LoadLevelData().size(), 1u);
  // The five are the missing, the unreadable and the partly bad game catalog, then the missing
  // category file and the one whose first level lacks a dataPath.
  EXPECT_EQ(log.lines.size(), 5u) << "one line per unreadable file";
  // An empty array is well-formed, yet it gets a message of its own. These loads come after the
  // count of five because they add lines to the same log.
  root.Write("Gamedata/GameData.json", R"({"Categories":[]})");
  root.Write("Categories/C/Json/C.json", R"({"Levels":[]})");
  EXPECT_TRUE(g.dataController->LoadCategoryData().empty());
  EXPECT_TRUE(g.dataController->LoadLevelData().empty());
  EXPECT_EQ(log.Count("catalog Gamedata/GameData lists nothing: its \"Categories\" array is empty"), 1);
  EXPECT_EQ(log.Count("category file Categories/C/Json/C lists nothing: its \"Levels\" array is empty"), 1);
}

}  // namespace
}  // namespace tw::test
