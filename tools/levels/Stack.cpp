/*
 * Turns a motif bitmap into a stack of tile layers on a half-tile lattice, where neighbouring
 * tiles of one grid sit two cells apart. PlaceCentred makes the bottom layer, BuildStack derives
 * each higher one by running ApplyOp on the layer below, and MakeEven then takes off a tile if the
 * total is odd. Tiles finally lists the occupied cells as board coordinates, so it should be read
 * after MakeEven.
 */
#include "Stack.h"

#include <cstdlib>

namespace tw::levels {

int LatticeLayer::Count() const {
  // Put stores only 0 or 1, so the sum is the number of tiles.
  int n = 0;
  for (uint8_t v : on) n += v;
  return n;
}

const std::vector<Recipe>& AllRecipes() {
  using O = StackOp;
  static const std::vector<Recipe> recipes = {
      {"stack", {O::Same}},           {"erode", {O::Erode}},
      {"pyramid", {O::Half}},         {"bricks", {O::HalfX}},
      {"towers", {O::HalfZ}},         {"rim", {O::Rim, O::Same}},
      {"core", {O::Erode, O::Same}},  {"terrace", {O::Half, O::Same}},
      {"crown", {O::Same, O::Half}},  {"checker", {O::Checker, O::Same}},
      {"walls", {O::HalfX, O::Same}}, {"steps", {O::Same, O::Erode}},
      {"lean", {O::Right, O::Left}},  {"drift", {O::Down, O::Up}},
      {"swirl", {O::Right, O::Down, O::Left, O::Up}},
  };
  return recipes;
}

LatticeLayer PlaceCentred(const Bitmap& art) {
  LatticeLayer l;
  // Both parities centre on cell 11: width 3 starts at 9 and fills 9, 11, 13; width 4 starts at 8
  // and fills 8 to 14. Art over 12 wide or high would give a negative start, which Put does not
  // check.
  const int ox = 12 - art.w, oz = 12 - art.h;
  for (int r = 0; r < art.h; ++r)
    for (int c = 0; c < art.w; ++c)
      if (art.At(c, r)) l.Put(ox + 2 * c, oz + 2 * r, true);
  return l;
}

namespace {

bool TouchesColumn(const LatticeLayer& l, int x) {
  for (int z = 0; z < kLatticeSize; ++z)
    if (l.At(x, z)) return true;
  return false;
}
bool TouchesRow(const LatticeLayer& l, int z) {
  for (int x = 0; x < kLatticeSize; ++x)
    if (l.At(x, z)) return true;
  return false;
}

}  // namespace

LatticeLayer ApplyOp(StackOp op, const LatticeLayer& b) {
  // A half-tile shift that would push tiles off the board goes the other way instead, or, on a
  // layer that spans the whole board, stays put.
  const int last = kLatticeSize - 1;
  const bool across = op == StackOp::Right || op == StackOp::Left;
  const bool down = op == StackOp::Down || op == StackOp::Up;
  // For steps that are not shifts both flags stay false, so the step passes through unchanged.
  const bool lo = across ? TouchesColumn(b, 0) : down && TouchesRow(b, 0);
  const bool hi = across ? TouchesColumn(b, last) : down && TouchesRow(b, last);
  if (lo && hi) op = StackOp::Same;
  else if (op == StackOp::Right && hi) op = StackOp::Left;
  else if (op == StackOp::Left && lo) op = StackOp::Right;
  else if (op == StackOp::Down && hi) op = StackOp::Up;
  else if (op == StackOp::Up && lo) op = StackOp::Down;
  LatticeLayer out;
  auto eroded = [&](int x, int z) {
    // At returns false off the board, so a tile at the board's edge never counts as surrounded.
    return b.At(x, z) && b.At(x - 2, z) && b.At(x + 2, z) && b.At(x, z - 2) && b.At(x, z + 2);
  };
  for (int z = 0; z < kLatticeSize; ++z)
    for (int x = 0; x < kLatticeSize; ++x) {
      switch (op) {
        case StackOp::Same:
          if (b.At(x, z)) out.Put(x, z, true);
          break;
        case StackOp::Erode:
          if (eroded(x, z)) out.Put(x, z, true);
          break;
        case StackOp::Half:
          // The new tile sits on the middle of the block: tiles at x 8 and 10 give x 9. The checks
          // on x + 2 and z + 2 also keep Put in range.
          if (b.At(x, z) && b.At(x + 2, z) && b.At(x, z + 2) && b.At(x + 2, z + 2))
            out.Put(x + 1, z + 1, true);
          break;
        case StackOp::HalfX:
          if (b.At(x, z) && b.At(x + 2, z)) out.Put(x + 1, z, true);
          break;
        case StackOp::HalfZ:
          if (b.At(x, z) && b.At(x, z + 2)) out.Put(x, z + 1, true);
          break;
        case StackOp::Rim:
          if (b.At(x, z) && !eroded(x, z)) out.Put(x, z, true);
          break;
        case StackOp::Checker:
          // Halving first makes tiles two cells apart alternate, on odd cells too: x 9 and 11 give
          // 4 and 5.
          if (b.At(x, z) && ((x / 2 + z / 2) % 2 == 0)) out.Put(x, z, true);
          break;
        case StackOp::Right:
          if (b.At(x - 1, z)) out.Put(x, z, true);
          break;
        case StackOp::Left:
          if (b.At(x + 1, z)) out.Put(x, z, true);
          break;
        case StackOp::Down:
          if (b.At(x, z - 1)) out.Put(x, z, true);
          break;
        case StackOp::Up:
          if (b.At(x, z + 1)) out.Put(x, z, true);
          break;
      }
    }
  return out;
}

int StackedLayout::Count() const {
  int n = 0;
  for (const LatticeLayer& l : layers) n += l.Count();
  return n;
}

std::vector<TileCoord> StackedLayout::Tiles() const {
  std::vector<TileCoord> out;
  for (int layer = 0; layer < static_cast<int>(layers.size()); ++layer)
    for (int grid = 1; grid <= 4; ++grid)
      for (int r = 0; r < GridRows(grid); ++r)
        for (int c = 0; c < GridCols(grid); ++c) {
          const TileCoord t{layer, grid, r, c};
          if (layers[layer].At(LatticeX(t), LatticeZ(t))) out.push_back(t);
        }
  return out;
}

StackedLayout BuildStack(const LatticeLayer& base, const Recipe& recipe, int layers) {
  StackedLayout s;
  if (base.Count() == 0 || layers < 1 || layers > kLayers) return s;
  s.layers.push_back(base);
  for (int i = 1; i < layers; ++i) {
    // Layer 1 takes step 0; with a two-step cycle, layer 3 takes step 0 again. The cycle must not
    // be empty, or the modulo divides by zero.
    LatticeLayer next = ApplyOp(recipe.cycle[(i - 1) % recipe.cycle.size()], s.layers.back());
    if (next.Count() == 0) return StackedLayout{};
    s.layers.push_back(next);
  }
  return s;
}

void MakeEven(StackedLayout& layout) {
  if (layout.layers.empty() || layout.Count() % 2 == 0) return;
  LatticeLayer& top = layout.layers.back();
  int sumZ = 0, n = 0;
  for (int z = 0; z < kLatticeSize; ++z)
    for (int x = 0; x < kLatticeSize; ++x)
      if (top.At(x, z)) sumZ += z, ++n;
  int bestX = -1, bestZ = -1, bestScore = 1 << 30;
  for (int z = 0; z < kLatticeSize; ++z)
    for (int x = 0; x < kLatticeSize; ++x) {
      if (!top.At(x, z)) continue;
      // Multiplying by n compares z with the mean row without division: single tiles in rows 8, 10
      // and 12 give n 3 and sumZ 30, so row 10 scores 0 and row 8 scores 6. Ties keep the first
      // cell scanned.
      const int score = std::abs(x - 11) * 1000 + std::abs(z * n - sumZ);
      if (score < bestScore) bestScore = score, bestX = x, bestZ = z;
    }
  // Needs a top layer with at least one tile, which BuildStack ensures; otherwise bestX and bestZ
  // are still -1.
  top.Put(bestX, bestZ, false);
  if (top.Count() == 0) layout.layers.pop_back();
}

}  // namespace tw::levels
