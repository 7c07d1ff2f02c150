// The loading screen's minimum time and card cycle, and the pause panel's grow-in and buttons.
#include <gtest/gtest.h>

#include "ShellWorld.h"
#include "board/PauseDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shell/LoadingScreen.h"
#include "shell/PauseController.h"

namespace tw::test {
namespace {

// Runs a loading screen and a pause panel in a fresh ShellWorld per test, turning seconds into
// frame counts at 60 a second. The loading tests switch the screen on, step frames and watch when
// it stops covering, both with and without an early Enable(false). The pause tests show the panel,
// let it grow to full size, then tap button centres through the world's input. A recording
// delegate keeps the order of the resulting calls.
constexpr int kFps = 60;

TEST(LoadingScreen, StaysForTheWholeCardAnimationWhenTheLevelIsQuick) {
  ShellWorld w;
  auto& screen = w.canvas().AddChild<LoadingScreen>(std::vector<ImageId>{11, 12, 13}, 0);
  screen.Enable(true);
  EXPECT_TRUE(screen.Covering());
  w.ui->Steps(kFps * 3 / 10);
  screen.Enable(false);  // the level was built after 0.3 s
  // Enable(false) during the animation doesn't hide the screen; it goes only once the cards have
  // finished.
  EXPECT_TRUE(screen.Covering());
  w.ui->Steps(kFps * 17 / 10);  // 2.0 s in
  EXPECT_TRUE(screen.Covering());
  // 18 + 102 + 12 frames make 132, or 2.2 s, just beyond the 2.1 s animation.
  w.ui->Steps(kFps * 2 / 10);  // past 2.1 s
  EXPECT_FALSE(screen.Covering());
  EXPECT_FALSE(screen.circleObject->ActiveSelf());
}

TEST(LoadingScreen, GoesAtOnceWhenTheCardsAreAlreadyDone) {
  ShellWorld w;
  auto& screen = w.canvas().AddChild<LoadingScreen>(std::vector<ImageId>{11, 12, 13}, 0);
  screen.Enable(true);
  w.ui->Steps(kFps * 3);
  EXPECT_FALSE(screen.Covering()) << "the animation ended and hid the overlay";
  screen.Enable(false);
  EXPECT_FALSE(screen.Covering());
}

TEST(LoadingScreen, CyclesThroughTheCardsAndEndsOnTheFirst) {
  ShellWorld w;
  auto& screen = w.canvas().AddChild<LoadingScreen>(std::vector<ImageId>{11, 12, 13}, 0);
  screen.Enable(true);
  // Seeded with the card shown right after Enable(true), so the loop needs to add only changes; a
  // card held over many frames counts once.
  std::vector<ImageId> seen{screen.circleObject->image};
  for (int frame = 0; frame < kFps * 3; ++frame) {
    w.ui->Step();
    if (screen.circleObject->image != seen.back()) seen.push_back(screen.circleObject->image);
  }
  EXPECT_EQ(seen, (std::vector<ImageId>{11, 12, 13, 11}));
  EXPECT_EQ(screen.cardIndex, 0);
  EXPECT_TRUE(screen.isAnimationCompleted);
}

// Keeps one word per delegate call, so a test can compare both which buttons reported and in what
// order.
struct PauseRecorder : PauseDelegate {
  std::vector<std::string> calls;
  void OnRestartButtonClickAction() override { calls.push_back("restart"); }
  void OnNewGameButtonClickAction() override { calls.push_back("new"); }
  void OnContinueButtonClickAction() override { calls.push_back("continue"); }
  void OnMainMenuButtonClickAction() override { calls.push_back("menu"); }
  void OnDailyChallengeClickAction() override { calls.push_back("daily"); }
};

Vec2 Centre(const Widget& w) {
  const Rect r = w.ScreenRect();
  return {r.x + r.w / 2, r.y + r.h / 2};
}

TEST(PausePanel, EveryOpeningGrowsFromHalfSizeOverOneSecond) {
  ShellWorld w;
  auto& pause = w.canvas().AddChild<PauseController>(PauseController::Art{}, nullptr);
  // The second pass proves that a reopened panel starts small again instead of keeping its full
  // size.
  for (int opening = 0; opening < 2; ++opening) {
    pause.Show();
    w.ui->Step();
    EXPECT_LT(pause.panelObject->localScale.x, 0.6f);
    w.ui->Steps(kFps / 2);
    EXPECT_GT(pause.panelObject->localScale.x, 0.6f);
    EXPECT_LT(pause.panelObject->localScale.x, 1.0f);
    // 1 + 30 + 32 frames make 63, three more than the one-second growth needs.
    w.ui->Steps(kFps / 2 + 2);
    EXPECT_FLOAT_EQ(pause.panelObject->localScale.x, 1.0f);
    pause.Hide();
    EXPECT_FLOAT_EQ(pause.panelObject->localScale.x, 0.5f);
  }
}

TEST(PausePanel, ButtonsReportToTheDelegateAndContinueOrTheCloseXCloses) {
  ShellWorld w;
  PauseRecorder recorder;
  auto& pause = w.canvas().AddChild<PauseController>(PauseController::Art{}, nullptr);
  pause.callback = &recorder;
  pause.Show();
  w.ui->Steps(kFps + 2);
  // None of these four closes the panel, so they can be tapped in one opening; Continue does close
  // it and must come last.
  for (Button* b : {pause.restartButton, pause.newGameButton, pause.mainMenuButton, pause.dailyButton}) {
    const Vec2 c = Centre(*b);
    w.ui->Tap(c.x, c.y);
  }
  EXPECT_TRUE(pause.IsShown()) << "leaving the page is the game page's work";
  const Vec2 c = Centre(*pause.continueButton);
  w.ui->Tap(c.x, c.y);
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"restart", "new", "menu", "daily", "continue"}));
  EXPECT_FALSE(pause.IsShown());

  // The close X in the corner goes on with the level just as Continue does.
  pause.Show();
  w.ui->Steps(kFps + 2);
  const Vec2 x = Centre(*pause.closeButton);
  w.ui->Tap(x.x, x.y);
  EXPECT_EQ(recorder.calls.back(), "continue");
  EXPECT_FALSE(pause.IsShown());
}

}  // namespace
}  // namespace tw::test
