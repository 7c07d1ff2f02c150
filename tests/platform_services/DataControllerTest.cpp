// The data controller against tampered stores and content: a stored selection the catalog does not have, level
// layouts with structural faults, and catalogs too deep or too large to read.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/Preferences.h"
#include "platform/Resources.h"
#include "progress/DataController.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace tw::test {
namespace {

// Two categories: Welcome (2 levels) and Animals (3 levels).
struct Content {
  // The folder is declared first because resources is built from its path.
  TempDir root;
  std::unique_ptr<Preferences> prefs = Preferences::InMemory();
  Resources resources{root.path()};
  Content() {
    // One star total is a number and the other a string, and both must be read. With the level
    // counts given above, three stars make a level: 6 gives 2 and 9 gives 3.
    root.Write("Gamedata/GameData.json",
               R"({"Categories":[{"name":"Welcome","stars":6,"symbolImage":"w"},)"
               R"({"name":"Animals","stars":"9","symbolImage":"a"}]})");
  }
};

// A selection is replaced as a whole: a bad level also loses a valid category. A category without
// a level is not a fault and keeps level 0.
TEST(StoredSelection, OneTheCatalogDoesNotHaveFallsBackToTheFirstLevel) {
  struct Case {
    const char* what;
    std::optional<std::string> category;
    std::optional<int> level;
    std::string expectCategory;
    int expectLevel;
    bool fellBack;
  };
  const Case cases[] = {
      {"nothing stored: no selection", std::nullopt, std::nullopt, "", 0, false},
      {"a level of the catalog", "Animals", 3, "Animals", 3, false},
      {"a category chosen, no level yet", "Animals", std::nullopt, "Animals", 0, false},
      {"a level beyond the category", "Animals", 999, "Welcome", 1, true},
      {"a negative level", "Animals", -3, "Welcome", 1, true},
      {"a category the catalog does not list", "Nope", 1, "Welcome", 1, true},
      {"a level without a category", std::nullopt, 5, "Welcome", 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Content content;
    // A value the case leaves out is not written at all, so the controller meets a missing key
    // rather than an empty string or a zero.
    if (c.category) content.prefs->SetString("CategoryName", *c.category);
    if (c.level) content.prefs->SetInt("LevelIndex", *c.level);
    LogCapture log;
    DataController data(content.prefs.get(), &content.resources);
    data.OnEnable();
    EXPECT_EQ(data.selectedCategoryName, c.expectCategory);
    EXPECT_EQ(data.selectedLevel, c.expectLevel);
    EXPECT_EQ(log.Count("is not in the catalog; starting at \"Welcome\" level 1"), c.fellBack ? 1 : 0);
    // The total is checked as well, so a sound selection logs nothing and a bad one logs nothing
    // besides the fallback line.
    EXPECT_EQ(log.lines.size(), c.fellBack ? 1u : 0u);
    // No case stores -7, so reading it back means the key is still absent. The fallback lives in
    // the controller only, and the stored value stays as it was.
    EXPECT_EQ(content.prefs->GetInt("LevelIndex", -7), c.level.value_or(-7)) << "the store is not rewritten";
  }
}

// Each string is the inside of one layer's tile array, and an empty string gives an empty layer.
// Layout({"A"}) yields {"data":[{"tilesData":[A]}]}.
std::string Layout(const std::vector<std::string>& layers) {
  std::string s = R"({"data":[)";
  for (size_t i = 0; i < layers.size(); ++i) s += (i ? "," : "") + std::string(R"({"tilesData":[)") + layers[i] + "]}";
  return s + "]}";
}
// The row goes into xpos and the column into ypos. Tile(1, 2, 3) yields
// {"gridtype":1,"xpos":2,"ypos":3}.
std::string Tile(int grid, int row, int column) {
  return R"({"gridtype":)" + std::to_string(grid) + R"(,"xpos":)" + std::to_string(row) + R"(,"ypos":)" +
         std::to_string(column) + "}";
}

TEST(LayoutLoad, StructuralFaultsAreSummedUpInOneLineAndTheLevelStillLoads) {
  // Two tiles side by side that are fine on their own. Most cases add their fault to this pair,
  // often with one more tile to keep the count even, so that an odd count is not a second fault.
  const std::string pair = Tile(1, 2, 2) + "," + Tile(1, 2, 3);
  // Indexes run from 0 to 10 and only the first and last layers hold tiles. The last is the
  // eleventh, so its one record is dropped and the pair remains.
  std::vector<std::string> eleven(11, "");
  eleven[0] = pair;
  eleven[10] = Tile(1, 0, 0);
  struct Case {
    const char* what;
    std::string text;
    size_t tiles;         // loaded
    const char* problem;  // in the line; nullptr: no line
  };
  // Most faults are reported while the tiles stay: the off-grid case still loads all 4. Records
  // past the tenth layer are left out, and a file that cannot be read gives 0 tiles.
  const Case cases[] = {
      {"a sound level", Layout({pair + "," + Tile(1, 3, 2) + "," + Tile(1, 3, 3), pair}), 6,
       nullptr},
      {"negative and off-grid coordinates", Layout({pair + "," + Tile(1, -1, 0) + "," + Tile(7, 0, 0)}), 4,
       "no such slot (layer 0, grid 1, row -1, column 0)"},
      {"records beyond the tenth layer", Layout(eleven), 2, "1 tile record(s) beyond layer 10 ignored"},
      {"a tile listed twice", Layout({pair + "," + Tile(1, 2, 2) + "," + Tile(1, 5, 5)}), 4, "listed twice"},
      {"an odd tile count", Layout({pair + "," + Tile(1, 5, 5)}), 3, "an odd number of tiles (3)"},
      {"tiles of one layer overlapping", Layout({pair + "," + Tile(3, 2, 2) + "," + Tile(1, 6, 6)}), 4, "overlap"},
      {"a tile floating over nothing", Layout({pair, Tile(1, 2, 2) + "," + Tile(1, 8, 8)}), 4, "nothing below"},
      {"no layers at all", R"({"data":[]})", 0, "no layers; the board is empty"},
      {"a number beyond the reader", R"({"data":[{"tilesData":[{"gridtype":1e400,"xpos":0,"ypos":0}]}]})", 0,
       "a number too large to read (1e400)"},
      {"nesting without end", R"({"data":)" + std::string(100'000, '[') + std::string(100'000, ']') + "}", 0,
       "nested deeper than 64 levels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Content content;
    content.root.Write("Categories/Animals/Levels/level_1.json", c.text);
    DataController data(content.prefs.get(), &content.resources);
    // Capture starts after the controller is built, so only lines from loading the level are
    // counted.
    LogCapture log;
    data.LoadGameData(1, "Animals");
    size_t tiles = 0;
    for (const LayerData& layer : data.layersData) tiles += layer.tilesData.size();
    EXPECT_EQ(tiles, c.tiles);
    // This has to stop the test on a mismatch, because the checks below read the first line.
    ASSERT_EQ(log.lines.size(), c.problem ? 1u : 0u) << (log.lines.empty() ? "" : log.lines[0]);
    if (c.problem) {
      EXPECT_NE(log.lines[0].find("[DataController] layout Categories/Animals/Levels/level_1: "), std::string::npos);
      EXPECT_NE(log.lines[0].find(c.problem), std::string::npos) << log.lines[0];
      // 1e400 and deep nesting are both correct JSON, so the message must name the real limit and
      // not blame the syntax.
      EXPECT_EQ(log.lines[0].find("not JSON"), std::string::npos) << log.lines[0];
    }
  }
}

TEST(CatalogLoad, TooDeepOrTooLargeIsRefusedWithOneLine) {
  struct Case {
    const char* what;
    std::string text;
    const char* problem;
  };
  // The first text puts 70 arrays inside an object and a list, past the 64 levels. The second is
  // correct JSON with 2 << 20 = 2097152 spaces, about twice the limit, so size is the only reason
  // to refuse it.
  const Case cases[] = {
      {"nesting without end", R"({"Categories":[)" + std::string(70, '[') + std::string(70, ']') + "]}",
       "catalog Gamedata/GameData is refused: nested deeper than 64 levels"},
      {"larger than a catalog", R"({"Categories":[],"pad":")" + std::string(2 << 20, ' ') + "\"}",
       "catalog Gamedata/GameData is refused: larger than 1048576 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Content content;
    content.root.Write("Gamedata/GameData.json", c.text);
    DataController data(content.prefs.get(), &content.resources);
    LogCapture log;
    // The second catalog lists no categories anyway, so an empty result alone would not show a
    // refusal. The log line does.
    EXPECT_TRUE(data.LoadCategoryData().empty());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(c.problem), std::string::npos) << log.lines[0];
  }
}

}  // namespace
}  // namespace tw::test
