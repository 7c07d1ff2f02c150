// The occupancy index gives the free-tile rule's answer on dense random boards, overlapping tiles
// included, and follows tiles switched off again.
#include <gtest/gtest.h>

#include <random>

#include "board/rules/FreeTileRule.h"

namespace tw {
namespace {

TEST(BoardOccupancy, AgreesWithTheRuleOnDenseBoardsAfterSwitchingOff) {
  std::mt19937 rng(2024);
  for (int round = 0; round < 40; ++round) {
    BoardOccupancy index;
    std::vector<TileCoord> on;
    const unsigned density = 2 + round % 9;  // from every second slot to every tenth
    for (int s = 0; s < kSlots; ++s)
      if (rng() % density == 0) {
        on.push_back(CoordOfSlot(s));
        index.Set(on.back(), true);
      }
    // Switch a few off again.
    for (size_t i = 0; i < on.size(); i += 7) index.Set(on[i], false);
    std::vector<TileCoord> still;
    for (size_t i = 0; i < on.size(); ++i)
      if (i % 7 != 0) still.push_back(on[i]);
    for (int probe = 0; probe < 300; ++probe) {
      const TileCoord t = CoordOfSlot(static_cast<int>(rng() % kSlots));
      ASSERT_EQ(index.IsBlocked(t), IsBlockedReference(t, still)) << "round " << round;
    }
    ASSERT_EQ(index.Count(), static_cast<int>(still.size()));
  }
}

}  // namespace
}  // namespace tw
