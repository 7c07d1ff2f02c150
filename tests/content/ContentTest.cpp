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
#include "board/rules/ShuffleDeal.h"
#include "board/rules/TileRelations.h"
#include "platform/base/Random.h"
#include "nlohmann/json.hpp"

namespace tw {
namespace {

using nlohmann::json;

// Order and spelling both carry meaning. The catalog test compares entry i of the game data with
// name i here, while the other tests build folder and file names from the same strings, so a
// renamed category must change here and on disk together.
const std::vector<std::string> kCategories = {
    "Welcome", "Letters",   "Magic",     "Atlantis", "Numbers",  "Nature",
    "Science", "Cosmos",    "Music",     "Aloha",    "Zodiac",   "Ancestral",
    "Currency", "Social",   "Monuments", "Technology", "Tribal"};
constexpr int kLevels = 25;

// A missing file records a failure but does not stop the test: parsing goes on with empty text.
// With exceptions turned off, bad or empty text gives a discarded value, for which is_object() is
// false, so a caller can detect both cases with that one check before it indexes.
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
  size_t used = 0;
  const int n = std::stoi(text, &used);
  // std::stoi stops at the first character it cannot use, so the length check catches leftovers:
  // 3.0 dumps as "3.0", one character is used out of three, and a failure is recorded although 3
  // is still returned. Text with no leading number makes stoi throw, which ends the test as
  // failed.
  if (used != text.size()) ADD_FAILURE() << "not an integer: " << text;
  return n;
}
// dump() would put quotes around a string, so strings are taken by value and only other kinds go
// through dump().
std::string Text(const json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

struct Level {
  std::string name;
  int layers = 0;
  std::vector<TileCoord> tiles;  // as listed in the layout
};

// Level numbers start at 1, as in the file names. An unreadable layout comes back with its name
// but no tiles, so a caller must check for an empty list before relying on the rest.
Level LoadLevel(const std::string& category, int n) {
  Level l;
  l.name = category + " level " + std::to_string(n);
  const json doc = Load("Categories/" + category + "/Levels/level_" + std::to_string(n) + ".json");
  if (!doc.is_object() || !doc.contains("data")) {
    ADD_FAILURE() << l.name << ": layout unreadable";
    return l;
  }
  // A tile's layer is its position in the data array, not a field of the tile. The count includes
  // array entries without tiles, which lets the layout test find an empty layer.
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
  // Fatal on purpose: the loop below indexes the list by the expected count and must not run past
  // a shorter one.
  ASSERT_EQ(list.size(), kCategories.size());
  for (size_t i = 0; i < kCategories.size(); ++i) {
    EXPECT_EQ(Text(list[i]["name"]), kCategories[i]);
    // Three stars for each of the 25 levels gives 75, in step with the 3 stars per level that the
    // category files are checked for.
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
      // The list is in level order from index 0, so level n sits at n - 1. The fatal size check
      // above keeps this index in range.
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
      EXPECT_EQ(l.tiles.size() % 2, 0u) << l.name << ": odd tile count";
      for (const std::string& p : LayoutProblems(l.tiles)) ADD_FAILURE() << l.name << ": " << p;
      // Layer numbers run from 0 to layers - 1, so the count of distinct ones equals the layer
      // count only when every layer holds a tile. Three layers with tiles on 0 and 2 alone give 2
      // against 3 and fail.
      std::set<int> used;
      for (const TileCoord& t : l.tiles) used.insert(t.layer);
      EXPECT_EQ(static_cast<int>(used.size()), l.layers) << l.name << ": an empty layer";
      // The opening level must stay small and flat, and the last one large and tall. The levels
      // between have no size bounds here, only the general checks above.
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
      // Keyed by slot, so walking this map later gives the tiles in slot order, whatever order the
      // file used. The file's own order is kept apart in order, for the check that it was already
      // sorted.
      std::map<int, int> labelOfSlot;
      std::map<std::string, int> labelIds;
      std::vector<TileCoord> order;
      for (const json& r : doc["tileinfos"]) {
        const TileCoord t{Int(r["layerIndex"]), Int(r["gridType"]), Int(r["xPos"]), Int(r["yPos"])};
        // Checked first and fatally, because the centre and the slot index below are both worked
        // out from this coordinate.
        ASSERT_TRUE(IsValidCoord(t)) << file;
        const Vec3f centre = RestingCentre(t);
        EXPECT_NEAR(r["x"].get<double>(), centre.x, 1e-3) << file;
        EXPECT_NEAR(r["y"].get<double>(), centre.y, 1e-3) << file;
        EXPECT_NEAR(r["z"].get<double>(), centre.z, 1e-3) << file;
        const std::string label = r["spriteName"].get<std::string>();
        ASSERT_FALSE(label.empty()) << file;
        // The size is read before the insertion, so ids count up from 0 in order of first
        // appearance: labels A, B, A give 0, 1, 0. For a label already known, emplace inserts
        // nothing and returns the existing entry.
        const int id = labelIds.emplace(label, static_cast<int>(labelIds.size())).first->second;
        EXPECT_TRUE(labelOfSlot.emplace(SlotIndex(t), id).second) << file << ": a tile named twice";
        order.push_back(t);
      }
      // Strictly rising slots. Starting at 1 gives each record a predecessor and makes the loop do
      // nothing for an empty or single-record file.
      for (size_t i = 1; i < order.size(); ++i)
        EXPECT_LT(SlotIndex(order[i - 1]), SlotIndex(order[i])) << file << ": not in board order";
      EXPECT_LE(labelIds.size(), 20u) << file;
      // Equal sizes together with every labelled slot being on the board prove that the two sets
      // are the same. Either check alone would miss a case: one missing tile and one stray tile
      // leave the sizes equal.
      std::set<int> board;
      for (const TileCoord& t : l.tiles) board.insert(SlotIndex(t));
      EXPECT_EQ(labelOfSlot.size(), board.size()) << file;
      for (const auto& [slot, id] : labelOfSlot)
        EXPECT_TRUE(board.count(slot)) << file << ": a record off the board";

      std::vector<TileCoord> tiles;
      std::vector<int> labels;
      // Builds parallel arrays: labels[i] belongs to tiles[i]. Both must be filled in the same
      // pass.
      for (const auto& [slot, id] : labelOfSlot) {
        tiles.push_back(CoordOfSlot(slot));
        labels.push_back(id);
      }
      const SolveResult r = SolveByLabels(tiles, labels);
      ASSERT_TRUE(r.cleared) << l.name << " cannot be cleared from its solution";
      // The replay keeps its own occupancy, so a mistake in the solver's bookkeeping cannot hide
      // itself.
      BoardOccupancy occ;
      for (const TileCoord& t : tiles) occ.Set(t, true);
      for (const auto& [a, b] : r.moves) {
        ASSERT_TRUE(occ.Has(a) && occ.Has(b) && !(a == b)) << l.name;
        // Both tiles are tested while both are still on the board. Removing one first could free
        // the other and let through a pair where one tile blocks its partner.
        ASSERT_FALSE(occ.IsBlocked(a) || occ.IsBlocked(b)) << l.name << ": a blocked tile taken";
        ASSERT_EQ(labelOfSlot[SlotIndex(a)], labelOfSlot[SlotIndex(b)]) << l.name;
        occ.Set(a, false);
        occ.Set(b, false);
      }
      // Legal moves alone do not prove a clear, since a list that stops early would also replay
      // without complaint. An empty board at the end does.
      EXPECT_EQ(occ.Count(), 0) << l.name;
    }
  }
}


// A level's tiles with their solution labels, in the solution's order.
void LevelDeal(const std::string& c, int n, std::vector<TileCoord>& tiles, std::vector<int>& labels) {
  // Appends to both vectors, so the caller must pass them empty. Label ids are numbered by first
  // appearance within this file and mean nothing across levels.
  const json doc = Load("Categories/" + c + "/Solution/" + c + "_" + std::to_string(n) + "_0.txt");
  std::map<std::string, int> ids;
  for (const json& r : doc["tileinfos"]) {
    tiles.push_back({Int(r["layerIndex"]), Int(r["gridType"]), Int(r["xPos"]), Int(r["yPos"])});
    labels.push_back(ids.emplace(r["spriteName"].get<std::string>(), static_cast<int>(ids.size())).first->second);
  }
}

// Whether the tiles can be taken off two free ones at a time until at most one (odd count) is left, by
// trying every free pair of every set.
bool ReferenceOrderExists(const TileRelations& rel, uint32_t left, std::map<uint32_t, bool>& memo) {
  // Bit i of left is tile i, so the mask limits this search to 32 tiles. Faces play no part: any
  // two free tiles may go together. Every step removes two, so parity is fixed: five tiles go to
  // three and then one, which counts as success, while an even board has to reach zero.
  const int count = __builtin_popcount(left);
  if (count <= 1) return count == 0 || rel.Size() % 2 == 1;
  // Different orders of taking tiles lead to the same remaining set. Remembering the answer by
  // mask means a set is worked out once instead of once per order.
  if (auto it = memo.find(left); it != memo.end()) return it->second;
  std::vector<char> present(rel.Size());
  for (int i = 0; i < rel.Size(); ++i) present[i] = (left >> i) & 1;
  std::vector<int> free;
  for (int i = 0; i < rel.Size(); ++i)
    if (present[i] && rel.IsFree(i, present)) free.push_back(i);
  bool ok = false;
  // b starts after a, so a pair is tried once and a tile is not paired with itself. Both loops
  // stop as soon as one pair leads to the end; with fewer than two free tiles ok stays false.
  for (size_t a = 0; a < free.size() && !ok; ++a)
    for (size_t b = a + 1; b < free.size() && !ok; ++b)
      ok = ReferenceOrderExists(rel, left & ~(1u << free[a]) & ~(1u << free[b]), memo);
  return memo[left] = ok;
}

// The boards a player meets: every level's board at its start, and a thousand boards left by random play
// (stopped at a dead end or at a random move). On each the shuffle's outlook is decided, a shuffle of a
// clearable one deals a clearing order, and small ones agree with the plain search.
TEST(Content, ShuffleOutlookIsDecidedOnEveryLevelAndOnBoardsLeftByPlay) {
  // A fixed seed, so a failing board comes up again on the next run.
  Random random(2027);
  int ends = 0, hopeless = 0, checkedSmall = 0;
  // One round covers 17 categories of 25 levels, 425 boards at most, so the first round visits
  // every level before the count can reach 1000 and at least three rounds are needed. Boards
  // cleared completely are not counted, which can add more.
  for (int round = 0; ends < 1000; ++round) {
    for (const std::string& c : kCategories) {
      for (int n = 1; n <= kLevels && ends < 1000; ++n) {
        std::vector<TileCoord> tiles;
        std::vector<int> labels;
        LevelDeal(c, n, tiles, labels);
        const std::string name = c + " level " + std::to_string(n);
        if (round == 0) {
          EXPECT_EQ(ClearableDealOutlook(tiles), DealOutlook::Clearable) << name;
        }
        // Random play: any free pair of one label, up to a random number of moves.
        BoardOccupancy occ;
        for (const TileCoord& t : tiles) occ.Set(t, true);
        // The upper bound is left out of the range, as the index draw below also relies on. With
        // 144 tiles this gives 1 to 72 moves, and 72 would empty the board.
        const int stopAt = random.Range(1, static_cast<int>(tiles.size()) / 2 + 1);
        for (int move = 0; move < stopAt; ++move) {
          // Rebuilt for each move, because taking a pair can free tiles that were blocked before.
          std::vector<std::pair<int, int>> pairs;
          for (size_t a = 0; a < tiles.size(); ++a)
            for (size_t b = a + 1; b < tiles.size(); ++b)
              if (labels[a] == labels[b] && occ.Has(tiles[a]) && occ.Has(tiles[b]) && !occ.IsBlocked(tiles[a]) &&
                  !occ.IsBlocked(tiles[b]))
                pairs.emplace_back(static_cast<int>(a), static_cast<int>(b));
          // A dead end: tiles remain but no free pair matches. The board is kept as it stands and
          // judged below.
          if (pairs.empty()) break;
          const auto [a, b] = pairs[random.Range(0, static_cast<int>(pairs.size()))];
          occ.Set(tiles[a], false);
          occ.Set(tiles[b], false);
        }
        const std::vector<TileCoord> left = occ.OnTiles();
        if (left.empty()) continue;
        ++ends;
        const DealOutlook outlook = ClearableDealOutlook(left);
        ASSERT_NE(outlook, DealOutlook::Unknown) << name << ", " << left.size() << " tiles left";
        hopeless += outlook == DealOutlook::Hopeless;
        const ShuffleDealResult deal = DealShuffle(left, 20, random);
        // A deal hands out faces in pairs, so it can only clear an even board, while the outlook
        // may also call an odd one clearable with a single tile over. The parity test reconciles
        // the two.
        EXPECT_EQ(deal.clearable, outlook == DealOutlook::Clearable && left.size() % 2 == 0) << name;
        if (deal.clearable) {
          BoardOccupancy after;
          for (const TileCoord& t : left) after.Set(t, true);
          // The order holds indexes into left, and deal.faces uses the same indexes. Replaying it
          // shows that the pairs are free when taken and share a face.
          for (const auto& [a, b] : deal.order) {
            ASSERT_FALSE(after.IsBlocked(left[a]) || after.IsBlocked(left[b])) << name;
            ASSERT_EQ(deal.faces[a], deal.faces[b]) << name;
            after.Set(left[a], false);
            after.Set(left[b], false);
          }
          EXPECT_EQ(after.Count(), 0) << name;
        }
        // The plain search can visit a number of masks that doubles with each tile, so it is kept
        // to 20 tiles, about a million masks at worst.
        if (left.size() <= 20) {
          std::map<uint32_t, bool> memo;
          const TileRelations rel = RelationsOfCoords(left);
          // The starting mask has one bit set per tile: for 4 tiles, 16 - 1 = 15, binary 1111.
          EXPECT_EQ(ReferenceOrderExists(rel, (1u << left.size()) - 1, memo), outlook == DealOutlook::Clearable)
              << name << ", " << left.size() << " tiles left";
          ++checkedSmall;
        }
      }
    }
  }
  // The sample holds boards of both kinds, and small ones for the plain search.
  EXPECT_GT(hopeless, 0);
  EXPECT_GT(checkedSmall, 50);
}

}  // namespace
}  // namespace tw
