/*
 * Searches depth first for an order of pair removals that clears the board, where two tiles pair
 * when their labels match and both are free. Each Solve call first makes the removals that cannot
 * hurt, then tries the remaining pairs one by one and recurses. The calls share one board, move
 * list and set of dead positions, so a failed call must put the board and moves back as it found
 * them.
 */
#include "board/LevelSolver.h"

#include <algorithm>
#include <map>
#include <unordered_set>

#include "board/FreeTileRule.h"

namespace tw {
namespace {

class Search {
 public:
  Search(const std::vector<TileCoord>& tiles, const std::vector<int>& labels, long budget)
      : tiles_(tiles), labels_(labels), budget_(budget), on_(tiles.size(), 1) {
    // Blocking is asked of this index, so it has to change together with on_; Remove and Restore
    // do both.
    for (const TileCoord& t : tiles) occ_.Set(t, true);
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
  void Remove(int i) {
    on_[i] = 0;
    occ_.Set(tiles_[i], false);
  }
  void Restore(int i) {
    on_[i] = 1;
    occ_.Set(tiles_[i], true);
  }
  uint64_t Key() const {
    uint64_t h = 1469598103934665603ULL;
    // Tile and state give one distinct number: tile 3 mixes in 6 when off and 7 when on.
    for (size_t i = 0; i < on_.size(); ++i) h = (h ^ (on_[i] + 2 * i)) * 1099511628211ULL;
    return h;
  }

  bool Solve() {
    if (gaveUp_) return false;
    // With a budget of 5, the sixth call gives up, and gaveUp_ then ends every call above it.
    if (++nodes_ > budget_) {
      gaveUp_ = true;
      return false;
    }
    const size_t movesBefore = moves_.size();
    std::vector<int> removed;
    auto undo = [&] {
      // Covers only the forced removals of this call; the branches below take back their own.
      for (int i : removed) Restore(i);
      moves_.resize(movesBefore);
    };
    // Clear every label whose remaining tiles are all free; repeat while that changes the board.
    for (bool again = true; again;) {
      again = false;
      std::map<int, std::vector<int>> remaining, free;
      for (size_t i = 0; i < tiles_.size(); ++i) {
        if (!on_[i]) continue;
        remaining[labels_[i]].push_back(static_cast<int>(i));
        if (!occ_.IsBlocked(tiles_[i])) free[labels_[i]].push_back(static_cast<int>(i));
      }
      if (remaining.empty()) return true;
      for (const auto& [label, all] : remaining) {
        const auto f = free.find(label);
        // Removing a whole free label only unblocks others, so it needs no branching. An odd count
        // would leave one tile over, so it is skipped.
        if (f == free.end() || f->second.size() != all.size() || all.size() % 2 != 0) continue;
        for (size_t k = 0; k + 1 < all.size(); k += 2) moves_.emplace_back(all[k], all[k + 1]);
        for (int i : all) Remove(i), removed.push_back(i);
        again = true;
      }
      // Both maps are out of date after a removal, so the board is scanned again.
      if (again) continue;
      if (dead_.count(Key())) break;
      // Branch. A free tile lying over a tile of its own label can never pair with that one, so
      // pairs of such covering tiles come first, then higher tiles, then board order.
      struct Choice {
        int cover, height, a, b;
      };
      std::vector<Choice> choices;
      for (const auto& [label, f] : free) {
        if (f.size() < 2) continue;
        std::vector<int> covers(f.size(), 0);
        for (size_t k = 0; k < f.size(); ++k)
          for (int s : remaining[label])
            if (s != f[k] && (ProbeHitMask(tiles_[s], tiles_[f[k]]) & kUpProbeBits)) covers[k] = 1;
        for (size_t a = 0; a < f.size(); ++a)
          for (size_t b = a + 1; b < f.size(); ++b)
            choices.push_back({covers[a] + covers[b], tiles_[f[a]].layer + tiles_[f[b]].layer, f[a], f[b]});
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
        Restore(ch.a);
        Restore(ch.b);
        if (gaveUp_) {
          undo();
          return false;
        }
      }
      // Every branch has been restored, so this is the key tested above. Giving up returns
      // earlier, so an unfinished position is never marked dead.
      dead_.insert(Key());
      break;
    }
    undo();
    return false;
  }

  const std::vector<TileCoord>& tiles_;
  const std::vector<int>& labels_;
  long budget_;
  std::vector<uint8_t> on_;
  BoardOccupancy occ_;
  std::vector<std::pair<int, int>> moves_;
  std::unordered_set<uint64_t> dead_;
  long nodes_ = 0;
  bool gaveUp_ = false;
};

}  // namespace

SolveResult SolveByLabels(const std::vector<TileCoord>& tiles, const std::vector<int>& labels,
                          long stateBudget) {
  // Labels match tiles by position, so lists of unequal length give a default result without a
  // search.
  if (tiles.size() != labels.size()) return SolveResult{};
  return Search(tiles, labels, stateBudget).Run();
}

}  // namespace tw
