#include "FirstSelection.h"

#include "board/rules/LevelSolver.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

#include "board/rules/FreeTileRule.h"

namespace tw::levels {
namespace {

// The shipped levels chose among their candidate deals with this search and its budget: a candidate it could
// not finish within the budget was passed over (every candidate is clearable, being dealt backwards). The
// selection keeps that rule so that the shipped levels are made again byte for byte; whether the chosen deal
// clears is proven by the game's solver.
constexpr long kFirstSelectionBudget = 20000;

class Search {
 public:
  Search(const std::vector<TileCoord>& tiles, const std::vector<int>& labels, long budget)
      : tiles_(tiles), budget_(budget), on_(tiles.size(), 1), free_(tiles.size(), 0) {
    const int n = static_cast<int>(tiles.size());
    // Dense label numbers, so per-label tables are plain vectors.
    std::vector<int> seen;
    for (int l : labels) {
      auto it = std::find(seen.begin(), seen.end(), l);
      label_.push_back(static_cast<int>(it - seen.begin()));
      if (it == seen.end()) seen.push_back(l);
    }
    labelCount_ = static_cast<int>(seen.size());
    remaining_.assign(labelCount_, 0);
    for (int l : label_) ++remaining_[l];
    // Which tiles each tile can block, to keep the free marks current and to rank moves. Tiles
    // further apart than the probes reach are skipped without probing.
    dependents_.resize(n);
    lyingOn_.resize(n);
    covers_.resize(n);
    for (int t = 0; t < n; ++t)
      for (int u = 0; u < n; ++u) {
        if (u == t || std::abs(LatticeX(tiles[t]) - LatticeX(tiles[u])) > 3 ||
            std::abs(LatticeZ(tiles[t]) - LatticeZ(tiles[u])) > 3)
          continue;
        const uint32_t m = ProbeHitMask(tiles[t], tiles[u]);
        if (!m) continue;
        dependents_[u].push_back(t);
        if (m & kUpProbeBits) {
          lyingOn_[t].push_back(u);
          if (label_[t] == label_[u]) covers_[u] = 1;
        }
      }
    // above_[t]: the tiles that must leave before t can ever be free, because they lie on it or
    // on a tile lying on it. Two tiles of one label in that relation can never be paired.
    above_.assign(n, std::vector<uint64_t>((n + 63) / 64, 0));
    for (int t = 0; t < n; ++t)
      for (int u : lyingOn_[t]) above_[t][u >> 6] |= uint64_t{1} << (u & 63);
    for (bool grew = true; grew;) {
      grew = false;
      for (int t = 0; t < n; ++t)
        for (int u : lyingOn_[t])
          for (size_t w = 0; w < above_[t].size(); ++w) {
            const uint64_t merged = above_[t][w] | above_[u][w];
            if (merged != above_[t][w]) above_[t][w] = merged, grew = true;
          }
    }
    for (const TileCoord& t : tiles) occ_.Set(t, true);
    for (int i = 0; i < n; ++i) free_[i] = !occ_.IsBlocked(tiles[i]);
  }

  SolveResult Run() {
    SolveResult r;
    r.cleared = Solve();
    r.nodes = nodes_;
    r.gaveUp = gaveUp_;
    if (r.cleared)
      for (const auto& [a, b] : moves_) r.moves.emplace_back(tiles_[a], tiles_[b]);
    return r;
  }

 private:
  void Refresh(int i) {
    for (int d : dependents_[i])
      if (on_[d]) free_[d] = !occ_.IsBlocked(tiles_[d]);
  }
  void Remove(int i) {
    on_[i] = 0;
    --remaining_[label_[i]];
    occ_.Set(tiles_[i], false);
    Refresh(i);
  }
  void Restore(int i) {
    on_[i] = 1;
    ++remaining_[label_[i]];
    occ_.Set(tiles_[i], true);
    free_[i] = !occ_.IsBlocked(tiles_[i]);
    Refresh(i);
  }
  bool Above(int a, int b) const { return (above_[b][a >> 6] >> (a & 63)) & 1; }
  bool Compatible(int a, int b) const { return !Above(a, b) && !Above(b, a); }
  // Whether the tiles can be split into pairs none of which has one tile over the other.
  bool Pairable(std::vector<int>& rest) const {
    if (rest.empty()) return true;
    const int x = rest.back();
    rest.pop_back();
    for (size_t k = 0; k < rest.size(); ++k) {
      if (!Compatible(x, rest[k])) continue;
      std::swap(rest[k], rest.back());
      const int y = rest.back();
      rest.pop_back();
      const bool ok = Pairable(rest);
      rest.push_back(y);
      std::swap(rest[k], rest.back());
      if (ok) {
        rest.push_back(x);
        return true;
      }
    }
    rest.push_back(x);
    return false;
  }
  // A label whose remaining tiles cannot be paired up makes the board unclearable.
  bool Hopeless() const {
    std::vector<std::vector<int>> byLabel(labelCount_);
    for (size_t i = 0; i < tiles_.size(); ++i)
      if (on_[i]) byLabel[label_[i]].push_back(static_cast<int>(i));
    for (std::vector<int>& tiles : byLabel)
      if (tiles.size() % 2 || !Pairable(tiles)) return true;
    return false;
  }
  uint64_t Key() const {
    uint64_t h = 1469598103934665603ULL;
    for (size_t i = 0; i < on_.size(); ++i) h = (h ^ (on_[i] + 2 * i)) * 1099511628211ULL;
    return h;
  }

