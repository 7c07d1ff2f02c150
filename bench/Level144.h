#pragma once
// The benchmarks' board: the first level of the catalog with 144 tiles.
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "board/rules/LayoutText.h"
#include "board/rules/TileCoord.h"
#include "platform/Resources.h"

namespace tw {

// The first level of the catalog with 144 tiles (the largest one when none has that many).
inline std::pair<std::string, int> LevelWith144Tiles(const Resources& resources) {
  constexpr size_t kTiles = 144;
  std::pair<std::string, int> best{"Welcome", 1};
  size_t bestCount = 0;
  const auto catalog = nlohmann::json::parse(resources.LoadText("Gamedata/GameData").value_or("{}"), nullptr, false);
  if (!catalog.is_object() || !catalog.contains("Categories")) return best;
  for (const auto& c : catalog["Categories"]) {
    const std::string name = c.value("name", "");
    for (int n = 1; n <= 25; ++n) {
      const auto text = resources.LoadText("Categories/" + name + "/Levels/level_" + std::to_string(n));
      if (!text) continue;
      size_t count = 0;
      for (const LayerData& layer : ParseLayout(*text, kLayers).data) count += layer.tilesData.size();
      if (count == kTiles) return {name, n};
      if (count > bestCount) best = {name, n}, bestCount = count;
    }
  }
  return best;
}

}  // namespace tw
