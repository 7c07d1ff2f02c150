#include "board/rules/ClearingSolver.h"

#include <algorithm>

#include "board/rules/TileFreedom.h"

namespace tw {

struct ClearingSolver::Core {
  virtual ~Core() = default;
  virtual ClearingAnswer Solve(const std::vector<char>& present, long stateCap, SearchStop* stop) = 0;
  virtual long Remembered() const = 0;
  virtual void Forget() = 0;
};

namespace {

// States of the shortest restart run; later runs are Luby multiples of it.
constexpr long kRestartUnit = 128;
// The spread of the random part of the move order in restarted runs (the freeing part counts 8 a tile).
constexpr int kNoise = 64;
// Visits of the search between two questions to a SearchStop.
constexpr long kStopEvery = 4;

template <int W>
class SolverCore final : public ClearingSolver::Core {
 public:
  using Bits = TileBits<W>;

  SolverCore(const TileRelations& rel, const std::vector<int>& faces, size_t rememberLimit)
      : rememberLimit_(rememberLimit), n_(rel.Size()), freedom_(rel), under_(TilesUnder(rel)), bottomUp_(BottomUpOrder(rel)) {
    // Dense face numbers, so per-face tables are plain vectors.
    std::vector<int> seen;
    face_.resize(n_);
    for (int i = 0; i < n_; ++i) {
      auto it = std::find(seen.begin(), seen.end(), faces[i]);
      face_[i] = static_cast<int>(it - seen.begin());
      if (it == seen.end()) seen.push_back(faces[i]);
    }
    faceCount_ = static_cast<int>(seen.size());
    faceMask_.assign(faceCount_, Bits{});
    for (int i = 0; i < n_; ++i) faceMask_[face_[i]].Set(i);
    desc_.assign(n_, Bits{});
    mate_.assign(n_, -1);
    count_.assign(faceCount_, 0);
    group_.assign(faceCount_, {});
    valid_.assign(faceCount_, 0);
  }

  ClearingAnswer Solve(const std::vector<char>& present, long stateCap, SearchStop* stop) override {
    // Giving the memory back comes first, so a question held to a slice of time pays for it within the slice.
    if (dead_.Size() > rememberLimit_) dead_.Clear();
    Bits rem;
    for (int i = 0; i < n_ && i < static_cast<int>(present.size()); ++i)
      if (present[i]) rem.Set(i);
    const Bits free = freedom_.FreeAmong(rem);
    // Restarts after growing numbers of states (1, 1, 2, 1, 1, 2, 4, ... times a unit), each with the moves of
    // equal promise in another order: a clearing missed by an early wrong choice is found by a later run,
    // while every hopeless set proven on the way stays known.
    // A question about the same board as the last one, cut short, goes on where that one stopped.
    if (!(resume_ && rem == lastRem_)) run_ = 1, runUsed_ = 0;
    long used = 0;
    int r = kCut;
    stop_ = stop;
    stopped_ = false;
    while (r == kCut && used < stateCap && !stopped_) {
      const long runCap = kRestartUnit * Luby(run_);
      states_ = 0;
      cap_ = std::min(stateCap - used, runCap - runUsed_);
      jitter_ = run_ == 1 ? 0 : static_cast<uint64_t>(run_) * 0x9e3779b97f4a7c15ull + static_cast<uint64_t>(runUsed_);
      path_.clear();
      r = Search(rem, free, {});
      const long spent = std::min(states_, cap_);
      used += spent;
      runUsed_ += spent;
      if (r == kCut && runUsed_ >= runCap) ++run_, runUsed_ = 0;
    }
    resume_ = r == kCut;
    lastRem_ = rem;
    ClearingAnswer answer;
    answer.states = used;
    answer.verdict = r == kWin ? Clearability::Clearable
                     : r == kDead ? Clearability::Unclearable
                                  : Clearability::Undecided;
    if (r == kWin) answer.plan = path_;
    return answer;
  }
  long Remembered() const override { return static_cast<long>(dead_.Size()); }
  void Forget() override { dead_.Clear(); }

 private:
  enum { kDead = 0, kWin = 1, kCut = 2 };
  struct Move {
    int a, b, score;
  };

