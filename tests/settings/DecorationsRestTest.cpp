// The animated background a new player gets moves on the decorations' beat, a few times a second rather
// than every frame, and stands still while the pause panel holds the level's clock, going on when it closes.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/AutomationPlayer.h"
#include "support/TempDir.h"

namespace tw::test {
namespace {

TEST(DecorationsRest, TheDefaultBackgroundMovesOnTheBeatAndStandsStillUnderThePausePanel) {
  TempDir data;  // no preferences: the default, animated background
  AutomationPlayer player({TILEWISE_BINARY, "--automate", "--data-dir", data.path().string(), "--seed", "3",
                           "--level", "Atlantis", "24"});
  auto scale = [&] { return player.Call({{"cmd", "dump"}})["settings"]["background"]["scale"].get<double>(); };
  player.Call({{"cmd", "advance"}, {"seconds", 10}});
  ASSERT_EQ(player.Call({{"cmd", "dump"}})["page"]["shown"], "GamePage");

  // A second of frames, one at a time: the zoom shows a new step on at most 5 of them.
  std::set<double> steps;
  double last = scale();
  int changes = 0;
  for (int frame = 0; frame < 60; ++frame) {
    player.Call({{"cmd", "step"}, {"frames", 1}});
    const double now = scale();
    changes += now != last;
    steps.insert(now);
    last = now;
  }
  EXPECT_GT(changes, 0) << "the background moves";
  EXPECT_LE(changes, 6);

  player.Call({{"cmd", "key"}, {"key", "Escape"}});  // the pause panel
  player.Call({{"cmd", "advance"}, {"seconds", 1}});
  const double paused = scale();
  player.Call({{"cmd", "advance"}, {"seconds", 3}});
  EXPECT_EQ(scale(), paused) << "still under the pause panel";

  player.Call({{"cmd", "key"}, {"key", "Escape"}});  // closes it: the game goes on
  player.Call({{"cmd", "advance"}, {"seconds", 2}});
  EXPECT_NE(scale(), paused);
}

}  // namespace
}  // namespace tw::test
