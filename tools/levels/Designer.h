#pragma once
// Chooses each level's shape: which motif of the category, at which size, stacked how and how high,
// so that the levels grow from a small gentle board to a tall one while the motifs take turns.
#include <string>
#include <vector>

#include "Motif.h"
#include "Stack.h"

namespace tw::levels {

struct LevelTargets {
  int tiles;      // aimed-at tile count (even)
  int tolerance;  // accepted distance from it
  int minLayers, maxLayers;
  double idealLayers;
};
LevelTargets TargetsFor(int level);  // level 1..25

struct LevelDesign {
  std::string motif;
  int width = 0, height = 0;  // motif size on the board, in tiles
  std::string recipe;
  StackedLayout layout;
  double score = 0;
};

class CategoryDesigner {
 public:
  explicit CategoryDesigner(const CategoryArt& art);
  // Designs for a level, best first; `chosen` are the designs of the levels before it.
  std::vector<LevelDesign> Candidates(int level, const std::vector<LevelDesign>& chosen,
                                      size_t limit) const;

 private:
  struct Variant {
    int motif;
    Bitmap art;
    double penalty;  // how far the size strays from a drawn form
  };
  struct Built {
    int variant, recipe;
    std::vector<LatticeLayer> layers;  // as far as the recipe goes before a layer comes out empty
  };
  std::vector<LevelDesign> Within(int level, const std::vector<LevelDesign>& chosen, size_t limit,
                                  int tolerance) const;
  const CategoryArt& art_;
  std::vector<Variant> variants_;
  std::vector<Built> built_;
};

}  // namespace tw::levels
