/*
 * Steps a Timer by hand and checks its clock text, draining bars, stars, pausing and time cap. The
 * fixture hangs the timer, a label, three bars and three stars in a bare world and wires them
 * together before each test. A test calls SetTimer first, lets time pass through Play or single
 * steps, and then reads the label, the fill amounts and the lit stars. The score in timerStar is
 * read after a Pause.
 */
#include <gtest/gtest.h>

#include "platform/World.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "progress/Timer.h"
#include "progress/TimerStar.h"

using namespace tw;

namespace {

struct CountingDelegate : TimerDelegate {
  int calls = 0;
  void TimeOver() override { ++calls; }
};

// A timer with its clock label, three bars and three stars, in a world stepped by hand.
struct TimerFixture : ::testing::Test {
  // The world's tree owns the nodes; the timer and clock pointers below are borrowed and get their
  // values in SetUp.
  World world{Services{}};
  Timer* timer = nullptr;
  Label* clock = nullptr;
  CountingDelegate delegate;

  void SetUp() override {
    timer = &world.Root().AddChild<Timer>();
    clock = &world.Root().AddChild<Label>("Clock");
    timer->timerText = clock;
    // Bar i and star i belong together by index, and the highest index drains first, so the order
    // of these pushes matters.
    for (int i = 0; i < 3; ++i) {
      timer->fillAmounts.push_back(&world.Root().AddChild<Slider>("Bar" + std::to_string(i)));
      timer->stars.push_back(&world.Root().AddChild<TimerStar>("Star" + std::to_string(i)));
    }
    timer->callback = &delegate;
  }

  // Runs whole seconds of play in quarter-second frames.
  void Play(float seconds) {
    // A quarter second is exact in binary, so four frames add up to one second without rounding
    // drift, and tests can check the very moment a limit is reached. Adding 0.5 rounds the frame
    // count to the nearest whole.
    for (int i = 0, n = static_cast<int>(seconds * 4 + 0.5f); i < n; ++i) world.Step(0.25f);
  }
  std::vector<bool> Lit() const {
    std::vector<bool> v;
    for (const TimerStar* s : timer->stars) v.push_back(s->isEnabled);
    return v;
  }
};

}  // namespace

TEST_F(TimerFixture, StarsGoOutOneThirdOfTheDurationApartStartingWithTheLast) {
  const float d = 576;
  timer->SetTimer(d, 0, d / 3, d / 3, d / 3);
  Play(191);
  EXPECT_EQ(Lit(), (std::vector<bool>{true, true, true}));
  Play(2);
  EXPECT_EQ(Lit(), (std::vector<bool>{true, true, false}));
  Play(7);  // 200 s: clearing the board now scores two stars
  timer->Pause();
  EXPECT_EQ(timer->timerStar, 2);
  EXPECT_EQ(clock->text, "03:20");
  timer->Resume();
  // 200 + 184 = 384 s is exactly two thirds of 576, so a star is already out at the moment its bar
  // runs empty.
  Play(184);
  EXPECT_EQ(Lit(), (std::vector<bool>{true, false, false}));
  Play(192);
  EXPECT_EQ(Lit(), (std::vector<bool>{false, false, false}));
  timer->Pause();
  EXPECT_EQ(timer->timerStar, 0);
}

TEST_F(TimerFixture, PausesHoldClockAndBarsAndKeepTheScore) {
  timer->SetTimer(576, 0, 192, 192, 192);
  Play(195);
  for (int i = 0; i < 3; ++i) {
    timer->Pause();
    const float bar = timer->FillAmount(1);
    const std::string text = clock->text;
    Play(60);
    EXPECT_EQ(timer->FillAmount(1), bar);
    EXPECT_EQ(clock->text, text);
    timer->Resume();
    Play(1);
  }
  // The three pauses of 60 s add nothing: 195 s and three single seconds of play make 198 s, or
  // 03:18.
  timer->Pause();
  EXPECT_EQ(timer->timerStar, 2);
  EXPECT_EQ(clock->text, "03:18");
}

