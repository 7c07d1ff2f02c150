/*
 * Generates several solvable deals for one layout, ranks them by how often a greedy player clears
 * them, and returns one near the requested hardness. Each candidate starts as a removal order of
 * tile pairs, which then get labels and a clear rate. The sorted pool turns hardness into a rank,
 * and candidates are tried outward from it until one passes both the selection rule and the
 * solver.
 */
#include "Solutions.h"

#include <algorithm>
#include <cmath>

#include "DealModel.h"
#include "FirstSelection.h"
#include "Rng.h"
#include "board/rules/LevelSolver.h"

namespace tw::levels {
namespace {

constexpr long kProofStates = 1000000;

// Labels for the pairs in removal order: at most kFaceWindow distinct ones, each reused evenly.
std::vector<int> LabelPairs(int pairs, int style, Rng& rng) {
  const int m = std::min(pairs, kFaceWindow);
  std::vector<int> label(pairs);
  // With 40 pairs and m = 20, style 2 gives pairs 0 and 1 label 0, while the others give it to
  // pairs 0 and 20.
  for (int k = 0; k < pairs; ++k) label[k] = style == 2 ? k * m / pairs : k % m;
  if (style == 0)
    for (int k = pairs - 1; k > 0; --k) std::swap(label[k], label[rng.Below(k + 1)]);
  return label;
}

struct Candidate {
  std::vector<int> labelOfTile;
  int labelCount;
  double rate;
  int index;
};

}  // namespace

SolutionChoice ChooseSolution(const std::vector<TileCoord>& tiles, double hardness, uint64_t seed,
                              int candidates) {
  SolutionChoice out;
  const DealModel model(tiles);
  const int n = model.Size();
  if (n == 0 || n % 2) return out;
  std::vector<Candidate> pool;
  std::vector<std::pair<int, int>> pairs;
  for (int c = 0; c < candidates; ++c) {
    Rng rng(MixSeed(seed, static_cast<uint64_t>(c), 1));
    // The three settings run through 27 combinations before repeating; c = 14 gives layerWeight 2,
    // local 0, style 1.
    const int layerWeight = c % 3, local = (c / 3) % 3 - 1, style = (c / 9) % 3;
    bool found = false;
    for (int attempt = 0; attempt < 40 && !found; ++attempt)
      found = RemovalOrder(model, rng, layerWeight + attempt / 10, local, pairs);
    if (!found) continue;
    const std::vector<int> pairLabel = LabelPairs(static_cast<int>(pairs.size()), style, rng);
    std::vector<int> raw(n);
    for (size_t k = 0; k < pairs.size(); ++k) raw[pairs[k].first] = raw[pairs[k].second] = pairLabel[k];
    // Number labels by first appearance in board order, so equal deals read the same.
    std::vector<int> rename(kFaceWindow, -1);
    Candidate cand{std::vector<int>(n), 0, 0, c};
    for (int i = 0; i < n; ++i) {
      // Raw labels 7, 3, 7 become 0, 1, 0.
      if (rename[raw[i]] < 0) rename[raw[i]] = cand.labelCount++;
      cand.labelOfTile[i] = rename[raw[i]];
    }
    // The seed leaves out c, so all candidates are scored from the same one and their rates
    // compare fairly.
    cand.rate = GreedyClearRate(model, cand.labelOfTile, cand.labelCount, kDifficultyDraws,
                                kFaceWindow, MixSeed(seed, 0xfacefULL));
    pool.push_back(std::move(cand));
  }
  if (pool.empty()) return out;
  std::stable_sort(pool.begin(), pool.end(),
                   [](const Candidate& a, const Candidate& b) { return a.rate > b.rate; });
  out.candidates = static_cast<int>(pool.size());
  out.easiest = pool.front().rate;
  out.hardest = pool.back().rate;
  const int want = static_cast<int>(std::lround(hardness * (pool.size() - 1)));
  // Nearest candidates to the wanted rank first; the shipped levels' selection rule passes over some.
  std::vector<int> order(pool.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  // A deal the first-pair player never clears is left out while gentler hard ones exist.
  auto tooHard = [&](int i) { return pool[i].rate < kMinClearRate; };
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    // Too-hard deals sort last but stay in the list, so they are still tried when the others fail.
    if (tooHard(a) != tooHard(b)) return !tooHard(a);
    // With want = 5 the order is 5, 4, 6, 3, 7: the stable sort puts the easier of two equally
    // distant ranks first.
    return std::abs(a - want) < std::abs(b - want);
  });
  for (int i : order) {
    if (!FirstSelectionAccepts(tiles, pool[i].labelOfTile)) continue;
    const SolveResult proof = SolveByLabels(tiles, pool[i].labelOfTile, kProofStates);
    if (!proof.cleared) continue;
    out.ok = true;
    out.labelOfTile = pool[i].labelOfTile;
    out.labelCount = pool[i].labelCount;
    out.clearRate = pool[i].rate;
    out.solverStates = proof.nodes;
    return out;
  }
  // Here ok is still false, though candidates, easiest and hardest are filled in.
  return out;
}

}  // namespace tw::levels
