#pragma once
// Deals new faces onto the tiles left on the board so that the board can still be cleared whenever any deal
// can clear it. Pairs are chosen by an exact search (board/rules/ClearingOrder.h): two tiles that are free on
// what remains become a pair and leave the board, until nothing (or one tile of an odd count) is left;
// playing the pairs in the order they were chosen clears the board. Two tiles of one face are kept off the same row and column numbers wherever
// that is possible.
#include <vector>

#include "board/rules/TileCoord.h"

namespace tw {

class Random;

struct ShuffleDealResult {
  // Per input tile: the face, an index into the face window 0..faceCount-1; -1 for the one tile of an odd
  // count that is left unpaired (it keeps its face).
  std::vector<int> faces;
  // The pairs in a clearing order (indices into the input), when the deal is clearable.
  std::vector<std::pair<int, int>> order;
  bool clearable = false;  // the pairs above clear the board
  bool ruleKept = false;   // no two tiles of one face share their row and column numbers
};

// Whether some deal of faces onto these tiles can be cleared: Hopeless exactly when no order of removing free
// pairs empties the board (one tile of an odd count may stay), e.g. two tiles stacked on one another or a
// tower taller than the tiles beside it. Unknown only for a made-up board beyond the search's state limit.
enum class DealOutlook { Clearable, Hopeless, Unknown };
DealOutlook ClearableDealOutlook(const std::vector<TileCoord>& tiles);

// tiles: the switched-on tiles (distinct coordinates). faceCount > 0. Never fails: when no clearable
// pairing is found, the tiles are paired at random.
ShuffleDealResult DealShuffle(const std::vector<TileCoord>& tiles, int faceCount, Random& random);

}  // namespace tw