// Restores a clock at 125 s with bars at 1, 0.3 and 0. The partial bar gets a full 192 s; at the
// normal rate 0.3 would last only 57.6 s and be empty at the 96 s check.
TEST_F(TimerFixture, RestoredTimerDrainsPartialBarOverAFullThird) {
  timer->SetTimer(576, 125, 1, 0.3f, 0);
  EXPECT_EQ(Lit(), (std::vector<bool>{true, true, false}));
  EXPECT_FLOAT_EQ(timer->FillAmount(1), 0.3f);
  EXPECT_FLOAT_EQ(timer->FillAmount(2), 0);
  world.Step(1.0f / 60);
  EXPECT_EQ(clock->text, "02:05");
  Play(96);
  EXPECT_GT(timer->FillAmount(1), 0);
  EXPECT_LT(timer->FillAmount(1), 0.3f);
  EXPECT_FLOAT_EQ(timer->FillAmount(0), 1);
  Play(96);
  EXPECT_FLOAT_EQ(timer->FillAmount(1), 0);
  EXPECT_EQ(Lit(), (std::vector<bool>{true, false, false}));
  Play(96);
  EXPECT_LT(timer->FillAmount(0), 1);
  Play(96);
  EXPECT_EQ(Lit(), (std::vector<bool>{false, false, false}));
}

TEST_F(TimerFixture, LevelWithNoTilesScoresNothingAndCapsAtOnce) {
  timer->SetTimer(0, 0, 0, 0, 0);
  EXPECT_EQ(Lit(), (std::vector<bool>{false, false, false}));
  world.Step(1.0f / 60);
  EXPECT_EQ(clock->text, "00:00");
  EXPECT_TRUE(timer->isStop);
  // The step that reaches the cap only sets isStop. Each later step calls the delegate, hence two
  // calls after two more frames and a third while paused.
  EXPECT_EQ(delegate.calls, 0);
  world.Step(1.0f / 60);
  world.Step(1.0f / 60);
  EXPECT_EQ(delegate.calls, 2);
  timer->Pause();
  world.Step(1.0f / 60);
  EXPECT_EQ(delegate.calls, 3);  // told while paused too
  EXPECT_EQ(timer->timerStar, 0);
  EXPECT_EQ(clock->text, "00:00");
}

TEST_F(TimerFixture, ClockTextAtTheMinuteBoundaries) {
  const std::pair<float, const char*> cases[] = {
      {9.99f, "00:09"}, {59.99f, "00:59"}, {60, "01:00"}, {600, "10:00"}, {3599.5f, "59:59"}, {6000, "100:00"}};
  for (const auto& [t, text] : cases) {
    timer->SetTimer(10000, t, 1, 1, 1);
    // A step of zero length refreshes the label without moving the time. Seconds are cut, not
    // rounded, and minutes run on past 59.
    world.Step(0);
    EXPECT_EQ(clock->text, text) << t;
  }
}

// The duration counts twice: the bars drain over it in seconds, while the clock stops at the same
// number of minutes, here 120 s.
TEST_F(TimerFixture, ClockStopsAtItsCapInWholeMinutes) {
  timer->SetTimer(2, 0, 1, 1, 1);  // cap: two minutes
  Play(119);
  EXPECT_FALSE(timer->isStop);
  Play(1);
  EXPECT_TRUE(timer->isStop);
  EXPECT_EQ(clock->text, "02:00");
  Play(30);
  EXPECT_EQ(clock->text, "02:00");
  EXPECT_GT(delegate.calls, 0);
  // A new level starts the clock again.
  timer->SetTimer(2, 0, 1, 1, 1);
  world.Step(0.5f);
  EXPECT_EQ(clock->text, "00:00");
  EXPECT_FALSE(timer->isStop);
}

TEST_F(TimerFixture, ResumeWithoutPauseOnlyClearsThePause) {
  timer->SetTimer(576, 0, 192, 192, 192);
  Play(10);
  const float bar = timer->FillAmount(2);
  timer->Resume();
  EXPECT_FALSE(timer->isPause);
  EXPECT_EQ(timer->FillAmount(2), bar);
  Play(10);
  EXPECT_LT(timer->FillAmount(2), bar);
  EXPECT_EQ(clock->text, "00:20");
}

TEST_F(TimerFixture, StopTimerFillsEveryBarAndHaltsTheDraining) {
  timer->SetTimer(576, 0, 192, 192, 192);
  Play(50);
  timer->StopTimer();
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(timer->FillAmount(i), 1);
  // 300 s is more than the 192 s a bar lasts, so any draining left over would have put out a star.
  Play(300);
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(timer->FillAmount(i), 1);
  EXPECT_EQ(Lit(), (std::vector<bool>{true, true, true}));
}
