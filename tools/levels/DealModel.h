#pragma once
// The free-tile rule of one fixed layout, precomputed as bit sets (which neighbours each probe of a
// tile meets), so that deals can be generated and played thousands of times quickly.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "Rng.h"
#include "board/rules/TileCoord.h"

namespace tw::levels {

constexpr int kMaxTiles = 256;

struct TileSet {
  std::array<uint64_t, kMaxTiles / 64> w{};
  void Set(int i) { w[i >> 6] |= uint64_t{1} << (i & 63); }
  void Reset(int i) { w[i >> 6] &= ~(uint64_t{1} << (i & 63)); }
  bool Test(int i) const { return (w[i >> 6] >> (i & 63)) & 1; }
  bool Meets(const TileSet& o) const {
    for (size_t k = 0; k < w.size(); ++k)
      if (w[k] & o.w[k]) return true;
    return false;
  }
};

class DealModel {
 public:
  explicit DealModel(const std::vector<TileCoord>& tiles);  // board order, at most kMaxTiles
  int Size() const { return static_cast<int>(tiles_.size()); }
  const TileCoord& Tile(int i) const { return tiles_[i]; }
  bool Blocked(int t, const TileSet& on) const;
  // Tiles whose free state may change when tile u leaves.
  const std::vector<int>& Dependents(int u) const { return dependents_[u]; }

 private:
  struct Probes {
    TileSet up, left[4], right[4];
  };
  std::vector<TileCoord> tiles_;
  std::vector<Probes> probes_;
  std::vector<std::vector<int>> dependents_;
};

// A board being cleared: which tiles are on and which of those are free.
class PlayState {
 public:
  explicit PlayState(const DealModel& model);
  void Remove(int t);
  bool On(int t) const { return on_.Test(t); }
  bool Free(int t) const { return free_[t] != 0; }
  int Left() const { return left_; }

 private:
  const DealModel& model_;
  TileSet on_;
  std::vector<uint8_t> free_;
  int left_;
};

// Clears the board by taking two free tiles at a time (a forward removal order); the order of
// the pairs is the reverse of how the deal was built. false when it ran into a board with fewer
// than two free tiles. layerWeight > 0 prefers higher tiles; local > 0 prefers close partners.
bool RemovalOrder(const DealModel& model, Rng& rng, int layerWeight, int local,
                  std::vector<std::pair<int, int>>& pairs);

// The share of face draws (each label its own random face out of `faces`) that a player who
// always takes the first free matching pair in board order clears.
double GreedyClearRate(const DealModel& model, const std::vector<int>& labelOfTile, int labelCount,
                       int draws, int faces, uint64_t seed);

}  // namespace tw::levels
