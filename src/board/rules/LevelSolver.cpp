/*
 * Turns coordinates and labels into a ClearingSolver search that starts with every tile present,
 * then maps the plan's tile indices back to coordinates.
 */
#include "board/rules/LevelSolver.h"

#include "board/rules/ClearingSolver.h"
#include "board/rules/TileRelations.h"

namespace tw {

SolveResult SolveByLabels(const std::vector<TileCoord>& tiles, const std::vector<int>& labels,
                          long stateBudget) {
  SolveResult r;
  // Unequal lengths give the default result: not cleared, not given up, no nodes.
  if (tiles.size() != labels.size()) return r;
  ClearingSolver solver(RelationsOfCoords(tiles), labels);
  const ClearingAnswer a = solver.Solve(std::vector<char>(tiles.size(), 1), stateBudget);
  r.cleared = a.verdict == Clearability::Clearable;
  r.gaveUp = a.verdict == Clearability::Undecided;
  r.nodes = a.states;
  for (const auto& [x, y] : a.plan) r.moves.emplace_back(tiles[x], tiles[y]);
  return r;
}

}  // namespace tw
