#pragma once
// A fixed-width set of tile indices, and a set of such sets: the search state of the solvers.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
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

// Sets of tiles remembered by their full contents (no false matches), open addressing. The table grows a
// little at a time: a bigger one is taken and each insertion moves a few entries of the old one over, and a
// table is made of pages that are only allocated (and zeroed) when an entry first lands in them. So no single
// insertion pays for copying or clearing a whole table, which keeps a search held to a slice of a frame
// within its slice.
template <int W>
class TileBitsSet {
 public:
  bool Contains(const TileBits<W>& key) const {
    const uint64_t h = key.Hash();
    return Find(table_, h, key) || Find(old_, h, key);
  }
  void Insert(const TileBits<W>& key) {
    if (old_.size == 0 && (Size() + 1) * 2 > table_.size) StartGrowing();
    MoveSome();
    const uint64_t h = key.Hash();
    if (!Find(old_, h, key) && Place(table_, h, key)) ++count_;
  }
  size_t Size() const { return count_ + oldLeft_; }
  void Clear() {
    table_ = Table{};
    old_ = Table{};
    count_ = oldLeft_ = moved_ = 0;
  }

 private:
  struct Entry {
    uint64_t hash = 0;  // 0: empty
    TileBits<W> key;
  };
  static constexpr size_t kPageBits = 10;
  static constexpr size_t kPage = size_t{1} << kPageBits;
  struct Table {
    std::vector<std::unique_ptr<Entry[]>> pages;  // null: a page with no entry yet
    size_t size = 0;                              // slots, a power of two
    const Entry* At(size_t i) const {
      const auto& page = pages[i >> kPageBits];
      return page ? &page[i & (kPage - 1)] : nullptr;
    }
    Entry& Touch(size_t i) {
      auto& page = pages[i >> kPageBits];
      if (!page) page = std::make_unique<Entry[]>(kPage);
      return page[i & (kPage - 1)];
    }
  };
  // Entries of the old table moved over by each insertion: the old one is empty long before the new one
  // fills (it holds half its own size, the new one has room for as many again).
  static constexpr size_t kMoveEach = 4;

  static bool Find(const Table& t, uint64_t h, const TileBits<W>& key) {
    if (t.size == 0) return false;
    for (size_t i = h & (t.size - 1);; i = (i + 1) & (t.size - 1)) {
      const Entry* e = t.At(i);
      if (!e || e->hash == 0) return false;
      if (e->hash == h && e->key == key) return true;
    }
  }
  static bool Place(Table& t, uint64_t h, const TileBits<W>& key) {
    for (size_t i = h & (t.size - 1);; i = (i + 1) & (t.size - 1)) {
      Entry& e = t.Touch(i);
      if (e.hash == 0) {
        e.hash = h;
        e.key = key;
        return true;
      }
      if (e.hash == h && e.key == key) return false;
    }
  }
  void StartGrowing() {
    Table bigger;
    bigger.size = table_.size ? table_.size * 2 : kPage * 4;
    bigger.pages.resize(bigger.size / kPage);
    old_ = std::move(table_);
    table_ = std::move(bigger);
    oldLeft_ = count_;
    count_ = 0;
    moved_ = 0;
  }
  void MoveSome() {
    if (old_.size == 0) return;
    for (size_t k = 0; k < kMoveEach && moved_ < old_.size; ++k, ++moved_) {
      const Entry* e = old_.At(moved_);
      if (!e || e->hash == 0) continue;
      if (Place(table_, e->hash, e->key)) ++count_;
      --oldLeft_;
    }
    // Moved entries stay in the old table until it goes, so its probe runs stay whole for the ones not
    // moved yet.
    if (moved_ == old_.size) old_ = Table{}, oldLeft_ = 0;
  }

  Table table_, old_;
  size_t count_ = 0;    // entries in table_
  size_t oldLeft_ = 0;  // entries of old_ not moved yet
  size_t moved_ = 0;    // slots of old_ looked at
};

}  // namespace tw
