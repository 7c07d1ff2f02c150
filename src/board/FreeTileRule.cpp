#include "board/FreeTileRule.h"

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

int ClampCell(int v) { return v < 0 ? 0 : (v >= kLatticeSize ? kLatticeSize - 1 : v); }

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

// Visits the switched-on tiles of one layer whose centres lie in the box [xlo, xhi] x [zlo, zhi]
// (a superset is fine: callers test candidates exactly), skipping lattice cell (selfHx, selfHz).
template <typename Visit>
bool BoardOccupancy::AnyInWindow(int layer, int selfHx, int selfHz, double xlo, double xhi,
                                 double zlo, double zhi, Visit visit) const {
  // Centre x = hx / 2; centre z = 0.07 * layer - 0.7 * hz. One spare cell each way absorbs rounding.
  const int hx0 = ClampCell(static_cast<int>(std::floor(2 * xlo)) - 1);
  const int hx1 = ClampCell(static_cast<int>(std::ceil(2 * xhi)) + 1);
  const double lift = 0.07 * layer;
  const int hz0 = ClampCell(static_cast<int>(std::floor((lift - zhi) / 0.7)) - 1);
  const int hz1 = ClampCell(static_cast<int>(std::ceil((lift - zlo) / 0.7)) + 1);
  const uint32_t window = ((uint32_t{1} << (hx1 + 1)) - 1) & ~((uint32_t{1} << hx0) - 1);
  for (int hz = hz0; hz <= hz1; ++hz) {
    uint32_t bits = rows_[layer][hz] & window;
    while (bits) {
      const int hx = __builtin_ctz(bits);
      bits &= bits - 1;
      if (hx == selfHx && hz == selfHz) continue;
      const double centre[3] = {0.5 * hx, static_cast<double>(layer), lift - 0.7 * hz};
      if (visit(centre)) return true;
    }
  }
  return false;
}

// The rule's answer does not depend on the order of its probes, so the cheap upward test (which
// decides most blocked tiles) runs first, and each layer's candidates are gathered once for all
// probes of a kind.
bool BoardOccupancy::IsBlocked(const TileCoord& t) const {
  if (!IsValidCoord(t)) return false;
  const int hx = LatticeX(t), hz = LatticeZ(t);
  const ProbeSet s = ProbesOf(t);
  const double* c = s.up[0].p;
  const double reachX = 0.15 + kHalf[0] + kEps, reachZ = 0.45 + kHalf[2] + kEps;
  for (int layer = t.layer; layer < kLayers; ++layer) {
    if (layerCount_[layer] == 0) continue;
    const int sx = layer == t.layer ? hx : -1;
    const bool hit = AnyInWindow(layer, sx, hz, c[0] - reachX, c[0] + reachX, c[2] - reachZ,
                                 c[2] + reachZ, [&](const double box[3]) {
                                   for (const Probe& p : s.up)
                                     if (MeetsBox<kY>(p.p, p.reach, box)) return true;
                                   return false;
                                 });
    if (hit) return true;
  }
  // Boxes are thinner than a layer, so sideways probes only meet the tile's own layer.
  if (layerCount_[t.layer] == 0) return false;
  const double side = 0.15 + kSideReach + kHalf[0] + kEps;
  double near[128][3];  // the window spans at most 11 x 8 cells
  int n = 0;
  AnyInWindow(t.layer, hx, hz, c[0] - side, c[0] + side, c[2] - reachZ, c[2] + reachZ,
              [&](const double box[3]) {
                if (n < 128) near[n][0] = box[0], near[n][1] = box[1], near[n][2] = box[2], ++n;
                return false;
              });
  auto meets = [&](const Probe& p) {
    for (int k = 0; k < n; ++k)
      if (MeetsBox<kX>(p.p, p.reach, near[k])) return true;
    return false;
  };
  for (const auto& row : s.side)
    if (meets(row[0]) && meets(row[1])) return true;
  return false;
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
