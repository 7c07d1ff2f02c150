// The holds on the level timer: panels over one another, the play's own pause, and a new level's clock.
#include <gtest/gtest.h>

#include "BoardHarness.h"
#include "board/PauseHolds.h"

namespace tw::test {
namespace {

struct Holds {
  RecordingTimer timer;
  LevelTimer* target = &timer;
  PauseHolds holds{target};
};

TEST(PauseHolds, TheClockRunsAgainOnlyWhenTheLastHolderLetsGo) {
  Holds h;
  h.holds.Hold("HintPanel");
  EXPECT_TRUE(h.timer.paused);
  h.holds.Hold("StorePanel");
  h.holds.Release("HintPanel");
  EXPECT_TRUE(h.timer.paused);
  // A second release by the same holder, and a release by one that never held, change nothing.
  h.holds.Release("HintPanel");
  h.holds.Release("ShufflePanel");
  EXPECT_TRUE(h.timer.paused);
  h.holds.Hold("StorePanel");  // still one hold
  h.holds.Release("StorePanel");
  EXPECT_FALSE(h.timer.paused);
  EXPECT_FALSE(h.holds.IsHeld());
}

TEST(PauseHolds, ANewLevelDropsThePlaysOwnPauseButNotAnOpenPanel) {
  Holds h;
  h.holds.Pause();  // the last level ended
  h.holds.SetTimer(40, 0, 1, 1, 1);
  EXPECT_FALSE(h.timer.paused);
  EXPECT_FALSE(h.holds.IsHeld());
  h.holds.Hold("PausePanel");
  h.holds.SetTimer(40, 0, 1, 1, 1);
  EXPECT_TRUE(h.timer.paused) << "the fresh clock waits under the open panel";
  EXPECT_EQ(h.timer.calls.size(), 2u);
  h.holds.Release("PausePanel");
  EXPECT_FALSE(h.timer.paused);
}

TEST(PauseHolds, WithoutATimerNothingBreaks) {
  LevelTimer* none = nullptr;
  PauseHolds holds{none};
  holds.Hold("HintPanel");
  holds.SetTimer(1, 0, 1, 1, 1);
  EXPECT_TRUE(holds.IsHeld());
  holds.Release("HintPanel");
  EXPECT_FALSE(holds.IsHeld());
}

}  // namespace
}  // namespace tw::test
