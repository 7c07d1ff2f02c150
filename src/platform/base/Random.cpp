#include "platform/base/Random.h"

#include <chrono>
#include <exception>

namespace tw {

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
  return dist(engine_);
}

float Random::Value() {
  // 24 random bits give every float step in [0, 1) evenly and can never round up to 1.
  return static_cast<float>(engine_() >> 40) * (1.0f / 16777216.0f);
}

uint64_t SystemSeed() {
  uint64_t seed = static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
  try {
    std::random_device device;
    seed ^= (static_cast<uint64_t>(device()) << 32) ^ device();
  } catch (const std::exception&) {
    // No device to read: the clock alone still differs from run to run.
  }
  // splitmix64's finaliser, so that close clock readings give unrelated seeds.
  seed += 0x9e3779b97f4a7c15ull;
  seed = (seed ^ (seed >> 30)) * 0xbf58476d1ce4e5b9ull;
  seed = (seed ^ (seed >> 27)) * 0x94d049bb133111ebull;
  return seed ^ (seed >> 31);
}

}  // namespace tw
