// The board cursor on real levels, checked against a brute-force reference: from every free tile, each arrow
// goes to the free tile nearest on the screen among those at most 45 degrees off the arrow (angles measured
// with atan2 here, not the cursor's own arithmetic), the first in board order among equally near ones, or
// stays where none is.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "FlowWorld.h"
#include "board/BoardCursor.h"
#include "board/Tile.h"
#include "platform/Camera.h"

namespace tw::test {
namespace {

const Tile* Reference(const std::vector<Tile*>& free, const Tile& from, Vec2 arrow, const Camera& camera) {
  const Vec2 origin = camera.WorldToScreen(from.WorldPosition());
  const float arrowAngle = std::atan2(arrow.y, arrow.x);
  const Tile* best = nullptr;
  float bestDistance = 0;
  for (const Tile* t : free) {
    if (t == &from) continue;
    const Vec2 d = camera.WorldToScreen(t->WorldPosition()) - origin;
    const float distance = std::hypot(d.x, d.y);
    if (distance < 1e-3f) continue;
    float off = std::fabs(std::atan2(d.y, d.x) - arrowAngle);
    if (off > std::numbers::pi_v<float>) off = 2 * std::numbers::pi_v<float> - off;
    if (off > std::numbers::pi_v<float> / 4 + 1e-4f) continue;
    if (!best || distance < bestDistance - 0.5f) {
      best = t;
      bestDistance = distance;
    }
  }
  return best;
}

TEST(CursorOnRealLevels, EveryArrowFromEveryFreeTileGoesWhereTheReferenceSays) {
  const std::pair<const char*, int> levels[] = {
      {"Welcome", 1}, {"Welcome", 5}, {"Welcome", 12}, {"Welcome", 25}, {"Letters", 3}, {"Letters", 20},
      {"Magic", 7}, {"Magic", 18}, {"Atlantis", 10}, {"Atlantis", 24}, {"Numbers", 4}, {"Nature", 15},
      {"Science", 9}, {"Cosmos", 22}, {"Music", 6}, {"Aloha", 13}, {"Zodiac", 19}, {"Currency", 2},
      {"Monuments", 11}, {"Tribal", 25}};
  const Vec2 arrows[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  FlowGame g;
  int checked = 0;
  for (const auto& [category, number] : levels) {
    SCOPED_TRACE(std::string(category) + " " + std::to_string(number));
    g.PlayLevel(category, number);
    std::vector<Tile*> free = g.gc().GetAllActiveTiles();
    std::erase_if(free, [](const Tile* t) { return !t->ActiveInHierarchy(); });
    ASSERT_GE(free.size(), 2u);
    BoardCursor& cursor = *g.hud().boardCursor;
    for (Tile* from : free) {
      for (Vec2 arrow : arrows) {
        ASSERT_TRUE(cursor.ShowOn(*from));
        cursor.Move(arrow);
        const Tile* want = Reference(free, *from, arrow, *g.camera);
        const Tile* got = cursor.Current();
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(got, want ? want : from) << "from " << from->PathName() << " by (" << arrow.x << ", " << arrow.y
                                           << ")";
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 20 * 4 * 4);
}

}  // namespace
}  // namespace tw::test
