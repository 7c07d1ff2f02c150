#pragma once
// Tile relations packed into bit sets for the searches: whether a tile is free among the tiles left, and the
// free marks kept up to date as a pair leaves (only the tiles the pair held can become free).
#include <vector>

#include "board/rules/TileBits.h"
#include "board/rules/TileRelations.h"

namespace tw {

template <int W>
class TileFreedom {
 public:
  using Bits = TileBits<W>;

  explicit TileFreedom(const TileRelations& rel)
      : over_(rel.Size()), rowStart_(rel.Size() + 1, 0), deps_(Dependents(rel)) {
    for (int t = 0; t < rel.Size(); ++t) {
      for (int u : rel.tiles[t].over) over_[t].Set(u);
      for (const TileRelations::SideRow& row : rel.tiles[t].rows) {
        Row packed;
        for (int u : row.left) packed.left.Set(u);
        for (int u : row.right) packed.right.Set(u);
        rows_.push_back(packed);
      }
      rowStart_[t + 1] = static_cast<int>(rows_.size());
    }
  }

  bool IsFree(int t, const Bits& rem) const {
    if (over_[t].Intersects(rem)) return false;
    for (int r = rowStart_[t]; r < rowStart_[t + 1]; ++r)
      if (rows_[r].left.Intersects(rem) && rows_[r].right.Intersects(rem)) return false;
    return true;
  }
  // The free tiles among `rem`.
  Bits FreeAmong(const Bits& rem) const {
    Bits free;
    rem.ForEach([&](int t) {
      if (IsFree(t, rem)) free.Set(t);
    });
    return free;
  }
  // Takes tiles a and b off.
  void Take(int a, int b, Bits& rem, Bits& free) const {
    rem.Reset(a), rem.Reset(b), free.Reset(a), free.Reset(b);
    for (int x : {a, b})
      for (int t : deps_[x])
        if (rem.Test(t) && !free.Test(t) && IsFree(t, rem)) free.Set(t);
  }
  // Whether t still holds some tile of `rem` (lies on it or stands in one of its rows).
  bool HoldsAny(int t, const Bits& rem) const {
    for (int d : deps_[t])
      if (rem.Test(d)) return true;
    return false;
  }
  const std::vector<int>& DependentsOf(int t) const { return deps_[t]; }

 private:
  struct Row {
    Bits left, right;
  };
  std::vector<Bits> over_;
  std::vector<Row> rows_;
  std::vector<int> rowStart_;
  std::vector<std::vector<int>> deps_;
};

}  // namespace tw
