#include "platform/base/Random.h"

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

}  // namespace tw
