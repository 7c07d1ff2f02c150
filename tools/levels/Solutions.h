#pragma once
// Solutions of one layout: built backwards from the free-tile rule (two free tiles share a label,
// leave, repeat), scored by how often a first-pair player clears them, and proven by the solver.
#include <string>
#include <vector>

#include "board/rules/TileCoord.h"

namespace tw::levels {

struct SolutionChoice {
  bool ok = false;
  std::vector<int> labelOfTile;  // per tile in board order; labels numbered by first appearance
  int labelCount = 0;
  double clearRate = 0;          // of the chosen solution
  double easiest = 0, hardest = 0;  // over all generated candidates
  int candidates = 0;
  long solverStates = 0;
};

constexpr int kFaceWindow = 20;
constexpr int kDifficultyDraws = 200;
constexpr double kMinClearRate = 0.02;

// hardness 0 picks the candidate the greedy player clears most often, 1 the one it clears least.
SolutionChoice ChooseSolution(const std::vector<TileCoord>& tiles, double hardness, uint64_t seed,
                              int candidates);

}  // namespace tw::levels
