#pragma once
// The uniform random integer source: every draw of the game goes through one seeded instance.
#include <cstdint>
#include <random>

namespace tw {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : engine_(seed) {}
  void Seed(uint64_t seed) { engine_.seed(seed); }
  // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Uniform float in [0, 1).
  float Value();

 private:
  std::mt19937_64 engine_;
};

// A seed from the system's source of randomness (mixed with the clock, where that source is weak), different
// on every call.
uint64_t SystemSeed();

}  // namespace tw
