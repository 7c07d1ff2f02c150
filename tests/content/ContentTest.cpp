// Loads every catalog entry, category file, layout and solution shipped under assets/ and checks
// that each level is well formed and can be cleared from its solution labels.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "board/rules/FreeTileRule.h"
#include "board/rules/LayoutChecks.h"
#include "board/rules/LevelSolver.h"
#include "nlohmann/json.hpp"

namespace tw {
namespace {

using nlohmann::json;

// The names double as folder and file names under Categories/, and their order here is the order
// the catalog must have.
const std::vector<std::string> kCategories = {
    "Welcome", "Letters",   "Magic",     "Atlantis", "Numbers",  "Nature",
    "Science", "Cosmos",    "Music",     "Aloha",    "Zodiac",   "Ancestral",
    "Currency", "Social",   "Monuments", "Technology", "Tribal"};
constexpr int kLevels = 25;

// Does not stop on a missing file: the empty text parses to a discarded value, not an exception,
// so callers have to check is_object() before they index the result.
json Load(const std::string& path) {
  std::ifstream f(std::string(TILEWISE_ASSETS_DIR) + "/" + path, std::ios::binary);
  if (!f) ADD_FAILURE() << "missing resource " << path;
  std::stringstream ss;
  ss << f.rdbuf();
  return json::parse(ss.str(), nullptr, /*allow_exceptions=*/false);
}

// Values are read by their text form, as the game does, so 3 and "3" both count.
int Int(const json& v) {
  const std::string text = v.is_string() ? v.get<std::string>() : v.dump();
  // stoi stops at the first character it cannot use, so 3.0 would pass as 3; comparing the used
  // length with the text length catches that. Text with no leading number makes stoi throw, which
  // ends the test as a failure.
  size_t used = 0;
  const int n = std::stoi(text, &used);
  if (used != text.size()) ADD_FAILURE() << "not an integer: " << text;
  return n;
}
std::string Text(const json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

struct Level {
  std::string name;
  int layers = 0;
  // Duplicates are kept, since LayoutProblems can report a tile listed twice only if it sees both
  // entries.
  std::vector<TileCoord> tiles;  // as listed in the layout
};

// Returns a value, so it cannot use the ASSERT macros, which need a void function. An unreadable
// layout gives a level with no tiles, and the layout test stops on that.
Level LoadLevel(const std::string& category, int n) {
  Level l;
  l.name = category + " level " + std::to_string(n);
  const json doc = Load("Categories/" + category + "/Levels/level_" + std::to_string(n) + ".json");
  if (!doc.is_object() || !doc.contains("data")) {
    ADD_FAILURE() << l.name << ": layout unreadable";
    return l;
  }
  // A tile's layer is its position in the data array; the tile records carry no layer of their
  // own.
  l.layers = static_cast<int>(doc["data"].size());
  for (int layer = 0; layer < l.layers; ++layer)
    for (const json& t : doc["data"][layer]["tilesData"])
      l.tiles.push_back({layer, Int(t["gridtype"]), Int(t["xpos"]), Int(t["ypos"])});
  return l;
}

TEST(Content, CatalogListsTheSeventeenCategoriesInOrder) {
  const json doc = Load("Gamedata/GameData.json");
  ASSERT_TRUE(doc.is_object());
  const json& list = doc["Categories"];
  ASSERT_EQ(list.size(), kCategories.size());
  for (size_t i = 0; i < kCategories.size(); ++i) {
    EXPECT_EQ(Text(list[i]["name"]), kCategories[i]);
    // Three stars for each level: 3 * 25 = 75.
    EXPECT_EQ(Int(list[i]["stars"]), 3 * kLevels);
    EXPECT_EQ(Text(list[i]["symbolImage"]), "category");
  }
}

TEST(Content, EveryCategoryFileListsItsLevels) {
  for (const std::string& c : kCategories) {
    const json doc = Load("Categories/" + c + "/Json/" + c + ".json");
    ASSERT_TRUE(doc.is_object()) << c;
    const json& list = doc["Levels"];
    ASSERT_EQ(static_cast<int>(list.size()), kLevels) << c;
    for (int n = 1; n <= kLevels; ++n) {
      const json& e = list[n - 1];
      EXPECT_EQ(Text(e["symbolImage"]), "level_" + std::to_string(n)) << c;
      EXPECT_EQ(Int(e["stars"]), 3) << c;
      EXPECT_EQ(Text(e["dataPath"]), "level_" + std::to_string(n)) << c;
    }
  }
}

TEST(Content, LayoutsAreSoundAndGrowFromGentleToTall) {
  for (const std::string& c : kCategories) {
    for (int n = 1; n <= kLevels; ++n) {
      const Level l = LoadLevel(c, n);
      ASSERT_FALSE(l.tiles.empty()) << l.name;
      EXPECT_LE(l.layers, kLayers) << l.name;
      // Tiles leave the board in pairs, so an odd count could never be cleared.
      EXPECT_EQ(l.tiles.size() % 2, 0u) << l.name << ": odd tile count";
      for (const std::string& p : LayoutProblems(l.tiles)) ADD_FAILURE() << l.name << ": " << p;
      // Each layer number collected is below l.layers, so the set reaches that size only if no
      // layer is empty.
      std::set<int> used;
      for (const TileCoord& t : l.tiles) used.insert(t.layer);
      EXPECT_EQ(static_cast<int>(used.size()), l.layers) << l.name << ": an empty layer";
      // Only the first and last levels have size bounds; the growth between them is not checked.
      if (n == 1) {
        EXPECT_GE(l.tiles.size(), 16u) << l.name;
        EXPECT_LE(l.tiles.size(), 24u) << l.name;
        EXPECT_LE(l.layers, 2) << l.name;
      }
      if (n == kLevels) {
        EXPECT_GE(l.tiles.size(), 120u) << l.name;
        EXPECT_LE(l.tiles.size(), 144u) << l.name;
        EXPECT_GE(l.layers, 5) << l.name;
      }
    }
  }
}

// Every tile is named once by the solution, and the labels let the solver clear the board; its
// moves are then replayed independently with the free-tile rule.
TEST(Content, SolutionsNameEveryTileOnceAndClearTheBoard) {
  for (const std::string& c : kCategories) {
    for (int n = 1; n <= kLevels; ++n) {
      const Level l = LoadLevel(c, n);
      const std::string file =
          "Categories/" + c + "/Solution/" + c + "_" + std::to_string(n) + "_0.txt";
      const json doc = Load(file);
      ASSERT_TRUE(doc.is_object() && doc.contains("tileinfos")) << file;
      // Keyed by slot, so walking it later yields the tiles in board order and keeps tile and
      // label together.
      std::map<int, int> labelOfSlot;
      std::map<std::string, int> labelIds;
      std::vector<TileCoord> order;
      for (const json& r : doc["tileinfos"]) {
        const TileCoord t{Int(r["layerIndex"]), Int(r["gridType"]), Int(r["xPos"]), Int(r["yPos"])};
        ASSERT_TRUE(IsValidCoord(t)) << file;
        const Vec3f centre = RestingCentre(t);
        // The tolerance allows for decimal text in the file against a centre computed in float.
        EXPECT_NEAR(r["x"].get<double>(), centre.x, 1e-3) << file;
        EXPECT_NEAR(r["y"].get<double>(), centre.y, 1e-3) << file;
        EXPECT_NEAR(r["z"].get<double>(), centre.z, 1e-3) << file;
        const std::string label = r["spriteName"].get<std::string>();
        ASSERT_FALSE(label.empty()) << file;
        // A label gets the next number when first seen and keeps it afterwards: "a", "b", "a"
        // become 0, 1, 0. emplace leaves an existing entry alone and returns it, so the size
        // passed in counts only for a new label.
        const int id = labelIds.emplace(label, static_cast<int>(labelIds.size())).first->second;
        EXPECT_TRUE(labelOfSlot.emplace(SlotIndex(t), id).second) << file << ": a tile named twice";
        order.push_back(t);
      }
      // Strictly rising slots also rule out repeats, but the message above names a repeat more
      // clearly.
      for (size_t i = 1; i < order.size(); ++i)
        EXPECT_LT(SlotIndex(order[i - 1]), SlotIndex(order[i])) << file << ": not in board order";
      EXPECT_LE(labelIds.size(), 20u) << file;
      // Equal sizes plus every recorded slot being on the board make the two sets the same. Either
      // check alone would miss something: a swapped tile keeps the size, and a forgotten one
      // leaves no record off the board.
      std::set<int> board;
      for (const TileCoord& t : l.tiles) board.insert(SlotIndex(t));
      EXPECT_EQ(labelOfSlot.size(), board.size()) << file;
      for (const auto& [slot, id] : labelOfSlot)
        EXPECT_TRUE(board.count(slot)) << file << ": a record off the board";

      // Both lists are filled in one walk, because SolveByLabels matches a tile to its label by
      // position.
      std::vector<TileCoord> tiles;
      std::vector<int> labels;
      for (const auto& [slot, id] : labelOfSlot) {
        tiles.push_back(CoordOfSlot(slot));
        labels.push_back(id);
      }
      const SolveResult r = SolveByLabels(tiles, labels);
      ASSERT_TRUE(r.cleared) << l.name << " cannot be cleared from its solution";
      BoardOccupancy occ;
      for (const TileCoord& t : tiles) occ.Set(t, true);
      // Both tiles are checked while both are still on the board, so a move that needs its first
      // tile gone before the second is free fails. They are switched off only afterwards, which
      // may free tiles for the next move.
      for (const auto& [a, b] : r.moves) {
        ASSERT_TRUE(occ.Has(a) && occ.Has(b) && !(a == b)) << l.name;
        ASSERT_FALSE(occ.IsBlocked(a) || occ.IsBlocked(b)) << l.name << ": a blocked tile taken";
        ASSERT_EQ(labelOfSlot[SlotIndex(a)], labelOfSlot[SlotIndex(b)]) << l.name;
        occ.Set(a, false);
        occ.Set(b, false);
      }
      // The solver's cleared flag is not taken on its word: its moves must really leave the board
      // empty.
      EXPECT_EQ(occ.Count(), 0) << l.name;
    }
  }
}

}  // namespace
}  // namespace tw
