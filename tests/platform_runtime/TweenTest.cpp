// Single tweens: every kind lands on its target, and the guarantees callers rely on.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "RuntimeFixture.h"
#include "platform/base/Random.h"
#include "platform/Tween.h"

namespace tw {
namespace {

// Steps a TweenManager by hand in fixed slices of time and checks the value, the callbacks and the
// handle state after a known number of frames. The tweens are made with a setter chain on the
// returned handle, and in most cases linear easing makes the expected value plain arithmetic on
// elapsed time. Two tables of cases cover the kinds of tween and the rotation modes. The tests
// near the end run inside a world, where a tween is made by a routine in the middle of a frame and
// its timing depends on which frame that was.
constexpr float kDt = 0.1f;

struct TweenCase {
  std::string name;
  // Starts the tween on the rig's child and returns its handle, so the test can attach its own
  // callback whatever the kind.
  std::function<TweenHandle(TweenManager&, SceneObject&)> make;
  std::function<Vec3(SceneObject&)> read;
  Vec3 expected;
};

// A child of a moved, scaled and turned parent, so world and local targets differ.
struct Rig {
  // The order of these two members matters: child is bound by calling AddChild on parent, so
  // parent must be constructed first.
  SceneObject parent{"parent"};
  SceneObject& child = parent.AddChild("child");
  Rig() {
    parent.localPosition = {10, 5, 0};
    parent.localScale = {2, 2, 2};
    parent.localEuler = {0, 0, 90};
    child.localPosition = {1, 0, 0};
  }
};

// googletest finds this by argument lookup and prints the case name on failure instead of the raw
// bytes of the struct.
void PrintTo(const TweenCase& c, std::ostream* os) { *os << c.name; }

class TweenKinds : public ::testing::TestWithParam<TweenCase> {};

TEST_P(TweenKinds, LandsExactlyOnTargetAndCompletesOnceOnTheCrossingFrame) {
  const TweenCase& c = GetParam();
  TweenManager tweens;
  Rig rig;
  int completions = 0;
  int completedOnFrame = -1;
  int frame = 0;
  // Captures by reference, so the callback sees the value that frame has when it fires. That is
  // why frame lives outside the loop.
  c.make(tweens, rig.child).OnComplete([&] {
    ++completions;
    completedOnFrame = frame;
  });
  // Frames 4 to 6 run after the end on purpose: a second completion would show up in the counter.
  for (frame = 1; frame <= 6; ++frame) tweens.Update(kDt);  // 0.25 s ends inside frame 3
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(completedOnFrame, 3);
  const Vec3 v = c.read(rig.child);
  // The world cases go through the parent's transform, so the result is compared with a tolerance
  // and not bit for bit.
  EXPECT_NEAR(v.x, c.expected.x, 1e-4f);
  EXPECT_NEAR(v.y, c.expected.y, 1e-4f);
  EXPECT_NEAR(v.z, c.expected.z, 1e-4f);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TweenKinds,
    ::testing::Values(
        TweenCase{"ScaleVector", [](TweenManager& t, SceneObject& o) { return t.Scale(o, Vec3{2, 3, 4}, 0.25f); },
                  [](SceneObject& o) { return o.localScale; }, {2, 3, 4}},
        TweenCase{"ScaleUniform", [](TweenManager& t, SceneObject& o) { return t.Scale(o, 0.5f, 0.25f); },
                  [](SceneObject& o) { return o.localScale; }, {0.5f, 0.5f, 0.5f}},
        TweenCase{"LocalMove", [](TweenManager& t, SceneObject& o) { return t.LocalMove(o, {3, -2, 1}, 0.25f); },
                  [](SceneObject& o) { return o.localPosition; }, {3, -2, 1}},
        TweenCase{"MoveInWorld", [](TweenManager& t, SceneObject& o) { return t.Move(o, {-4, 7, 2}, 0.25f); },
                  [](SceneObject& o) { return o.WorldPosition(); }, {-4, 7, 2}},
        TweenCase{"LocalRotate",
                  [](TweenManager& t, SceneObject& o) { return t.LocalRotate(o, {0, 0, 45}, 0.25f); },
                  [](SceneObject& o) { return o.localEuler; }, {0, 0, 45}},
        TweenCase{"RotateInWorld",  // the parent is turned by 90, so the local end is -45
                  [](TweenManager& t, SceneObject& o) { return t.Rotate(o, {0, 0, 45}, 0.25f); },
                  [](SceneObject& o) { return o.localEuler; }, {0, 0, -45}},
        TweenCase{"Value",
                  [](TweenManager& t, SceneObject& o) {
                    // o is a reference parameter, so the closures refer to the scene object itself
                    // and stay usable after make has returned.
                    return t.Value([&o] { return o.localPosition.y; }, [&o](float v) { o.localPosition.y = v; },
                                   13.0f, 0.25f);
                  },
                  [](SceneObject& o) { return o.localPosition; }, {1, 13, 0}}),
    [](const auto& info) { return info.param.name; });

TEST(Ease, EndsAreExactAndDefaultIsOutQuad) {
  for (Ease e : {Ease::Default, Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::OutCubic,
                 Ease::InOutSine, Ease::OutBack}) {
    // Both ends are compared exactly, even for OutBack, which overshoots its target in between.
    EXPECT_EQ(ApplyEase(e, 0), 0);
    EXPECT_EQ(ApplyEase(e, 1), 1);
  }
  // OutQuad at one half is 1 - (1 - 0.5)^2 = 0.75, which sets it apart from Linear and InOutQuad,
  // both 0.5 there.
  EXPECT_FLOAT_EQ(ApplyEase(Ease::Default, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(ApplyEase(Ease::OutQuad, 0.4f), ApplyEase(Ease::Default, 0.4f));
  EXPECT_FLOAT_EQ(ApplyEase(Ease::Linear, 0.3f), 0.3f);
  EXPECT_FLOAT_EQ(ApplyEase(Ease::InOutQuad, 0.5f), 0.5f);
}

class ValueTweenTest : public ::testing::Test {
 protected:
  TweenManager tweens;
  float value = 0;
  int completions = 0;
  // Starting from 0, the linear ease gives target * elapsed / duration: with a target of 10 over 1
  // s, three frames of 0.1 s leave value at 3.
  TweenHandle Make(float target, float duration) {
    return tweens.Value([this] { return value; }, [this](float v) { value = v; }, target, duration)
        .SetEase(Ease::Linear)
        .OnComplete([this] { ++completions; });
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) tweens.Update(kDt);
  }
};

TEST_F(ValueTweenTest, DefaultEaseIsUsedWhenNoneIsSet) {
  tweens.Value([this] { return value; }, [this](float v) { value = v; }, 10, 1.0f);
  // Half of the duration has passed, so the default ease gives 0.75 of the way to 10, not the 5
  // that a linear one would give.
  Run(5);
  EXPECT_NEAR(value, 7.5f, 1e-4f);
}

TEST_F(ValueTweenTest, KillStopsWhereItIsWithoutCompleting) {
  TweenHandle h = Make(10, 1);
  Run(3);
  h.Kill();
  // Another 2 s is twice the whole duration, so a tween that was still alive would have reached 10
  // and completed.
  Run(20);
  EXPECT_NEAR(value, 3, 1e-4f);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(h.IsActive());
}

TEST_F(ValueTweenTest, PauseKeepsPositionUntilPlayed) {
  TweenHandle h = Make(10, 1);
  Run(3);
  h.Pause();
  value = 3;  // nothing writes while paused
  Run(20);
  EXPECT_NEAR(value, 3, 1e-4f);
  EXPECT_TRUE(h.IsActive());
  EXPECT_FALSE(h.IsPlaying());
  h.Play();
  // Only played time counts: 0.3 s before the pause and 0.2 s after it make 0.5 s, hence 5. The 2
  // s spent paused add nothing.
  Run(2);
  EXPECT_NEAR(value, 5, 1e-4f);
  Run(5);
  EXPECT_EQ(completions, 1);
}

TEST_F(ValueTweenTest, RestartStartsFromTheBeginningAlsoAfterCompletion) {
  TweenHandle h = Make(10, 1);
  Run(4);
  // Restart writes the start value at once; the check below runs before any further Update.
  h.Restart();
  EXPECT_NEAR(value, 0, 1e-4f);  // back to the start value read when it first ran
  Run(2);
  EXPECT_NEAR(value, 2, 1e-4f);
  Run(10);
  EXPECT_EQ(completions, 1);
  // The tween has already completed here, yet its handle can still bring it back, and it completes
  // a second time.
  h.Restart();
  EXPECT_TRUE(h.IsActive());
  Run(10);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(value, 10);
}

TEST_F(ValueTweenTest, LoopsRestartFromTheBeginningAndReportEachLoop) {
  int loopsDone = 0;
  // SetLoops counts the runs in total, not the repeats: 3 loops of 0.5 s end at 1.5 s.
  Make(10, 0.5f).SetLoops(3).OnStepComplete([&] { ++loopsDone; });
  Run(6);  // 0.6 s: 0.1 s into the second loop
  // The time left over from the first loop carries into the second: 0.1 s of 0.5 s is a fifth of
  // the way to 10.
  EXPECT_NEAR(value, 2, 1e-4f);
  EXPECT_EQ(loopsDone, 1);
  Run(8);  // 1.4 s
  EXPECT_EQ(completions, 0);
  Run(1);  // 1.5 s: the last loop ends on this frame
  // The last loop reports its own step as well as the completion.
  EXPECT_EQ(loopsDone, 3);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(value, 10);
}

TEST_F(ValueTweenTest, EndlessLoopsNeverComplete) {
  int loopsDone = 0;
  TweenHandle h = Make(10, 0.5f).SetLoops(-1).OnStepComplete([&] { ++loopsDone; });
  Run(100);
  // 100 frames of 0.1 s are 10 s, which is 20 loops of 0.5 s.
  EXPECT_EQ(loopsDone, 20);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(h.IsActive());
}

TEST_F(ValueTweenTest, DelayedTweenReadsItsStartValueWhenItFirstRuns) {
  int writes = 0;
  tweens.Value([this] { return value; },
               [this, &writes](float v) {
                 value = v;
                 ++writes;
               },
               10, 1)
      .SetEase(Ease::Linear)
      .SetDelay(0.3f);
  Run(2);
  value = 4;  // changed during the delay: the tween starts from here
  Run(1);     // the delay ends on this frame
  // One write shows that the two frames inside the delay wrote nothing, and that the frame ending
  // the delay writes the start value with no progress yet.
  EXPECT_EQ(writes, 1);
  EXPECT_NEAR(value, 4, 1e-4f);
  Run(5);
  // Half of the duration after the delay, the value is halfway from 4 to 10. A start value read at
  // creation would have given 5.
  EXPECT_NEAR(value, 7, 1e-4f);
}

TEST_F(ValueTweenTest, CompleteJumpsToTheEndAndCompletesOnce) {
  TweenHandle h = Make(10, 1);
  Run(2);
  h.Complete();
  EXPECT_EQ(value, 10);
  EXPECT_EQ(completions, 1);
  // Completing a finished tween again must not call the callback a second time.
  h.Complete();
  Run(20);
  EXPECT_EQ(completions, 1);
}

TEST_F(ValueTweenTest, ZeroDurationCompletesOnItsFirstFrame) {
  // With no duration there is no elapsed fraction to work with, so a single frame has to write the
  // exact target and complete.
  Make(10, 0);
  Run(1);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(completions, 1);
}

struct RotateCase {
  float from, target;
  RotateMode mode;
  // These are the raw stored angles, not wrapped into one turn. Going from 350 to 10 the short way
  // is +20 degrees, so the expected values are 360 and 370. In the table, a target of 270 goes the
  // short way to -90 in both modes, while FastBeyond360 turns -360 and 720 in full.
  float half, end;  // linear, halfway and at the end
};

void PrintTo(const RotateCase& c, std::ostream* os) {
  *os << c.from << " -> " << c.target << (c.mode == RotateMode::Fast ? " fast" : " beyond 360");
}

class RotateModes : public ::testing::TestWithParam<RotateCase> {};

TEST_P(RotateModes, TurnTheShortestWayOrThroughFullCircles) {
  const RotateCase c = GetParam();
  TweenManager tweens;
  SceneObject o;
  o.localEuler.z = c.from;
  tweens.LocalRotate(o, {0, 0, c.target}, 1, c.mode).SetEase(Ease::Linear);
  for (int i = 0; i < 5; ++i) tweens.Update(kDt);
  EXPECT_NEAR(o.localEuler.z, c.half, 1e-3f);
  for (int i = 0; i < 5; ++i) tweens.Update(kDt);
  EXPECT_NEAR(o.localEuler.z, c.end, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Table, RotateModes,
                         ::testing::Values(RotateCase{0, 360, RotateMode::Fast, 0, 0},  // stays unturned
                                           RotateCase{0, 270, RotateMode::Fast, -45, -90},
                                           RotateCase{350, 10, RotateMode::Fast, 360, 370},
                                           RotateCase{0, -360, RotateMode::FastBeyond360, -180, -360},
                                           RotateCase{0, 720, RotateMode::FastBeyond360, 360, 720},
                                           RotateCase{0, 270, RotateMode::FastBeyond360, -45, -90}),
                         [](const auto& info) {
                           // Test names cannot contain a minus sign, so -360 is spelled Minus360.
                           auto degrees = [](float v) {
                             return (v < 0 ? "Minus" : "") + std::to_string(static_cast<int>(std::abs(v)));
                           };
                           return "From" + degrees(info.param.from) + "To" + degrees(info.param.target) +
                                  (info.param.mode == RotateMode::Fast ? "Fast" : "Beyond360");
                         });

TEST(Shake, StaysWithinStrengthAndReturnsToTheStart) {
  // The fixed seed gives the same shake on every run. The generator is declared before the manager
  // that takes its address, so it outlives it.
  Random random(7);
  TweenManager tweens(&random);
  SceneObject o;
  o.localPosition = {100.25f, 50, 0};
  bool moved = false;
  bool integral = true;
  tweens.ShakePosition(o, 0.5f, {5, 5, 5}, 10, 50, /*snapping=*/true, /*fadeOut=*/true);
  for (int i = 0; i < 29; ++i) {  // just under 0.5 s
    tweens.Update(1.0f / 60);
    const Vec3 d = o.localPosition - Vec3{100.25f, 50, 0};
    // The strength is 5, and snapping to whole numbers can move the position by up to another 0.5.
    EXPECT_LE(std::fabs(d.x), 5.5f);
    EXPECT_LE(std::fabs(d.y), 5.5f);
    EXPECT_LE(std::fabs(d.z), 5.5f);
    // Guards against a shake that does nothing, which would pass the limits above.
    moved = moved || std::fabs(d.x) > 1 || std::fabs(d.y) > 1;
    integral = integral && o.localPosition.x == std::round(o.localPosition.x);
  }
  EXPECT_TRUE(moved);
  EXPECT_TRUE(integral);  // snapping
  // The thirtieth frame of 1/60 s reaches the 0.5 s duration.
  tweens.Update(1.0f / 60);
  EXPECT_EQ(o.localPosition, (Vec3{100.25f, 50, 0}));  // back exactly where it was, unsnapped
}

TEST(Shake, FadesOutTowardTheEnd) {
  TweenManager tweens;
  SceneObject o;
  float early = 0, late = 0;  // largest offsets in the first 30% and the last 20%
  tweens.ShakePosition(o, 1, {10, 10, 0}, 20, 90, false, true).SetEase(Ease::Linear);
  // Stops at 0.99 s, so the return to the start on the last frame does not count as a small late
  // offset.
  for (int i = 1; i < 100; ++i) {
    tweens.Update(0.01f);
    const float m = std::fabs(o.localPosition.x) + std::fabs(o.localPosition.y);
    if (i <= 30) early = std::max(early, m);
    if (i > 80) late = std::max(late, m);
  }
  EXPECT_GT(early, 2 * late);
}

TEST(TweenManagerTest, KillTweensOfStopsOnlyThatObjectsTweens) {
  TweenManager tweens;
  SceneObject a, b;
  int completions = 0;
  tweens.LocalMove(a, {10, 0, 0}, 1).OnComplete([&] { ++completions; });
  tweens.LocalMove(b, {10, 0, 0}, 1).OnComplete([&] { ++completions; });
  tweens.Update(kDt);
  tweens.KillTweensOf(&a);
  // 2 s is enough for b to finish its 1 s move, so the single completion is b's and a stays short
  // of 10.
  for (int i = 0; i < 20; ++i) tweens.Update(kDt);
  EXPECT_LT(a.localPosition.x, 10);
  EXPECT_EQ(b.localPosition.x, 10);
  EXPECT_EQ(completions, 1);
}

TEST(TweenHandleTest, AnEmptyOrFinishedHandleIsSafe) {
  TweenHandle empty;
  empty.SetEase(Ease::Linear).SetLoops(2).OnComplete([] {});
  empty.Kill();
  empty.Restart();
  EXPECT_FALSE(empty.IsActive());
  // This handle outlives its manager. The tween's lambdas refer to v, which ends with the same
  // block, so the calls after it must not reach them.
  TweenHandle late;
  {
    TweenManager tweens;
    float v = 0;
    late = tweens.Value([&] { return v; }, [&](float x) { v = x; }, 1, 1);
  }
  late.Restart();  // the manager is gone: nothing happens
  late.Play();
  EXPECT_FALSE(late.IsActive());
}

// In a world: a tween made during a frame counts its time from that frame.
class WorldTweenTest : public testing::RuntimeTest {};

TEST_F(WorldTweenTest, ATweenMadeInsideAFrameFirstAdvancesOnTheNextOne) {
  SceneObject& o = Add("o");
  int completedOnFrame = -1;
  // The routine takes what it needs as parameters, which the coroutine keeps in its frame.
  // Captures would live in the lambda object, a temporary that is gone when the routine resumes.
  world.StartRoutine(nullptr, [](World& w, SceneObject& obj, int& done) -> Routine {
    co_await NextFrame{};  // frame 1
    // The routine has finished when this callback fires, so it holds copies of plain pointers and
    // no references to the routine's parameters.
    w.Tweens().LocalMove(obj, {1, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([wp = &w, dp = &done] {
      *dp = static_cast<int>(wp->FrameCount());
    });
  }(world, o, completedOnFrame));
  Frames(1);
  EXPECT_EQ(o.localPosition.x, 0);
  Frames(1);
  // One frame of 1/60 s out of 0.5 s is 1/30 of the way to 1.
  EXPECT_NEAR(o.localPosition.x, 1.0f / 30, 1e-5f);
  Frames(40);
  EXPECT_EQ(completedOnFrame, 31);  // 30 frames of 1/60 after the frame it was made in
}

TEST_F(WorldTweenTest, ATweenPausedInTheFrameItWasMadeLosesNoTimeWhenPlayedLater) {
  SceneObject& o = Add("o");
  TweenHandle h;
  world.StartRoutine(nullptr, [](World& w, SceneObject& obj, TweenHandle& out) -> Routine {
    co_await NextFrame{};
    out = w.Tweens().LocalMove(obj, {1, 0, 0}, 1).SetEase(Ease::Linear);
    out.Pause();  // like the level timer, set and paused while the level loads
  }(world, o, h));
  Frames(3);
  h.Play();  // between frames
  // Six frames of 1/60 s are 0.1 s of a 1 s move. Neither the frame of creation nor the paused
  // ones may add to or take from that.
  Frames(6);
  EXPECT_NEAR(o.localPosition.x, 0.1f, 1e-5f);
}

TEST_F(WorldTweenTest, DestroyingAnObjectKillsItsTweens) {
  SceneObject& o = Add("o");
  int completions = 0;
  world.Tweens().LocalMove(o, {1, 0, 0}, 0.5f).OnComplete([&] { ++completions; });
  Frames(3);
  o.Destroy();
  // Checked before another frame runs: destroying the object drops its tween at once.
  EXPECT_EQ(world.Tweens().ActiveCount(), 0);
  Frames(60);
  EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace tw
