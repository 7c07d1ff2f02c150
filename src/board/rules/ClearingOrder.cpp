/*
 * Searches depth first for an order that takes the tiles away two at a time; any two free tiles
 * make a pair, since faces play no part here. Each position is checked against known dead ones and
 * a bound on chain lengths, then its pairs are tried from the highest score down. The answer is an
 * order, a proof that none exists, or undecided when the state cap ends the search.
 */
#include "board/rules/ClearingOrder.h"

#include <algorithm>
#include <memory>

#include "board/rules/TileFreedom.h"
#include "platform/base/Random.h"

namespace tw {
namespace {

template <int W>
class OrderSearch {
 public:
  using Bits = TileBits<W>;

  OrderSearch(const TileRelations& rel, Random* random)
      : n_(rel.Size()), random_(random), freedom_(rel), under_(TilesUnder(rel)), bottomUp_(BottomUpOrder(rel)) {
    overList_.assign(n_, {});
    for (int t = 0; t < n_; ++t) overList_[t] = rel.tiles[t].over;
    below_.assign(n_, 0);
    above_.assign(n_, 0);
  }

  ClearingOrderAnswer Run(long cap) {
    Bits rem;
    for (int i = 0; i < n_; ++i) rem.Set(i);
    const Bits free = freedom_.FreeAmong(rem);
    cap_ = cap;
    ClearingOrderAnswer a;
    const int r = Search(rem, free, {});
    a.states = states_;
    a.verdict = r == kWin ? Clearability::Clearable : r == kDead ? Clearability::Unclearable : Clearability::Undecided;
    if (r == kWin) a.order = path_;
    return a;
  }

 private:
  // A cut is kept apart from a dead end: it unwinds the whole search and is not put in dead_,
  // because it proves nothing about the position.
  enum { kDead = 0, kWin = 1, kCut = 2 };
  struct Move {
    int a, b, score;
  };

  // The chain lengths under and over every remaining tile, and the band bound; false when it fails.
  bool WithinBounds(const Bits& rem) {
    const int count = rem.Count();
    const int steps = count / 2, spare = count % 2;  // an odd count leaves one tile that need not go
    // Going bottom up, the chains of the tiles under t are already known when t takes the longest
    // of them plus one.
    for (int t : bottomUp_) {
      if (!rem.Test(t)) continue;
      int h = 1;
      for (int s : under_[t])
        if (rem.Test(s)) h = std::max(h, below_[s] + 1);
      below_[t] = h;
    }
    for (auto it = bottomUp_.rbegin(); it != bottomUp_.rend(); ++it) {
      const int t = *it;
      if (!rem.Test(t)) continue;
      int h = 1;
      for (int u : overList_[t])
        if (rem.Test(u)) h = std::max(h, above_[u] + 1);
      above_[t] = h;
    }
    std::vector<int>& low = scratchLow_;
    std::vector<int>& high = scratchHigh_;
    low.assign(count + 2, 0);
    high.assign(count + 2, 0);
    rem.ForEach([&](int t) {
      ++low[std::min(below_[t], count + 1)];
      ++high[std::min(above_[t], count + 1)];
    });
    // Tiles with a chain of at least j under them leave within the first steps - j + 1 steps.
    int atLeastLow = 0, atLeastHigh = 0;
    for (int j = count + 1; j >= 2; --j) {
      atLeastLow += low[j];
      atLeastHigh += high[j];
      // With 10 tiles there are 5 steps, so for j = 5 the room is 2, and three tiles with chains
      // that long fail the bound. For j above steps only the spare tile of an odd count is
      // allowed.
      const int room = 2 * (steps - j + 1) + spare;
      if (atLeastLow > std::max(room, spare) || atLeastHigh > std::max(room, spare)) return false;
    }
    return true;
  }