  // desc_[t]: the tiles that must leave strictly after t, from the lying-on relation among the remaining
  // tiles and the fixed pairs (mate_, leaving together). False when some tile would have to leave after itself
  // or after its mate.
  bool OrderClosure(const Bits& rem) {
    rem.ForEach([&](int t) { desc_[t] = Bits{}; });
    // bottomUp_ has every tile after the tiles it lies on, so a pass mostly sees finished lower sets; the
    // fixed pairs can need more passes.
    for (bool changed = true; changed;) {
      changed = false;
      for (int t : bottomUp_) {
        if (!rem.Test(t)) continue;
        Bits d = desc_[t];
        for (int s : under_[t]) {
          if (!rem.Test(s)) continue;
          d.Set(s);
          if (mate_[s] >= 0) d.Set(mate_[s]);
          d |= desc_[s];
        }
        if (mate_[t] >= 0) d |= desc_[mate_[t]];
        if (!(d == desc_[t])) desc_[t] = d, changed = true;
      }
    }
    bool ok = true;
    rem.ForEach([&](int t) {
      if (desc_[t].Test(t) || (mate_[t] >= 0 && desc_[t].Test(mate_[t]))) ok = false;
    });
    return ok;
  }
  bool Ordered(int x, int y) const { return desc_[x].Test(y) || desc_[y].Test(x); }

  // Which pairing of a four-tile group takes x and y together: bit 1 for (0,1)+(2,3), 2 for (0,2)+(1,3), 4 for
  // (0,3)+(1,2).
  int PairingOf(int x, int y) const {
    const auto& g = group_[face_[x]];
    auto at = [&](int t) { return static_cast<int>(std::find(g.begin(), g.end(), t) - g.begin()); };
    const int i = std::min(at(x), at(y)), j = std::max(at(x), at(y));
    return (i == 0 && j == 1) || (i == 2 && j == 3) ? 1 : (i == 0 && j == 2) || (i == 1 && j == 3) ? 2 : 4;
  }

  // The critical-group reasoning over the remaining tiles; false when they cannot be cleared. `never` holds
  // pairs that no clearing from here takes.
  bool Analyse(const Bits& rem, const std::vector<std::pair<int, int>>& never) {
    rem.ForEach([&](int t) { mate_[t] = -1; });
    for (int f = 0; f < faceCount_; ++f) {
      const Bits g = rem & faceMask_[f];
      const int c = g.Count();
      count_[f] = c;
      if (c & 1) return false;
      if (c == 2 || c == 4) {
        int k = 0;
        g.ForEach([&](int t) { group_[f][k++] = t; });
        valid_[f] = 7;
      }
    }
    for (const auto& [x, y] : never) {
      const int f = face_[x];
      if (count_[f] == 2) return false;
      if (count_[f] == 4) valid_[f] &= ~PairingOf(x, y);
    }
    for (int f = 0; f < faceCount_; ++f) {
      if (count_[f] == 2) Pair(group_[f][0], group_[f][1]);
      if (count_[f] == 4 && !Fix(f, valid_[f])) return false;
    }
    for (;;) {
      if (!OrderClosure(rem)) return false;
      bool fixed = false;
      for (int f = 0; f < faceCount_; ++f) {
        if (count_[f] != 4) continue;
        const auto& [a, b, c, d] = group_[f];
        int v = 0;
        if (!Ordered(a, b) && !Ordered(c, d)) v |= 1;
        if (!Ordered(a, c) && !Ordered(b, d)) v |= 2;
        if (!Ordered(a, d) && !Ordered(b, c)) v |= 4;
        v &= valid_[f];
        if (v == valid_[f]) continue;
        valid_[f] = v;
        if (!Fix(f, v)) return false;
        fixed = fixed || std::popcount(static_cast<unsigned>(v)) == 1;
      }
      if (!fixed) return true;
    }
  }
  // Pairs the group's tiles when one pairing is left; false when none is.
  bool Fix(int f, int v) {
    const auto& [a, b, c, d] = group_[f];
    if (v == 0) return false;
    if (v == 1) Pair(a, b), Pair(c, d);
    if (v == 2) Pair(a, c), Pair(b, d);
    if (v == 4) Pair(a, d), Pair(b, c);
    return true;
  }
  void Pair(int x, int y) { mate_[x] = y, mate_[y] = x; }
  // The cheap moves that cannot hurt, before any reasoning: a face whose remaining two or four tiles are all
  // free (four only when no pair of it is ruled out).
  void TakeWholeFreeFaces(Bits& rem, Bits& free, const std::vector<std::pair<int, int>>& never) {
    for (bool took = true; took;) {
      took = false;
      for (int f = 0; f < faceCount_; ++f) {
        const Bits g = rem & faceMask_[f];
        if (!g.Any() || !((g & free) == g)) continue;
        const int c = g.Count();
        if (c != 2 && c != 4) continue;
        if (AnyOfFace(never, f)) continue;
        TakeInPairs(g, rem, free);
        took = true;
      }
    }
  }

