// When the picture next changes by itself, as the window's loop asks the world, and how long the loop then
// rests: all on game time, nothing here waits.
#include <gtest/gtest.h>

#include <cmath>

#include "platform_runtime/RuntimeFixture.h"
#include "app/FramePacer.h"
#include "platform/DrawList.h"
#include "platform/TextMetrics.h"
#include "platform/Tween.h"
#include "platform/ui/Label.h"
#include "platform/ui/Widget.h"
#include "progress/StarBar.h"
#include "progress/Timer.h"

namespace tw {
namespace {

using testing::kStep;

// An object that changes what it shows every `period` seconds of its own updates.
class Ticker : public SceneObject {
 public:
  explicit Ticker(float period) : SceneObject("Ticker"), period_(period) { WantUpdates(); }
  void Update(float dt) override { time_ += dt; }
  double SecondsToNextChange() const override { return period_ - std::fmod(time_, period_); }

 private:
  float period_;
  float time_ = 0;
};

class NextChangeTest : public testing::RuntimeTest {
 protected:
  double Rest() {
    FrameFacts facts;
    facts.changeDue = world.SecondsToNextChange();
    return SecondsToRest(facts);
  }
};

TEST_F(NextChangeTest, AStillWorldRestsTheLongestAndAStillPictureNeverNeedsAFrame) {
  Add("still");
  EXPECT_EQ(world.SecondsToNextChange(), kNoChangeDue);
  EXPECT_DOUBLE_EQ(Rest(), kLongestRest);
}

TEST_F(NextChangeTest, TheLoopWakesAtAnUpdatedObjectsNextChangeWhileItIsOn) {
  auto& ticker = world.Root().AddChild<Ticker>(0.25f);
  Frames(3);
  EXPECT_NEAR(world.SecondsToNextChange(), 0.25 - 3 * kStep, 1e-5);
  EXPECT_NEAR(Rest(), 0.25 - 3 * kStep, 1e-5);
  ticker.SetActive(false);
  EXPECT_EQ(world.SecondsToNextChange(), kNoChangeDue);
}

TEST_F(NextChangeTest, ARunningTweenAllowsNoRestADelayedOneRestsUntilItStartsASelfPacedOneIsLeftToItsOwner) {
  SceneObject& obj = Add("moved");
  TweenHandle delayed = world.Tweens().LocalMove(obj, {1, 0, 0}, 1).SetDelay(0.5f);
  Frames(6);
  EXPECT_NEAR(world.SecondsToNextChange(), 0.5 - 6 * kStep, 1e-4);
  Frames(30);
  EXPECT_EQ(world.SecondsToNextChange(), 0);
  EXPECT_EQ(Rest(), 0);
  delayed.Pause();
  EXPECT_EQ(world.SecondsToNextChange(), kNoChangeDue);
  delayed.Play();
  obj.SetActive(false);
  EXPECT_EQ(world.SecondsToNextChange(), kNoChangeDue);  // it moves nothing that shows
  obj.SetActive(true);
  delayed.SetSelfPaced();
  EXPECT_EQ(world.SecondsToNextChange(), kNoChangeDue);
}

TEST_F(NextChangeTest, RoutinesAreDueWhenTheirWaitEnds) {
  SceneObject& owner = Add("owner");
  owner.StartRoutine([]() -> Routine { co_await Seconds{2}; }());
  Frames(30);
  EXPECT_NEAR(world.SecondsToNextChange(), 1.5, 1e-4);
  owner.StartRoutine([]() -> Routine {
    co_await NextFrame{};
    co_await NextFrame{};
  }());
  EXPECT_EQ(world.SecondsToNextChange(), 0);  // a load of frames runs flat out
  Frames(2);
  EXPECT_NEAR(world.SecondsToNextChange(), 1.5 - 2 * kStep, 1e-4);
  bool ready = false;
  owner.StartRoutine([](bool* flag) -> Routine { co_await Until{[flag] { return *flag; }}; }(&ready));
  EXPECT_NEAR(world.SecondsToNextChange(), 1.5 - 2 * kStep, 1e-4);  // a condition never holds the loop
}

TEST_F(NextChangeTest, TheLevelClockIsDueAtItsNextSecondAndNotWhilePaused) {
  auto& timer = world.Root().AddChild<Timer>();
  timer.SetTimer(10, 0, 1, 1, 1);
  timer.time = 12.3f;
  EXPECT_NEAR(world.SecondsToNextChange(), 0.7, 0.01);
  EXPECT_GT(world.SecondsToNextChange(), 0.7 - 1e-4);  // just past the boundary, never before it
  timer.Pause();
  EXPECT_EQ(world.SecondsToNextChange(), kNoChangeDue);
  timer.Resume();
  // Capped: the one frame that tells the delegate comes at once, then nothing more is due.
  timer.time = 10 * 60;
  Frames(1);
  EXPECT_EQ(world.SecondsToNextChange(), 0);
  Frames(1);
  EXPECT_EQ(world.SecondsToNextChange(), kNoChangeDue);
}

TEST_F(NextChangeTest, ADrainingBarIsDueAtItsNextWholeScreenPixelAndIsPaintedInWholePixels) {
  auto& bar = world.Root().AddChild<StarBar>("bar");
  const ApproxTextMetrics metrics;
  const auto paint = [&] {
    DrawList list;
    WidgetPainter painter(list, 0, metrics, nullptr, 0.5f);  // 400 canvas units: 200 screen pixels
    WidgetPlacement at;
    at.rect = {10, 10, 400, 20};
    bar.Paint(at, painter);
    return list;
  };
  bar.SetValue(0.5f, false);
  Frames(1);
  paint();
  EXPECT_EQ(world.SecondsToNextChange(), kNoChangeDue);  // still: nothing due
  bar.SetValue(0.49f, false);
  bar.Update(0.1f);  // lost 0.01 in 0.1 s
  const DrawList list = paint();
  ASSERT_EQ(list.canvas.size(), 2u);
  EXPECT_FLOAT_EQ(list.canvas[1].clip.w * 0.5f, 98);  // round(200 * 0.49)
  // 97.5 pixels are reached at 0.4875, 0.0025 further at 0.1 a second.
  EXPECT_NEAR(world.SecondsToNextChange(), 0.025, 0.002);
}

TEST_F(NextChangeTest, ABarDrainingWithTheLevelClockStepsOnlyOnTheFramesWhereTheClockTextChanges) {
  auto& timer = world.Root().AddChild<Timer>();
  auto& clockText = world.Root().AddChild<Label>("clock");
  timer.timerText = &clockText;
  StarBar* bars[3];
  for (StarBar*& bar : bars) {
    bar = &world.Root().AddChild<StarBar>("bar");
    bar->clock = &timer;
    timer.fillAmounts.push_back(bar);
  }
  const ApproxTextMetrics metrics;
  const auto shownPixels = [&] {  // the last bar drains first
    DrawList list;
    WidgetPainter painter(list, 0, metrics, nullptr, 1);
    WidgetPlacement at;
    at.rect = {0, 0, 300, 20};
    bars[2]->Paint(at, painter);
    return list.canvas.size() < 2 ? 0.0f : list.canvas[1].clip.w;
  };
  timer.SetTimer(30, 0.5f, 1, 1, 1);  // ten seconds a bar: 30 pixels a second
  Frames(1);
  float pixels = shownPixels();
  std::string text = clockText.text;
  int steps = 0;
  for (int frame = 0; frame < 4 * 60; ++frame) {
    SCOPED_TRACE(frame);
    Frames(1);
    const float now = shownPixels();
    if (now != pixels) {
      ++steps;
      EXPECT_NE(clockText.text, text) << "the bar stepped without the clock";
      EXPECT_NEAR(now, std::round(300 * timer.FillAmount(2)), 1) << "it shows the value of this frame";
    }
    pixels = now;
    text = clockText.text;
    EXPECT_LE(world.SecondsToNextChange(), 1.01);  // the clock's next second, nothing sooner
    EXPECT_GT(world.SecondsToNextChange(), 0);
  }
  EXPECT_GE(steps, 3);
  EXPECT_LT(timer.FillAmount(2), bars[2]->ShownValue() + 1e-6f);
  timer.StopTimer();  // a refill shows at once
  Frames(1);
  EXPECT_EQ(shownPixels(), 300);
}

TEST(FramePacerTest, ADrawnFrameIsFollowedAtTheScreensPaceOrAtTheNextChangeAHiddenWindowRestsTheLongest) {
  FrameFacts drawn;
  drawn.drew = true;
  drawn.changeDue = 0;  // something moves on at once
  drawn.frameSeconds = 0.006;
  EXPECT_NEAR(SecondsToRest(drawn), 1.0 / 60 - 0.006, 1e-9);
  drawn.frameSeconds = 0.030;
  EXPECT_EQ(SecondsToRest(drawn), 0);
  drawn.frameSeconds = 0.006;
  drawn.changeDue = 1.0 / 15;  // the decorations' next beat: no frame in between
  EXPECT_NEAR(SecondsToRest(drawn), 1.0 / 15, 1e-9);
  drawn.changeDue = kNoChangeDue;
  EXPECT_EQ(SecondsToRest(drawn), kLongestRest);
  FrameFacts hidden;
  hidden.shown = false;
  hidden.changeDue = 0;
  EXPECT_EQ(SecondsToRest(hidden), kLongestRest);
}

}  // namespace
}  // namespace tw
