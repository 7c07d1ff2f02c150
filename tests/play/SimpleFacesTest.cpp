// The simplified faces of the game as it ships: a 144-tile level on a small phone draws them, the same level
// on a large window the full faces, and turning the phone or growing the window switches between them.
// The tiles keep their faces either way, so the pairs a player sees still match.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/AutomationPlayer.h"
#include "support/TempDir.h"

namespace tw::test {
namespace {

using nlohmann::json;

TEST(SimpleFaces, SmallTilesDrawTheSimplifiedFacesAndLargeOnesTheFull) {
  TempDir data;
  AutomationPlayer p({TILEWISE_BINARY, "--automate", "--data-dir", data.path().string(), "--seed", "5"});
  const auto boardAt = [&p](int w, int h) {
    p.Call({{"cmd", "resize"}, {"w", w}, {"h", h}});
    p.Call({{"cmd", "advance"}, {"seconds", 2.5}});  // the camera fits the new window
    return p.Call({{"cmd", "dump"}})["board"];
  };
  p.Call({{"cmd", "advance"}, {"seconds", 5}});
  p.Call({{"cmd", "level"}, {"category", "Atlantis"}, {"number", 24}});
  p.Call({{"cmd", "advance"}, {"seconds", 3}});

  const json phone = boardAt(360, 720);
  ASSERT_EQ(phone["tileCount"], 144);
  EXPECT_TRUE(phone["simpleFaces"]) << "tiles about 30 pixels wide";
  const json large = boardAt(1080, 1920);
  EXPECT_FALSE(large["simpleFaces"]) << "tiles about 90 pixels wide";
  EXPECT_TRUE(boardAt(360, 720)["simpleFaces"]) << "back on the small phone";

  // Only the drawing changes: every tile has its full face, as before.
  std::multiset<std::string> before, after;
  for (const json& t : large["tiles"]) before.insert(t["faceName"].get<std::string>());
  for (const json& t : phone["tiles"]) after.insert(t["faceName"].get<std::string>());
  EXPECT_EQ(before, after);
  EXPECT_EQ(before.count(""), 0u);
}

}  // namespace
}  // namespace tw::test