  // Takes the tiles of g off two by two, in tile order (all free and of one face).
  void TakeInPairs(const Bits& g, Bits& rem, Bits& free) {
    int first = -1;
    g.ForEach([&](int t) {
      if (first < 0) {
        first = t;
        return;
      }
      path_.emplace_back(first, t);
      freedom_.Take(first, t, rem, free);
      first = -1;
    });
  }
  bool AnyOfFace(const std::vector<std::pair<int, int>>& pairs, int f) const {
    return std::any_of(pairs.begin(), pairs.end(), [&](const auto& p) { return face_[p.first] == f; });
  }

  // Whether some pairing still possible for the face takes x and y together.
  bool MayPair(int x, int y) const {
    const int f = face_[x];
    return count_[f] != 4 || (valid_[f] & PairingOf(x, y)) != 0;
  }

  // asleep: pairs whose taking was searched in full at an ancestor and failed, with no tile of them taken
  // since. Taking such a pair here leads to a set that followed from that failed one, so no clearing from
  // here takes that pair at all (it could be moved to the front).
  int Search(Bits rem, Bits free, const std::vector<std::pair<int, int>>& asleep) {
    if (!rem.Any()) return kWin;
    // Visits, not only states, ask the stop: a run of remembered sets is quick but not free.
    if (stop_ && ++visits_ % kStopEvery == 0 && stop_->Due()) {
      stopped_ = true;
      return kCut;
    }
    if (dead_.Contains(rem)) return kDead;
    if (++states_ > cap_) return kCut;
    const Bits entry = rem;
    const size_t mark = path_.size();
    auto hopeless = [&] {
      dead_.Insert(entry);
      if (!(rem == entry)) dead_.Insert(rem);
      path_.resize(mark);
      return kDead;
    };
    std::vector<std::pair<int, int>> never;
    for (;;) {
      never.clear();
      for (const auto& p : asleep)
        if (rem.Test(p.first) && rem.Test(p.second)) never.push_back(p);
      TakeWholeFreeFaces(rem, free, never);
      if (!rem.Any()) return kWin;
      if (!Analyse(rem, never)) return hopeless();
      bool took = false;
      // Moves that cannot hurt: a pair that every clearing takes, once both are free; a face whose tiles
      // are all free.
      (rem & free).ForEach([&](int t) {
        const int m = mate_[t];
        if (m > t && rem.Test(t) && rem.Test(m) && free.Test(m)) {
          path_.emplace_back(t, m);
          freedom_.Take(t, m, rem, free);
          took = true;
        }
      });
      for (int f = 0; f < faceCount_ && !took; ++f) {
        const Bits g = rem & faceMask_[f];
        if (count_[f] < 4 || !g.Any() || !((g & free) == g)) continue;
        if (count_[f] == 4) {
          const auto& [a, b, c, d] = group_[f];
          const int v = valid_[f];
          const std::pair<int, int> p1 = v & 1 ? std::pair{a, b} : v & 2 ? std::pair{a, c} : std::pair{a, d};
          const std::pair<int, int> p2 = v & 1 ? std::pair{c, d} : v & 2 ? std::pair{b, d} : std::pair{b, c};
          for (const auto& p : {p1, p2}) path_.push_back(p), freedom_.Take(p.first, p.second, rem, free);
          took = true;
          continue;
        }
        // Bigger groups (faces dealt to several labels) only when no pair of theirs is ruled out.
        if (AnyOfFace(never, f)) continue;
        TakeInPairs(g, rem, free);
        took = true;
      }
      if (!took) break;
      if (dead_.Contains(rem)) return hopeless();
    }
    // The remaining choices, most promising first: the pairs that free the most tiles.
    std::vector<Move> moves;
    for (int f = 0; f < faceCount_; ++f) {
      const Bits g = rem & free & faceMask_[f];
      if (g.Count() < 2) continue;
      int tiles[64], k = 0;
      g.ForEach([&](int t) {
        if (k < 64) tiles[k++] = t;
      });
      // Three free of four, one of them loose (it holds no tile): keeping the loose one for the fourth tile
      // is as good as keeping any other (it stays free and in nobody's way), so only the other two pair.
      int keep = -1;
      if (count_[f] == 4 && k == 3)
        for (int i = 0; i < k; ++i)
          if (!freedom_.HoldsAny(tiles[i], rem)) keep = tiles[i];
      for (int i = 0; i < k; ++i)
        for (int j = i + 1; j < k; ++j) {
          if (tiles[i] == keep || tiles[j] == keep) continue;
          if (!MayPair(tiles[i], tiles[j])) continue;
          bool ruledOut = false;
          for (const auto& p : never) ruledOut = ruledOut || (p.first == tiles[i] && p.second == tiles[j]);
          if (ruledOut) continue;
          Bits r2 = rem, f2 = free;
          freedom_.Take(tiles[i], tiles[j], r2, f2);
          const int freed = f2.Count() - free.Count() + 2;
          moves.push_back({tiles[i], tiles[j], freed * 8 + Noise()});
        }
    }
    std::stable_sort(moves.begin(), moves.end(), [](const Move& x, const Move& y) { return x.score > y.score; });
    for (const Move& m : moves) {
      Bits r2 = rem, f2 = free;
      freedom_.Take(m.a, m.b, r2, f2);
      path_.emplace_back(m.a, m.b);
      const int r = Search(r2, f2, never);
      if (r == kWin) return kWin;
      path_.pop_back();
      if (r == kCut) {
        path_.resize(mark);
        return kCut;
      }
      never.emplace_back(m.a, m.b);
    }
    return hopeless();
  }

