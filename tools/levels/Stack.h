#pragma once
// Building a level's layers: a motif placed on the bottom layer, and each higher layer derived from
// the one below by a stacking step (same shape, eroded, shifted half a tile onto the joints...).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Motif.h"
#include "board/rules/TileCoord.h"

namespace tw::levels {

// One layer on the half-tile lattice: cell (hx, hz) holds a tile centred there.
struct LatticeLayer {
  std::array<uint8_t, kLatticeSize * kLatticeSize> on{};
  bool At(int hx, int hz) const {
    return hx >= 0 && hz >= 0 && hx < kLatticeSize && hz < kLatticeSize && on[hz * kLatticeSize + hx];
  }
  void Put(int hx, int hz, bool v) { on[hz * kLatticeSize + hx] = v ? 1 : 0; }
  int Count() const;
};

// Same: the layer again. Erode: tiles with all four neighbours. Half/HalfX/HalfZ: tiles on the
// joints of 2 x 2 blocks / of pairs across / of pairs down. Rim: the outline. Checker: every other
// tile. Right/Left/Down/Up: the layer again, half a tile over (what would leave the board drops).
enum class StackOp { Same, Erode, Half, HalfX, HalfZ, Rim, Checker, Right, Left, Down, Up };

struct Recipe {
  std::string name;
  std::vector<StackOp> cycle;  // step i builds layer i+1; the list repeats
};
const std::vector<Recipe>& AllRecipes();

// The motif centred on the board (odd widths or heights land on the half-shifted grids).
LatticeLayer PlaceCentred(const Bitmap& art);
LatticeLayer ApplyOp(StackOp op, const LatticeLayer& below);

struct StackedLayout {
  std::vector<LatticeLayer> layers;
  int Count() const;
  // Tiles in board order.
  std::vector<TileCoord> Tiles() const;
};

// Bottom layer plus layers-1 steps of the recipe; empty result when a layer comes out empty.
StackedLayout BuildStack(const LatticeLayer& base, const Recipe& recipe, int layers);
// Makes the tile count even by taking the most central tile off the top layer (dropping the layer
// when it empties).
void MakeEven(StackedLayout& layout);

}  // namespace tw::levels