  int Search(Bits rem, Bits free, const std::vector<std::pair<int, int>>& asleep) {
    const int count = rem.Count();
    if (count <= 1 && (count == 0 || n_ % 2 == 1)) return kWin;
    // Checked before the state is counted, so meeting a dead position again uses up none of the
    // cap.
    if (dead_.Contains(rem)) return kDead;
    if (++states_ > cap_) return kCut;
    auto hopeless = [&] {
      dead_.Insert(rem);
      return kDead;
    };
    if (!WithinBounds(rem)) return hopeless();
    std::vector<int> held, loose;
    (rem & free).ForEach([&](int t) { (freedom_.HoldsAny(t, rem) ? held : loose).push_back(t); });
    std::vector<std::pair<int, int>> never;
    for (const auto& p : asleep)
      if (rem.Test(p.first) && rem.Test(p.second)) never.push_back(p);
    auto asleepHere = [&](int a, int b) {
      for (const auto& p : never)
        if ((p.first == a && p.second == b) || (p.first == b && p.second == a)) return true;
      return false;
    };
    // Highest first: the tiles with the longest chains under them hold up the most steps.
    std::vector<Move> moves;
    auto add = [&](int a, int b, int bonus) {
      if (asleepHere(a, b)) return;
      const int noise = random_ ? random_->Range(0, 4) : 0;
      // Bonus and noise together stay below 16, so chain length decides first: a held pair with
      // chains of 3 and 2 scores 16 * 5 + 8 = 88 before noise. Deeper calls overwrite below_, so
      // the scores must be fixed before the first descent.
      moves.push_back({a, b, 16 * (below_[a] + below_[b]) + bonus + noise});
    };
    for (size_t i = 0; i < held.size(); ++i)
      for (size_t j = i + 1; j < held.size(); ++j) add(held[i], held[j], 8);
    // Loose tiles hold nothing that remains, so one can stand for the others: 3 held and 4 loose
    // tiles give at most 3 + 3 + 1 = 7 pairs to try, not 21.
    if (!loose.empty()) {
      for (int h : held) add(h, loose.front(), 4);
      if (loose.size() >= 2) add(loose[0], loose[1], 0);
    }
    std::stable_sort(moves.begin(), moves.end(), [](const Move& x, const Move& y) { return x.score > y.score; });
    for (const Move& m : moves) {
      Bits r2 = rem, f2 = free;
      freedom_.Take(m.a, m.b, r2, f2);
      path_.emplace_back(m.a, m.b);
      const int r = Search(r2, f2, never);
      if (r == kWin) return kWin;
      path_.pop_back();
      if (r == kCut) return kCut;
      // Taking this failed pair after a later one would only reach a position its own branch has
      // covered, so the later branches skip it while both tiles remain.
      never.emplace_back(m.a, m.b);
    }
    return hopeless();
  }

  int n_;
  Random* random_;
  TileFreedom<W> freedom_;
  std::vector<std::vector<int>> under_, overList_;
  std::vector<int> bottomUp_, below_, above_, scratchLow_, scratchHigh_;
  TileBitsSet<W> dead_;
  long states_ = 0, cap_ = 0;
  std::vector<std::pair<int, int>> path_;
};

template <int W>
ClearingOrderAnswer RunWith(const TileRelations& rel, long cap, Random* random) {
  auto search = std::make_unique<OrderSearch<W>>(rel, random);
  return search->Run(cap);
}

}  // namespace

ClearingOrderAnswer FindClearingOrder(const TileRelations& relations, long stateCap, Random* random) {
  // Sizes the bit sets in 64-bit words: 144 tiles need 3. Above 84 words, or 5376 tiles, no search
  // runs and the default answer is returned.
  const int words = (relations.Size() + 63) / 64;
  if (words <= 1) return RunWith<1>(relations, stateCap, random);
  if (words <= 2) return RunWith<2>(relations, stateCap, random);
  if (words <= 3) return RunWith<3>(relations, stateCap, random);
  if (words <= 4) return RunWith<4>(relations, stateCap, random);
  if (words <= 8) return RunWith<8>(relations, stateCap, random);
  if (words <= 16) return RunWith<16>(relations, stateCap, random);
  if (words <= 84) return RunWith<84>(relations, stateCap, random);
  return {};
}

}  // namespace tw
