#include "board/rules/ShuffleDeal.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_set>
#include <utility>

#include "board/rules/FreeTileRule.h"
#include "platform/base/Random.h"

namespace tw {
namespace {

// Search effort per deal; a 144-tile board almost always succeeds on the first greedy descent, and small
// boards are searched exhaustively well within it.
constexpr int kNodeBudget = 4000;

bool SameCell(const TileCoord& a, const TileCoord& b) { return a.xPos == b.xPos && a.yPos == b.yPos; }

template <class T>
void ShuffleVector(std::vector<T>& v, Random& random) {
  for (int i = static_cast<int>(v.size()) - 1; i > 0; --i) std::swap(v[i], v[random.Range(0, i + 1)]);
}

// Depth-first search for a removal order: at each step two tiles free on what remains leave together.
// Boards already shown to fail are remembered so that the search never walks them twice.
class PairSearch {
 public:
  // Without a random source the free tiles are tried in board order.
  PairSearch(const std::vector<TileCoord>& tiles, Random* random) : tiles_(tiles), random_(random) {
    slotToIndex_.fill(-1);
    for (int i = 0; i < static_cast<int>(tiles.size()); ++i) {
      slotToIndex_[SlotIndex(tiles[i])] = i;
      board_.Set(tiles[i], true);
    }
    left_.assign((tiles.size() + 63) / 64, ~uint64_t{0});
    if (tiles.size() % 64) left_.back() = (uint64_t{1} << (tiles.size() % 64)) - 1;
  }

  bool Run(std::vector<std::pair<int, int>>& order) {
    order.clear();
    return Descend(order);
  }
  // The search stopped at its budget: a false from Run proves nothing.
  bool GaveUp() const { return nodes_ > kNodeBudget; }

 private:
  struct Hash {
    size_t operator()(const std::vector<uint64_t>& v) const {
      uint64_t h = 1469598103934665603ull;
      for (uint64_t w : v) h = (h ^ w) * 1099511628211ull;
      return static_cast<size_t>(h);
    }
  };

  bool Descend(std::vector<std::pair<int, int>>& order) {
    if (board_.Count() <= 1) return true;
    if (++nodes_ > kNodeBudget || failed_.count(left_)) return false;
    std::vector<int> free;
    for (const TileCoord& c : board_.FreeTiles()) free.push_back(slotToIndex_[SlotIndex(c)]);
    if (free.size() >= 2) {
      if (random_) ShuffleVector(free, *random_);
      for (size_t i = 0; i < free.size(); ++i) {
        for (size_t j = i + 1; j < free.size(); ++j) {
          const int a = free[i], b = free[j];
          Take(a, false);
          Take(b, false);
          order.emplace_back(a, b);
          if (Descend(order)) return true;
          order.pop_back();
          Take(a, true);
          Take(b, true);
          if (nodes_ > kNodeBudget) return false;
        }
      }
    }
    failed_.insert(left_);
    return false;
  }

  void Take(int i, bool back) {
    board_.Set(tiles_[i], back);
    if (back) left_[i / 64] |= uint64_t{1} << (i % 64);
    else left_[i / 64] &= ~(uint64_t{1} << (i % 64));
  }

  const std::vector<TileCoord>& tiles_;
  Random* random_;
  BoardOccupancy board_;
  std::array<int, kSlots> slotToIndex_;
  std::vector<uint64_t> left_;
  std::unordered_set<std::vector<uint64_t>, Hash> failed_;
  int nodes_ = 0;
};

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
  std::vector<std::pair<int, int>> order;
  PairSearch search(tiles, nullptr);
  if (search.Run(order)) return DealOutlook::Clearable;
  return search.GaveUp() ? DealOutlook::Unknown : DealOutlook::Hopeless;
}

ShuffleDealResult DealShuffle(const std::vector<TileCoord>& tiles, int faceCount, Random& random) {
  ShuffleDealResult result;
  const int n = static_cast<int>(tiles.size());
  result.faces.assign(n, -1);
  if (faceCount < 1) faceCount = 1;

  std::vector<std::pair<int, int>> order;
  // Two tiles on the same row and column numbers overlap, so they are never free together and the search
  // never pairs them; the rule is left to the choice of faces.
  const bool found = PairSearch(tiles, &random).Run(order);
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
