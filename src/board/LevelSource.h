#pragma once
// What the board reads of the catalog and the selection: which level is chosen and its layout. The catalog
// and the player's records live above the board; their controller hands itself in through this.
#include <string>
#include <vector>

#include "board/rules/LayoutText.h"

namespace tw {

class LevelSource {
 public:
  virtual ~LevelSource() = default;
  virtual const std::string& SelectedCategory() const = 0;
  virtual int SelectedLevel() const = 0;
  // The number of layers the level's layout lists (0 when it has none or is missing).
  virtual int GetNumberOfLayers(int levelNumber, const std::string& categoryName) const = 0;
  // Reads the level's layout into LoadedLayers().
  virtual void LoadGameData(int levelNumber, const std::string& categoryName) = 0;
  virtual const std::vector<LayerData>& LoadedLayers() const = 0;
};

}  // namespace tw
