#pragma once
// A fixed-width set of tile indices, and a set of such sets: the search state of the solvers.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tw {

template <int W>
struct TileBits {
  std::array<uint64_t, W> w{};

  bool Test(int i) const { return (w[i >> 6] >> (i & 63)) & 1; }
  void Set(int i) { w[i >> 6] |= uint64_t{1} << (i & 63); }
  void Reset(int i) { w[i >> 6] &= ~(uint64_t{1} << (i & 63)); }
  bool Any() const {
    for (uint64_t x : w)
      if (x) return true;
    return false;
  }
  int Count() const {
    int c = 0;
    for (uint64_t x : w) c += std::popcount(x);
    return c;
  }
  bool Intersects(const TileBits& o) const {
    for (int i = 0; i < W; ++i)
      if (w[i] & o.w[i]) return true;
    return false;
  }
  TileBits operator&(const TileBits& o) const {
    TileBits r;
    for (int i = 0; i < W; ++i) r.w[i] = w[i] & o.w[i];
    return r;
  }
  TileBits& operator|=(const TileBits& o) {
    for (int i = 0; i < W; ++i) w[i] |= o.w[i];
    return *this;
  }
  friend bool operator==(const TileBits&, const TileBits&) = default;
  // Calls f(i) for every member, in increasing order.
  template <class F>
  void ForEach(F f) const {
    for (int i = 0; i < W; ++i)
      for (uint64_t x = w[i]; x; x &= x - 1) f(i * 64 + std::countr_zero(x));
  }
  uint64_t Hash() const {
    uint64_t h = 0x9e3779b97f4a7c15ull;
    for (uint64_t x : w) {
      h ^= x + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
      h *= 0xbf58476d1ce4e5b9ull;
      h ^= h >> 31;
    }
    return h | 1;  // 0 marks an empty slot
  }
};

// Sets of tiles remembered by their full contents (no false matches), open addressing.
template <int W>
class TileBitsSet {
 public:
  bool Contains(const TileBits<W>& key) const {
    if (table_.empty()) return false;
    const uint64_t h = key.Hash();
    for (size_t i = h & mask_;; i = (i + 1) & mask_) {
      if (table_[i].hash == 0) return false;
      if (table_[i].hash == h && table_[i].key == key) return true;
    }
  }
  void Insert(const TileBits<W>& key) {
    if ((count_ + 1) * 2 > table_.size()) Grow();
    if (Place(key)) ++count_;
  }
  size_t Size() const { return count_; }
  void Clear() {
    table_.clear();
    count_ = 0;
    mask_ = 0;
  }

 private:
  struct Entry {
    uint64_t hash = 0;
    TileBits<W> key;
  };
  bool Place(const TileBits<W>& key) {
    const uint64_t h = key.Hash();
    for (size_t i = h & mask_;; i = (i + 1) & mask_) {
      if (table_[i].hash == 0) {
        table_[i] = Entry{h, key};
        return true;
      }
      if (table_[i].hash == h && table_[i].key == key) return false;
    }
  }
  void Grow() {
    std::vector<Entry> old = std::move(table_);
    table_.assign(old.empty() ? 4096 : old.size() * 2, Entry{});
    mask_ = table_.size() - 1;
    for (const Entry& e : old)
      if (e.hash) Place(e.key);
  }
  std::vector<Entry> table_;
  size_t mask_ = 0, count_ = 0;
};

}  // namespace tw
