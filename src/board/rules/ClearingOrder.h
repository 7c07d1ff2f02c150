#pragma once
// Whether tiles can be taken off two at a time, any two tiles free together, until none is left (one, for an
// odd count): the question a shuffle asks, since it may deal any faces. Exact, for any layout given as tile
// relations. Depth-first over the sets of tiles left, with
// - a bound from the lying-on order alone: a tile with k tiles in a chain under it (itself included) must
//   leave within the first steps that still leave room for k - 1 more, and a tile with k in a chain over it
//   within the last such steps; at two tiles a step, too many tiles in either band ends that set;
// - loose tiles (free, and holding no other tile) told apart only by number, since any one serves as well;
// - pairs searched in full at an ancestor not tried again in the sets that follow from there;
// - sets found hopeless remembered.
#include <utility>
#include <vector>

#include "board/rules/ClearingSolver.h"
#include "board/rules/TileRelations.h"

namespace tw {

class Random;

struct ClearingOrderAnswer {
  Clearability verdict = Clearability::Undecided;
  std::vector<std::pair<int, int>> order;  // tile indices, when clearable
  long states = 0;
};

// With a random source, moves of equal promise are tried in a random order (for dealing); without one the
// search is the same every time.
ClearingOrderAnswer FindClearingOrder(const TileRelations& relations, long stateCap, Random* random = nullptr);

}  // namespace tw
