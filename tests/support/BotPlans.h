#pragma once
// What the bots that play the game through automation share: the catalog's category names, and a plan
// for the board as the "board" dump section describes it.
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/rules/LevelSolver.h"
#include "board/rules/TileCoord.h"

namespace tw::test {

// The category names of the game's own catalog, in file order.
inline std::vector<std::string> CatalogCategories() {
  std::ifstream f(std::filesystem::path(TILEWISE_ASSETS_DIR) / "Gamedata" / "GameData.json");
  const nlohmann::json doc = nlohmann::json::parse(f, nullptr, false);
  std::vector<std::string> names;
  if (doc.is_object() && doc.contains("Categories"))
    for (const nlohmann::json& c : doc["Categories"]) names.push_back(c.value("name", ""));
  return names;
}

// The tiles of a dumped board, each face name turned into a label for the solver.
struct DumpedBoard {
  std::vector<TileCoord> tiles;
  std::vector<int> labels;
  SolveResult Solve(long stateBudget) const { return SolveByLabels(tiles, labels, stateBudget); }
};

inline DumpedBoard ReadDumpedBoard(const nlohmann::json& board) {
  DumpedBoard out;
  std::map<std::string, int> faceIds;
  for (const nlohmann::json& t : board["tiles"]) {
    out.tiles.push_back({t["layer"], t["grid"], t["xPos"], t["yPos"]});
    out.labels.push_back(
        faceIds.emplace(t["faceName"].get<std::string>(), static_cast<int>(faceIds.size())).first->second);
  }
  return out;
}

}  // namespace tw::test
