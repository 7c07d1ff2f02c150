#include "board/rules/ShuffleDeal.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "board/rules/ClearingOrder.h"
#include "board/rules/TileRelations.h"
#include "platform/base/Random.h"

namespace tw {
namespace {

// States a question may search. Every board the game loads, and the boards left on them, is decided far
// within it; only a made-up board could exhaust it, and then it counts as unknown.
constexpr long kOrderStates = 2000000;

bool SameCell(const TileCoord& a, const TileCoord& b) { return a.xPos == b.xPos && a.yPos == b.yPos; }

template <class T>
void ShuffleVector(std::vector<T>& v, Random& random) {
  for (int i = static_cast<int>(v.size()) - 1; i > 0; --i) std::swap(v[i], v[random.Range(0, i + 1)]);
}

// Random pairs with no regard to the board: the last resort for a board that no deal can clear.
std::vector<std::pair<int, int>> RandomPairs(int n, Random& random) {
  std::vector<int> idx(n);
  for (int i = 0; i < n; ++i) idx[i] = i;
  ShuffleVector(idx, random);
  std::vector<std::pair<int, int>> pairs;
  for (int i = 0; i + 1 < n; i += 2) pairs.emplace_back(idx[i], idx[i + 1]);
  return pairs;
}

// Gives each pair a random face from the window, avoiding a face that a dealt tile on the same row and
// column numbers already shows. Returns whether that could be kept for every pair.
bool AssignFaces(const std::vector<TileCoord>& tiles, const std::vector<std::pair<int, int>>& pairs,
                 int faceCount, Random& random, std::vector<int>& faces) {
  auto clashes = [&](int face, int a, int b) {
    if (SameCell(tiles[a], tiles[b])) return true;
    for (size_t k = 0; k < tiles.size(); ++k)
      if (faces[k] == face && (SameCell(tiles[k], tiles[a]) || SameCell(tiles[k], tiles[b]))) return true;
    return false;
  };
  bool kept = true;
  for (const auto& [a, b] : pairs) {
    int face = random.Range(0, faceCount);
    if (clashes(face, a, b)) {
      // Walk the window from the drawn face; the first face that fits is as random as the draw.
      int found = -1;
      for (int step = 1; step < faceCount && found < 0; ++step) {
        const int f = (face + step) % faceCount;
        if (!clashes(f, a, b)) found = f;
      }
      if (found >= 0) face = found;
      else kept = false;
    }
    faces[a] = face;
    faces[b] = face;
  }
  return kept;
}

}  // namespace

DealOutlook ClearableDealOutlook(const std::vector<TileCoord>& tiles) {
  switch (FindClearingOrder(RelationsOfCoords(tiles), kOrderStates).verdict) {
    case Clearability::Clearable: return DealOutlook::Clearable;
    case Clearability::Unclearable: return DealOutlook::Hopeless;
    case Clearability::Undecided: break;
  }
  return DealOutlook::Unknown;
}

ShuffleDealResult DealShuffle(const std::vector<TileCoord>& tiles, int faceCount, Random& random) {
  ShuffleDealResult result;
  const int n = static_cast<int>(tiles.size());
  result.faces.assign(n, -1);
  if (faceCount < 1) faceCount = 1;

  // Two tiles on the same row and column numbers overlap, so they are never free together and the search
  // never pairs them; the rule is left to the choice of faces.
  const ClearingOrderAnswer answer = FindClearingOrder(RelationsOfCoords(tiles), kOrderStates, &random);
  std::vector<std::pair<int, int>> order = answer.order;
  const bool found = answer.verdict == Clearability::Clearable;
  // A search that ran out of tiles to pair but left one is only a clearing order for an even count.
  if (found && n % 2 == 0) {
    result.clearable = true;
  } else if (!found) {
    order = RandomPairs(n, random);
  }
  result.order = result.clearable ? order : std::vector<std::pair<int, int>>{};
  result.ruleKept = AssignFaces(tiles, order, faceCount, random, result.faces);
  return result;
}

}  // namespace tw
