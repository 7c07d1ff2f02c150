#include "board/rules/FreeTileRule.h"

#include <cmath>

namespace tw {
namespace {

// Collision volume of a tile: a closed box around its centre.
constexpr double kHalf[3] = {0.5, 0.25, 0.7};
constexpr double kEps = 1e-4;
constexpr double kSideReach = 0.8, kUpReach = 3000.0;
// Probe points relative to the centre (x, z): the left point of each row comes first.
constexpr double kFront[6][2] = {{-0.15, 0.45}, {0.15, 0.45}, {-0.15, 0.0},
                                 {0.15, 0.0},   {-0.15, -0.45}, {0.15, -0.45}};
enum Axis { kX = 0, kY = 1 };

struct Probe {
  double p[3];
  int axis;      // kX or kY
  double reach;  // signed: negative looks left
};

// Whether the segment p .. p + reach along the axis meets the box around c. A box that holds p
// strictly inside is not met; a box touching the segment is.
template <int Axis>
inline bool MeetsBox(const double p[3], double reach, const double c[3]) {
  const double d[3] = {std::fabs(p[0] - c[0]), std::fabs(p[1] - c[1]), std::fabs(p[2] - c[2])};
  for (int i = 0; i < 3; ++i)
    if (i != Axis && d[i] > kHalf[i] + kEps) return false;
  if (d[0] < kHalf[0] - kEps && d[1] < kHalf[1] - kEps && d[2] < kHalf[2] - kEps) return false;
  const double lo = reach < 0 ? p[Axis] + reach : p[Axis];
  const double hi = reach < 0 ? p[Axis] : p[Axis] + reach;
  return hi >= c[Axis] - kHalf[Axis] - kEps && lo <= c[Axis] + kHalf[Axis] + kEps;
}

inline bool SegmentMeetsBox(const double p[3], int axis, double reach, const double c[3]) {
  return axis == kX ? MeetsBox<kX>(p, reach, c) : MeetsBox<kY>(p, reach, c);
}

// The probes of a tile in the order the rule asks them; the sideways ones come in left/right pairs.
struct ProbeSet {
  Probe side[4][2];
  Probe up[7];
};

ProbeSet ProbesOf(const TileCoord& t) {
  double c[3];
  RestingCentreD(t, c[0], c[1], c[2]);
  auto at = [&](double dx, double dz, int axis, double reach) {
    return Probe{{c[0] + dx, c[1], c[2] + dz}, axis, reach};
  };
  ProbeSet s;
  s.side[0][0] = at(0, 0, kX, -kSideReach);
  s.side[0][1] = at(0, 0, kX, kSideReach);
  for (int r = 0; r < 3; ++r) {
    s.side[r + 1][0] = at(kFront[2 * r][0], kFront[2 * r][1], kX, -kSideReach);
    s.side[r + 1][1] = at(kFront[2 * r + 1][0], kFront[2 * r + 1][1], kX, kSideReach);
  }
  s.up[0] = at(0, 0, kY, kUpReach);
  for (int i = 0; i < 6; ++i) s.up[i + 1] = at(kFront[i][0], kFront[i][1], kY, kUpReach);
  return s;
}

// Applies the rule given a test "does this probe meet any other switched-on volume".
template <typename Hits>
bool BlockedBy(const TileCoord& t, Hits hits) {
  const ProbeSet s = ProbesOf(t);
  for (const auto& row : s.side)
    if (hits(row[0]) && hits(row[1])) return true;
  for (const auto& probe : s.up)
    if (hits(probe)) return true;
  return false;
}

}  // namespace

void BoardOccupancy::Clear() {
  slots_.fill(0);
  for (auto& layer : rows_) layer.fill(0);
  layerCount_.fill(0);
  count_ = 0;
}

void BoardOccupancy::Set(const TileCoord& t, bool on) {
  if (!IsValidCoord(t)) return;
  const int s = SlotIndex(t);
  const uint64_t bit = uint64_t{1} << (s & 63);
  const bool was = (slots_[s >> 6] & bit) != 0;
  if (was == on) return;
  const uint32_t cell = uint32_t{1} << LatticeX(t);
  uint32_t& row = rows_[t.layer][LatticeZ(t)];
  if (on) {
    slots_[s >> 6] |= bit;
    row |= cell;
    ++layerCount_[t.layer];
    ++count_;
  } else {
    slots_[s >> 6] &= ~bit;
    row &= ~cell;
    --layerCount_[t.layer];
    --count_;
  }
}

bool BoardOccupancy::Has(const TileCoord& t) const {
  if (!IsValidCoord(t)) return false;
  const int s = SlotIndex(t);
  return (slots_[s >> 6] >> (s & 63)) & 1;
}

namespace {

// Offsets that can matter: sideways probes reach 1.45 units across (under 3 half-tile columns) and 1.15
// units along z, upward probes 0.65 across; with the 0.07 lift per layer every offset fits in +-3.
constexpr int kReach = 3, kSpan = 2 * kReach + 1;

// Which probes a neighbour meets depends only on its lattice offset, so the masks are worked out once.
struct MaskTable {
  // masks[dl][dz + 3][dx + 3]: the probes of a tile that a tile dl layers up, dx columns and dz rows away
  // (in lattice cells) meets.
  uint32_t masks[kLayers][kSpan][kSpan];
  // Which dx of a (dl, dz) row have a non-zero mask, as bits dx + 3.
  uint32_t useful[kLayers][kSpan];
};

MaskTable BuildTable() {
  MaskTable table{};
  // A probing tile in the middle of layer 0; lattice positions are linear, so any origin gives the same masks.
  const int hx = kLatticeSize / 2, hz = kLatticeSize / 2;
  const TileCoord t = CoordOfLattice(0, hx, hz);
  for (int dl = 0; dl < kLayers; ++dl)
    for (int dz = -kReach; dz <= kReach; ++dz)
      for (int dx = -kReach; dx <= kReach; ++dx) {
        const uint32_t m =
            (dl == 0 && dz == 0 && dx == 0) ? 0 : ProbeHitMask(t, CoordOfLattice(dl, hx + dx, hz + dz));
        table.masks[dl][dz + kReach][dx + kReach] = m;
        if (m) table.useful[dl][dz + kReach] |= uint32_t{1} << (dx + kReach);
      }
  return table;
}

const MaskTable& Table() {
  static const MaskTable table = BuildTable();
  return table;
}

}  // namespace

// The free test is a handful of row lookups: the probe masks of the switched-on neighbours near t,
// combined; upward hits decide at once.
bool BoardOccupancy::IsBlocked(const TileCoord& t) const {
  if (!IsValidCoord(t)) return false;
  const MaskTable& table = Table();
  const int hx = LatticeX(t), hz = LatticeZ(t);
  uint32_t hits = 0;
  for (int dl = 0; t.layer + dl < kLayers; ++dl) {
    const int layer = t.layer + dl;
    if (layerCount_[layer] == 0) continue;
    for (int dz = -kReach; dz <= kReach; ++dz) {
      const int z = hz + dz;
      if (z < 0 || z >= kLatticeSize) continue;
      // Row bits lined up so that bit dx + 3 is the cell dx columns away.
      const uint64_t row = uint64_t{rows_[layer][z]} << kReach;
      uint32_t near = static_cast<uint32_t>(row >> hx) & table.useful[dl][dz + kReach];
      while (near) {
        const int b = __builtin_ctz(near);
        near &= near - 1;
        hits |= table.masks[dl][dz + kReach][b];
      }
    }
    if (hits & kUpProbeBits) return true;
  }
  return MaskBlocks(hits);
}

std::vector<TileCoord> BoardOccupancy::OnTiles() const {
  std::vector<TileCoord> out;
  out.reserve(count_);
  for (size_t w = 0; w < slots_.size(); ++w) {
    uint64_t bits = slots_[w];
    while (bits) {
      const int b = __builtin_ctzll(bits);
      bits &= bits - 1;
      out.push_back(CoordOfSlot(static_cast<int>(w * 64 + b)));
    }
  }
  return out;
}

std::vector<TileCoord> BoardOccupancy::FreeTiles() const {
  std::vector<TileCoord> out;
  for (const TileCoord& t : OnTiles())
    if (!IsBlocked(t)) out.push_back(t);
  return out;
}

bool IsBlockedReference(const TileCoord& t, const std::vector<TileCoord>& onTiles) {
  return BlockedBy(t, [&](const Probe& probe) {
    for (const TileCoord& u : onTiles) {
      if (u == t) continue;
      double c[3];
      RestingCentreD(u, c[0], c[1], c[2]);
      if (SegmentMeetsBox(probe.p, probe.axis, probe.reach, c)) return true;
    }
    return false;
  });
}

uint32_t ProbeHitMask(const TileCoord& t, const TileCoord& u) {
  if (u == t) return 0;
  const ProbeSet s = ProbesOf(t);
  double c[3];
  RestingCentreD(u, c[0], c[1], c[2]);
  uint32_t mask = 0;
  for (int r = 0; r < 4; ++r)
    for (int side = 0; side < 2; ++side) {
      const Probe& p = s.side[r][side];
      if (SegmentMeetsBox(p.p, p.axis, p.reach, c)) mask |= uint32_t{1} << (2 * r + side);
    }
  for (int i = 0; i < 7; ++i)
    if (SegmentMeetsBox(s.up[i].p, kY, s.up[i].reach, c)) mask |= uint32_t{1} << (8 + i);
  return mask;
}

}  // namespace tw