  static long Luby(int i) {
    for (long k = 1;; ++k) {
      if (i == (1L << k) - 1) return 1L << (k - 1);
      if (i < (1L << k) - 1) return Luby(static_cast<int>(i - (1L << (k - 1)) + 1));
    }
  }
  int Noise() {
    if (!jitter_) return 0;
    jitter_ ^= jitter_ << 13, jitter_ ^= jitter_ >> 7, jitter_ ^= jitter_ << 17;
    return static_cast<int>(jitter_ % kNoise);
  }

  size_t rememberLimit_;
  int n_;
  std::vector<int> face_;
  int faceCount_ = 0;
  std::vector<Bits> faceMask_;
  TileFreedom<W> freedom_;
  std::vector<std::vector<int>> under_;
  std::vector<int> bottomUp_;
  // Scratch of the critical-group reasoning, valid for the state last analysed.
  std::vector<Bits> desc_;
  std::vector<int> mate_, count_, valid_;
  std::vector<std::array<int, 4>> group_;
  TileBitsSet<W> dead_;
  long states_ = 0, cap_ = 0;
  SearchStop* stop_ = nullptr;
  long visits_ = 0;
  bool stopped_ = false;
  uint64_t jitter_ = 0;
  // Where the restarts stand for the last board asked about.
  Bits lastRem_;
  bool resume_ = false;
  int run_ = 1;
  long runUsed_ = 0;
  std::vector<std::pair<int, int>> path_;
};

std::unique_ptr<ClearingSolver::Core> MakeCore(const TileRelations& rel, const std::vector<int>& faces, size_t limit) {
  const int words = (rel.Size() + 63) / 64;
  if (words <= 1) return std::make_unique<SolverCore<1>>(rel, faces, limit);
  if (words <= 2) return std::make_unique<SolverCore<2>>(rel, faces, limit);
  if (words <= 3) return std::make_unique<SolverCore<3>>(rel, faces, limit);
  if (words <= 4) return std::make_unique<SolverCore<4>>(rel, faces, limit);
  if (words <= 8) return std::make_unique<SolverCore<8>>(rel, faces, limit);
  if (words <= 16) return std::make_unique<SolverCore<16>>(rel, faces, limit);
  return std::make_unique<SolverCore<84>>(rel, faces, limit);
}

}  // namespace

ClearingSolver::ClearingSolver(const TileRelations& relations, const std::vector<int>& faces, size_t rememberLimit)
    : relations_(relations), faces_(faces) {
  faces_.resize(relations_.Size(), 0);
  core_ = MakeCore(relations_, faces_, rememberLimit);
}

ClearingSolver::~ClearingSolver() = default;

ClearingAnswer ClearingSolver::Solve(const std::vector<char>& present, long stateCap, SearchStop* stop) {
  ClearingAnswer a;
  if (relations_.Size() > 84 * 64) return a;
  return core_->Solve(present, stateCap, stop);
}

bool ClearingSolver::PlanClears(const std::vector<char>& present,
                                const std::vector<std::pair<int, int>>& plan) const {
  std::vector<char> on(relations_.Size(), 0);
  for (int i = 0; i < relations_.Size() && i < static_cast<int>(present.size()); ++i) on[i] = present[i];
  for (const auto& [a, b] : plan) {
    if (a < 0 || b < 0 || a >= relations_.Size() || b >= relations_.Size() || a == b) return false;
    if (!on[a] || !on[b] || faces_[a] != faces_[b]) return false;
    if (!relations_.IsFree(a, on) || !relations_.IsFree(b, on)) return false;
    on[a] = on[b] = 0;
  }
  return std::find(on.begin(), on.end(), 1) == on.end();
}

long ClearingSolver::RememberedStates() const { return core_->Remembered(); }
void ClearingSolver::Forget() { core_->Forget(); }
int ClearingSolver::TileCount() const { return relations_.Size(); }

}  // namespace tw
