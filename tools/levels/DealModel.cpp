/*
 * Works out once which tiles touch which, then plays boards on those bit sets. DealModel holds the
 * fixed geometry, and PlayState holds one game's tiles and updates the free flags as they leave.
 * RemovalOrder and GreedyClearRate both run such a game to its end, one choosing pairs by weighted
 * chance, the other by a fixed rule.
 */
#include "DealModel.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "board/rules/FreeTileRule.h"

namespace tw::levels {

DealModel::DealModel(const std::vector<TileCoord>& tiles) : tiles_(tiles) {
  // TileSet has room for kMaxTiles bits, and its methods do not check the index.
  if (tiles.size() > static_cast<size_t>(kMaxTiles)) throw std::runtime_error("too many tiles");
  const int n = Size();
  probes_.resize(n);
  dependents_.resize(n);
  for (int t = 0; t < n; ++t)
    for (int u = 0; u < n; ++u) {
      if (u == t) continue;
      // The low bits of the mask come in pairs, left then right, for each r: r = 1 uses bits 2 and
      // 3.
      const uint32_t m = ProbeHitMask(tiles_[t], tiles_[u]);
      if (!m) continue;
      dependents_[u].push_back(t);
      Probes& p = probes_[t];
      if (m & kUpProbeBits) p.up.Set(u);
      for (int r = 0; r < 4; ++r) {
        if (m & (1u << (2 * r))) p.left[r].Set(u);
        if (m & (1u << (2 * r + 1))) p.right[r].Set(u);
      }
    }
}

// A left and a right neighbour block only when they meet the same r; a left hit at r = 0 and a
// right hit at r = 1 do not.
bool DealModel::Blocked(int t, const TileSet& on) const {
  const Probes& p = probes_[t];
  if (p.up.Meets(on)) return true;
  for (int r = 0; r < 4; ++r)
    if (p.left[r].Meets(on) && p.right[r].Meets(on)) return true;
  return false;
}

// Keeps a reference, so the model must outlive the state. All tiles are put on before the first
// Blocked call, which would otherwise miss neighbours.
PlayState::PlayState(const DealModel& model) : model_(model), free_(model.Size()), left_(model.Size()) {
  for (int i = 0; i < model.Size(); ++i) on_.Set(i);
  for (int i = 0; i < model.Size(); ++i) free_[i] = !model.Blocked(i, on_);
}

// The tile leaves on_ before its dependents are checked again, or they would still see it. Tile t
// must be on the board, since left_ drops in any case.
void PlayState::Remove(int t) {
  on_.Reset(t);
  free_[t] = 0;
  --left_;
  for (int d : model_.Dependents(t))
    if (on_.Test(d)) free_[d] = !model_.Blocked(d, on_);
}

bool RemovalOrder(const DealModel& model, Rng& rng, int layerWeight, int local,
                  std::vector<std::pair<int, int>>& pairs) {
  pairs.clear();
  PlayState s(model);
  std::vector<int> free;
  std::vector<int> weight;
  while (s.Left() > 0) {
    free.clear();
    for (int i = 0; i < model.Size(); ++i)
      if (s.On(i) && s.Free(i)) free.push_back(i);
    // An odd number of tiles ends here too, with one left; pairs then holds the order up to that
    // point.
    if (free.size() < 2) return false;
    auto pick = [&](int exclude, int near) {
      weight.assign(free.size(), 0);
      int total = 0;
      for (size_t k = 0; k < free.size(); ++k) {
        if (free[k] == exclude) continue;
        const TileCoord& t = model.Tile(free[k]);
        // With layerWeight 1, a tile on layer 2 weighs 4 + 8 = 12. For local > 0 a distance of 4
        // makes that 12 * 48 / 8 = 72 and a distance of 20 makes it 24; for local < 0 they give 12
        // and 36. Only the sign of local matters.
        int w = 4 + layerWeight * t.layer * 4;
        if (near >= 0 && local != 0) {
          const TileCoord& o = model.Tile(near);
          const int d = std::abs(LatticeX(t) - LatticeX(o)) + std::abs(LatticeZ(t) - LatticeZ(o));
          w = local > 0 ? w * 48 / (4 + d) : w * (4 + d) / 8;
        }
        // At least 1, so each candidate can be drawn and the total stays above zero; the excluded
        // tile keeps weight 0 and is passed over.
        weight[k] = w < 1 ? 1 : w;
        total += weight[k];
      }
      int roll = rng.Below(total);
      for (size_t k = 0; k < free.size(); ++k) {
        if (roll < weight[k]) return free[k];
        roll -= weight[k];
      }
      return free.back();
    };
    const int a = pick(-1, -1);
    const int b = pick(a, a);
    pairs.emplace_back(a, b);
    s.Remove(a);
    s.Remove(b);
  }
  return true;
}

double GreedyClearRate(const DealModel& model, const std::vector<int>& labelOfTile, int labelCount,
                       int draws, int faces, uint64_t seed) {
  int cleared = 0;
  std::vector<int> faceOf(labelCount), tileFace(model.Size());
  std::vector<int> first(faces), second(faces);
  for (int d = 0; d < draws; ++d) {
    // Each draw has a generator seeded from its own number, so adding draws does not alter the
    // earlier ones.
    Rng rng(MixSeed(seed, static_cast<uint64_t>(d)));
    for (int l = 0; l < labelCount; ++l) faceOf[l] = rng.Below(faces);
    for (int i = 0; i < model.Size(); ++i) tileFace[i] = faceOf[labelOfTile[i]];
    PlayState s(model);
    while (s.Left() > 0) {
      std::fill(first.begin(), first.end(), -1);
      std::fill(second.begin(), second.end(), -1);
      // Notes the two lowest-numbered free tiles of each face.
      for (int i = 0; i < model.Size(); ++i) {
        if (!s.On(i) || !s.Free(i)) continue;
        int& f = first[tileFace[i]];
        if (f < 0)
          f = i;
        else if (second[tileFace[i]] < 0)
          second[tileFace[i]] = i;
      }
      int best = -1;
      // Among faces with a pair, takes the one whose first tile comes earliest in board order;
      // with none, the game is stuck and does not count as cleared.
      for (int f = 0; f < faces; ++f)
        if (second[f] >= 0 && (best < 0 || first[f] < first[best])) best = f;
      if (best < 0) break;
      s.Remove(first[best]);
      s.Remove(second[best]);
    }
    if (s.Left() == 0) ++cleared;
  }
  return draws > 0 ? static_cast<double>(cleared) / draws : 0.0;
}

}  // namespace tw::levels
