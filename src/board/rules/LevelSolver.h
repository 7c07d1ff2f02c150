#pragma once
// Proves that a labelled deal can be cleared: searches for an order of removing free pairs of equal
// labels, with the game's free-tile rule, until the board is empty.
#include <utility>
#include <vector>

#include "board/rules/TileCoord.h"

namespace tw {

struct SolveResult {
  bool cleared = false;
  // The pairs in removal order when cleared.
  std::vector<std::pair<TileCoord, TileCoord>> moves;
  long nodes = 0;     // search states visited
  bool gaveUp = false;  // stopped at the state budget before deciding
};

// tiles[i] carries labels[i]; tiles must be distinct valid slots. The game's free-tile rule over these
// tiles, searched by ClearingSolver (board/rules/ClearingSolver.h).
SolveResult SolveByLabels(const std::vector<TileCoord>& tiles, const std::vector<int>& labels,
                          long stateBudget = 200000);

}  // namespace tw
