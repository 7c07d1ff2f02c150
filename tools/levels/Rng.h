#pragma once
// A small seeded generator whose stream is the same on every compiler and library, so that the
// generated content is byte-identical everywhere (the standard distributions are not).
#include <cstdint>

namespace tw::levels {

class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  // Uniform in [0, n); 0 when n <= 0.
  int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(n)); }

 private:
  uint64_t state_;
};

// Mixes several values into one seed.
inline uint64_t MixSeed(uint64_t a, uint64_t b, uint64_t c = 0) {
  Rng r(a * 0x100000001b3ULL ^ (b + 0x51ed27ULL) * 0x9e3779b97f4a7c15ULL ^ c * 0xc2b2ae3d27d4eb4fULL);
  r.Next();
  return r.Next();
}

}  // namespace tw::levels
