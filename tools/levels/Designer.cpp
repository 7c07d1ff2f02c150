/*
 * Turns a category's drawings into ranked board shapes for a level. The constructor does the heavy
 * work once: it scales the drawings to many sizes and stacks each size by each recipe. Candidates
 * then only reads that stock, cutting stacks to the height and tile count that TargetsFor asks for
 * and scoring them, lower being better. Levels must be asked for in order, because the score
 * depends on the designs already chosen.
 */
#include "Designer.h"

#include <algorithm>
#include <cmath>

#include "board/rules/FreeTileRule.h"

namespace tw::levels {

// Level 1 aims at 16 tiles, give or take 2, on 1 or 2 layers. Level 2 computes 21 and rounds up to
// 22, since tiles leave in pairs. Level 25 aims at 136, give or take 13, on 5 to 7 layers, ideally
// 6.
LevelTargets TargetsFor(int level) {
  LevelTargets t;
  const int raw = 16 + 5 * (level - 1);
  t.tiles = raw % 2 ? raw + 1 : raw;
  t.tolerance = std::max(2, t.tiles / 10);
  t.minLayers = level <= 3 ? 1 : level <= 9 ? 2 : level <= 15 ? 3 : level <= 20 ? 4 : 5;
  t.maxLayers = level == 1 ? 2 : std::min(8, t.minLayers + 2);
  t.idealLayers = 1.0 + 5.0 * (level - 1) / 24.0;
  return t;
}

// Keeps a reference to `art`, which must outlive the designer.
CategoryDesigner::CategoryDesigner(const CategoryArt& art) : art_(art) {
  static const double kScales[] = {0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 1.2, 1.4, 1.6, 1.8, 2.0, 2.4};
  for (int m = 0; m < static_cast<int>(art.motifs.size()); ++m) {
    const size_t first = variants_.size();
    for (const Bitmap& src : art.motifs[m].forms)
      for (double s : kScales)
        for (int dh = -1; dh <= 1; ++dh) {
          const int w = static_cast<int>(std::lround(src.w * s));
          const int h = static_cast<int>(std::lround(src.h * s)) + dh;
          if (w < 2 || h < 2 || w > 12 || h > 12) continue;
          const double sx = std::log(static_cast<double>(w) / src.w);
          const double sy = std::log(static_cast<double>(h) / src.h);
          // Log ratios weigh doubling and halving alike before the shrink factor, and the sx - sy
          // term charges for a changed aspect ratio. A form at its drawn size gets 0, another size
          // at least 0.15.
          double penalty = std::fabs(sx) + std::fabs(sy) + 1.5 * std::fabs(sx - sy);
          if (sx < 0 || sy < 0) penalty *= 1.6;  // shrinking loses the drawing's detail
          if (w != src.w || h != src.h) penalty += 0.15;
          // One variant per size: the one closest to a drawn form.
          auto same = std::find_if(variants_.begin() + first, variants_.end(), [&](const Variant& v) {
            return v.art.w == w && v.art.h == h;
          });
          if (same != variants_.end() && same->penalty <= penalty) continue;
          Bitmap b = (w == src.w && h == src.h) ? src : Resample(src, w, h);
          if (b.Count() < 2) continue;
          if (same != variants_.end())
            *same = {m, b, penalty};
          else
            variants_.push_back({m, b, penalty});
        }
  }
  const auto& recipes = AllRecipes();
  for (int v = 0; v < static_cast<int>(variants_.size()); ++v)
    for (int r = 0; r < static_cast<int>(recipes.size()); ++r) {
      Built b{v, r, {PlaceCentred(variants_[v].art)}};
      // The second layer comes from cycle[0], the third from cycle[1], wrapping round, so a short
      // recipe repeats until kLayers is reached or a layer comes out empty.
      while (static_cast<int>(b.layers.size()) < kLayers) {
        const auto& cycle = recipes[r].cycle;
        LatticeLayer next = ApplyOp(cycle[(b.layers.size() - 1) % cycle.size()], b.layers.back());
        if (next.Count() == 0) break;
        b.layers.push_back(next);
      }
      built_.push_back(std::move(b));
    }
}

namespace {

bool SameLayout(const StackedLayout& a, const StackedLayout& b) {
  if (a.layers.size() != b.layers.size()) return false;
  for (size_t i = 0; i < a.layers.size(); ++i)
    if (a.layers[i].on != b.layers[i].on) return false;
  return true;
}

double FreeShare(const StackedLayout& layout) {
  BoardOccupancy occ;
  const std::vector<TileCoord> tiles = layout.Tiles();
  for (const TileCoord& t : tiles) occ.Set(t, true);
  return tiles.empty() ? 0 : static_cast<double>(occ.FreeTiles().size()) / tiles.size();
}

}  // namespace

std::vector<LevelDesign> CategoryDesigner::Candidates(int level,
                                                      const std::vector<LevelDesign>& chosen,
                                                      size_t limit) const {
  // A motif that cannot reach the count closely is allowed further off rather than left out.
  const int tolerance = TargetsFor(level).tolerance;
  std::vector<LevelDesign> out;
  // Level 1 accepts 2 tiles off, then 4, up to 12; the first width that yields a design ends the
  // search.
  for (int widen = 1; widen <= 6 && out.empty(); ++widen)
    out = Within(level, chosen, limit, tolerance * widen);
  return out;
}

std::vector<LevelDesign> CategoryDesigner::Within(int level, const std::vector<LevelDesign>& chosen,
                                                  size_t limit, int tolerance) const {
  LevelTargets tg = TargetsFor(level);
  tg.tolerance = tolerance;
  const auto& recipes = AllRecipes();
  const bool forced = !art_.order.empty();
  const std::string forcedName = forced ? art_.order[(level - 1) % art_.order.size()] : "";
  std::vector<LevelDesign> out;
  for (const Built& b : built_) {
    const Variant& v = variants_[b.variant];
    const std::string& name = art_.motifs[v.motif].name;
    if (forced && name != forcedName) continue;
    int count = 0;
    for (int k = 1; k <= static_cast<int>(b.layers.size()) && k <= tg.maxLayers; ++k) {
      count += b.layers[k - 1].Count();
      if (k < tg.minLayers) continue;
      // An odd stack is judged by the even count below it, so 17 counts as 16.
      const int even = count - count % 2;
      if (std::abs(even - tg.tiles) > tg.tolerance || even > 144 || even < 2) continue;
      LevelDesign d;
      d.motif = name;
      d.width = v.art.w;
      d.height = v.art.h;
      d.recipe = recipes[b.recipe].name;
      // Copies the first k layers, because MakeEven works on the layout in place and built_ must
      // stay intact for other heights and levels.
      d.layout.layers.assign(b.layers.begin(), b.layers.begin() + k);
      MakeEven(d.layout);
      if (static_cast<int>(d.layout.layers.size()) < tg.minLayers) continue;
      const int layers = static_cast<int>(d.layout.layers.size());
      bool duplicate = false;
      int uses = 0;
      for (const LevelDesign& c : chosen) {
        duplicate = duplicate || SameLayout(c.layout, d.layout);
        uses += c.motif == d.motif;
      }
      if (duplicate) continue;
      // A count at the edge of the tolerance costs about 2, a resampled size at least 0.75, and
      // each layer away from the ideal 0.8.
      double score = 2.0 * std::abs(d.layout.Count() - tg.tiles) / tg.tolerance + 5.0 * v.penalty +
                     0.8 * std::fabs(layers - tg.idealLayers);
      if (d.layout.layers.back().Count() < 2) score += 0.5;
      if (d.recipe == "stack" && layers > 3) score += 0.3 * (layers - 3);  // plain towers get dull
      // A forced motif is the same for every candidate, so these terms could not change the
      // ranking. Otherwise a motif used in just the two previous levels pays 2 * 1.5 + 6 + 3 = 12.
      if (!forced) {
        score += 1.5 * uses;
        const size_t n = chosen.size();
        if (n >= 1 && chosen[n - 1].motif == d.motif) score += 6;
        if (n >= 2 && chosen[n - 2].motif == d.motif) score += 3;
      }
      if (!chosen.empty() && chosen.back().recipe == d.recipe) score += 0.7;
      if (layers > 1)
        for (const LevelDesign& c : chosen)
          if (c.recipe == d.recipe && c.layout.layers.size() > 1) score += 0.25;
      d.score = score;
      out.push_back(std::move(d));
    }
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const LevelDesign& a, const LevelDesign& b) { return a.score < b.score; });
  // Early boards should open gently: among the best few, favour many free tiles at the start.
  if (level <= 8) {
    // Runs before the cut to `limit`, so a design in twelfth place can still climb into a list of
    // 8.
    const size_t head = std::min<size_t>(out.size(), 12);
    for (size_t i = 0; i < head; ++i) out[i].score += 2.0 * (1.0 - FreeShare(out[i].layout));
    std::stable_sort(out.begin(), out.begin() + head,
                     [](const LevelDesign& a, const LevelDesign& b) { return a.score < b.score; });
  }
  if (out.size() > limit) out.resize(limit);
  return out;
}

}  // namespace tw::levels