  bool Solve() {
    if (++nodes_ > budget_) {
      gaveUp_ = true;
      return false;
    }
    const size_t movesBefore = moves_.size();
    std::vector<int> removed;
    auto undo = [&] {
      for (auto it = removed.rbegin(); it != removed.rend(); ++it) Restore(*it);
      moves_.resize(movesBefore);
    };
    std::vector<std::vector<int>> free(labelCount_);
    // Clear every label whose remaining tiles are all free (that never hurts: removing tiles
    // only frees others); repeat while that changes the board.
    for (bool again = true; again;) {
      again = false;
      for (auto& f : free) f.clear();
      int left = 0;
      for (size_t i = 0; i < tiles_.size(); ++i) {
        if (!on_[i]) continue;
        ++left;
        if (free_[i]) free[label_[i]].push_back(static_cast<int>(i));
      }
      if (left == 0) return true;
      for (int l = 0; l < labelCount_; ++l) {
        const std::vector<int>& f = free[l];
        if (f.empty() || static_cast<int>(f.size()) != remaining_[l] || f.size() % 2) continue;
        for (size_t k = 0; k + 1 < f.size(); k += 2) moves_.emplace_back(f[k], f[k + 1]);
        for (int i : f) Remove(i), removed.push_back(i);
        again = true;
      }
    }
    if (dead_.count(Key()) || Hopeless()) {
      undo();
      return false;
    }
    // Branch. A free tile lying over a tile of its own label can never pair with that one, so
    // pairs of such covering tiles come first, then higher tiles.
    struct Choice {
      int cover, height, a, b;
    };
    std::vector<Choice> choices;
    for (int l = 0; l < labelCount_; ++l) {
      const std::vector<int>& f = free[l];
      for (size_t i = 0; i < f.size(); ++i)
        for (size_t j = i + 1; j < f.size(); ++j)
          choices.push_back({covers_[f[i]] + covers_[f[j]], tiles_[f[i]].layer + tiles_[f[j]].layer,
                             f[i], f[j]});
    }
    std::stable_sort(choices.begin(), choices.end(), [](const Choice& x, const Choice& y) {
      return x.cover != y.cover ? x.cover > y.cover : x.height > y.height;
    });
    for (const Choice& ch : choices) {
      Remove(ch.a);
      Remove(ch.b);
      moves_.emplace_back(ch.a, ch.b);
      if (Solve()) return true;
      moves_.pop_back();
      Restore(ch.b);
      Restore(ch.a);
      if (gaveUp_) break;
    }
    if (!gaveUp_) dead_.insert(Key());
    undo();
    return false;
  }

  const std::vector<TileCoord>& tiles_;
  long budget_;
  std::vector<int> label_;
  int labelCount_ = 0;
  std::vector<int> remaining_;
  std::vector<std::vector<int>> dependents_;
  std::vector<std::vector<int>> lyingOn_;        // per tile: tiles its upward probes meet
  std::vector<std::vector<uint64_t>> above_;
  std::vector<uint8_t> covers_;
  std::vector<uint8_t> on_, free_;
  BoardOccupancy occ_;
  std::vector<std::pair<int, int>> moves_;
  std::unordered_set<uint64_t> dead_;
  long nodes_ = 0;
  bool gaveUp_ = false;
};

}  // namespace

bool FirstSelectionAccepts(const std::vector<TileCoord>& tiles, const std::vector<int>& labels) {
  if (tiles.size() != labels.size()) return false;
  return Search(tiles, labels, kFirstSelectionBudget).Run().cleared;
}

}  // namespace tw::levels
