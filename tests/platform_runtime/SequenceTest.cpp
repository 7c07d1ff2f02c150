// Sequences: placement on the timeline, the card-match sequence, loops, pause, restart and kill.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>

#include "RuntimeFixture.h"
#include "platform/Tween.h"

namespace tw {
namespace {

// Drives sequences with fixed steps and checks on which frame things happen and where the animated
// objects stand. The placement table builds a timeline of named parts that note the frame they
// start and end on, then compares these with expected numbers. One test replays a whole card
// animation in a real world, started from an input handler. The others put small sequences through
// pause, restart, kill, delays and loops. Expected values follow from the number of steps times
// the step length.
constexpr float kDt = 0.05f;

// Builds a sequence from named parts and records the frame each part starts and ends on.
class Timeline {
 public:
  TweenManager tweens;
  // Needs the manager above it to exist already, so the order of these two members matters.
  Sequence seq = tweens.NewSequence();
  std::map<std::string, int> starts, ends;
  // Raised before each update, so the first update is frame 1 and 0 can stand for "did not happen"
  // in the maps.
  int frame = 0;
  int completedOn = -1;
  std::map<std::string, float> values;

  // The part is a dummy tween from 0 to 1. Its getter is called when the tween first runs, which
  // makes it a start signal, and its completion gives the end; with loops that is the end of the
  // last one. The callbacks hold a pointer to this timeline, so it must stay where it is while the
  // tweens can run.
  TweenHandle Part(const std::string& name, float duration) {
    return tweens
        .Value(
            [this, name] {
              starts[name] = frame;
              return 0.0f;
            },
            [this, name](float v) { values[name] = v; }, 1, duration)
        .OnComplete([this, name] { ends[name] = frame; });
  }
  // Callbacks have no length, so their one frame goes into the same map as the starts.
  std::function<void()> Mark(const std::string& name) {
    return [this, name] { starts[name] = frame; };
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      ++frame;
      tweens.Update(kDt);
    }
  }
};

// Parts left out of the maps are not checked, so a row lists what matters for its rule.
struct PlacementCase {
  std::string name;
  std::function<void(Timeline&)> build;
  std::map<std::string, int> starts, ends;  // frame numbers (0.05 s each; time 0 is frame 1)
  int completedOn;
};

// Lets the test framework print the row's name in a failure message instead of raw bytes.
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class SequencePlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(SequencePlacement, PartsStartAndEndWhereTheyArePlaced) {
  const PlacementCase& c = GetParam();
  Timeline t;
  c.build(t);
  t.seq.OnComplete([&t] { t.completedOn = t.frame; });
  // 40 frames are 2 s, well beyond the longest row, which ends on frame 14.
  t.Run(40);
  // A part that never started reads as 0 here, which differs from each expected frame, as those
  // begin at 1.
  for (const auto& [name, frame] : c.starts) EXPECT_EQ(t.starts[name], frame) << "start of " << name;
  for (const auto& [name, frame] : c.ends) EXPECT_EQ(t.ends[name], frame) << "end of " << name;
  EXPECT_EQ(t.completedOn, c.completedOn);
}

// A time maps to the first frame that reaches it: 0.2 s is frame 4 and 0.5 s is frame 10. A part
// that ends at 0.2 s and its follower therefore share frame 4. When a joined part outlasts its
// partner, the next append waits for the longer one: 0.4 s, frame 8.
INSTANTIATE_TEST_SUITE_P(
    Table, SequencePlacement,
    ::testing::Values(
        PlacementCase{"AppendRunsAfterWhatCameBefore",
                      [](Timeline& t) { t.seq.Append(t.Part("a", 0.2f)).Append(t.Part("b", 0.3f)); },
                      {{"a", 1}, {"b", 4}}, {{"a", 4}, {"b", 10}}, 10},
        PlacementCase{"JoinRunsWithTheLastAppended",
                      [](Timeline& t) {
                        // b and c both begin at 0.2 s. c ends at 0.3 s, frame 6, and b at 0.4 s,
                        // frame 8, which also ends the sequence.
                        t.seq.Append(t.Part("a", 0.2f)).Append(t.Part("b", 0.2f)).Join(t.Part("c", 0.1f));
                      },
                      {{"a", 1}, {"b", 4}, {"c", 4}}, {{"c", 6}, {"b", 8}}, 8},
        PlacementCase{"AJoinLongerThanItsPartnerExtendsTheSequence",
                      [](Timeline& t) { t.seq.Append(t.Part("a", 0.1f)).Join(t.Part("b", 0.4f)).Append(t.Part("c", 0.1f)); },
                      {{"b", 1}, {"c", 8}}, {{"a", 2}, {"b", 8}}, 10},
        PlacementCase{"AppendIntervalWaitsBetween",
                      [](Timeline& t) {
                        // The gap runs from 0.2 s to 0.5 s, so b takes frames 10 to 12.
                        t.seq.Append(t.Part("a", 0.2f)).AppendInterval(0.3f).Append(t.Part("b", 0.1f));
                      },
                      {{"b", 10}}, {{"b", 12}}, 12},
        PlacementCase{"PrependIntervalShiftsEverything",
                      [](Timeline& t) {
                        // Called last, yet it moves what is already placed: a from 0 to 0.25 s
                        // (frame 5), b from 0.2 to 0.45 s (frame 9), and the end to 0.55 s (frame
                        // 11).
                        t.seq.Append(t.Part("a", 0.2f)).Append(t.Part("b", 0.1f)).PrependInterval(0.25f);
                      },
                      {{"a", 5}, {"b", 9}}, {{"b", 11}}, 11},
        PlacementCase{"CallbacksRunAtTheirPlace",
                      [](Timeline& t) {
                        // A callback takes up no time, so b starts on the same frame as the
                        // callback before it.
                        t.seq.AppendCallback(t.Mark("first")).Append(t.Part("a", 0.2f)).AppendCallback(t.Mark("cb"));
                        t.seq.Append(t.Part("b", 0.1f));
                      },
                      {{"first", 1}, {"cb", 4}, {"b", 4}}, {{"b", 6}}, 6},
        PlacementCase{"ANestedDelayIsPartOfItsSlot",
                      [](Timeline& t) {
                        // The slot of a is delay plus duration, 0.3 s. a itself starts at 0.1 s,
                        // and b follows at 0.3 s, frame 6.
                        t.seq.Append(t.Part("a", 0.2f).SetDelay(0.1f)).Append(t.Part("b", 0.1f));
                      },
                      {{"a", 2}, {"b", 6}}, {{"b", 8}}, 8},
        PlacementCase{"ASequenceDelayComesFirst",
                      [](Timeline& t) { t.seq.Append(t.Part("a", 0.2f)).SetDelay(0.5f); },
                      {{"a", 10}}, {{"a", 14}}, 14},
        PlacementCase{"NestedLoopsFillTheirSlot",
                      [](Timeline& t) {
                        // Three loops of 0.1 s fill 0.3 s, so b starts on frame 6. The end of a is
                        // reported after its last loop.
                        t.seq.Append(t.Part("a", 0.1f).SetLoops(3)).Append(t.Part("b", 0.1f));
                      },
                      {{"b", 6}}, {{"a", 6}, {"b", 8}}, 8}),
    [](const auto& info) { return info.param.name; });

// The first tap starts the card sequence during a frame; with a fixed 1/60 step it ends 48 frames later.
TEST(CardMatchSequence, EndsOnTheFrameThatCrossesPointEightSeconds) {
  World world{Services{}};
  SceneObject& canvas = world.Root().AddChild("Canvas");
  SceneObject& card1 = canvas.AddChild("card1");
  SceneObject& card2 = canvas.AddChild("card2");
  SceneObject& place = canvas.AddChild("cardPlacement");
  card1.localPosition = {-300, 0, 0};
  card2.localPosition = {300, 0, 0};
  place.localPosition = {0, -800, 0};
  uint64_t startFrame = 0, particleFrame = 0, doneFrame = 0;
  double startTime = 0, doneTime = 0;
  Vec3 card1AtEnd{}, card2AtEnd{};
  // Starts at a value the turn cannot produce, so a sample that was never taken fails the check.
  float turnMidway = -1;

  struct Tap : InputHandler {
    std::function<void()> onTap;
    bool HandleInput(const InputEvent&) override {
      onTap();
      return true;
    }
  } tap;
  // Runs inside a step, so the tweens made here count from this frame and first advance on the
  // next one. The slots are 0 to 0.2 s for the meeting, 0.2 to 0.5 s for the turn and 0.5 to 0.8 s
  // for the move to the placement.
  tap.onTap = [&] {
    startFrame = world.FrameCount();
    startTime = world.Time();
    TweenManager& tw = world.Tweens();
    Sequence seq = tw.NewSequence();
    seq.Append(tw.LocalMove(card1, {0, 0, 0}, 0.2f));
    seq.Join(tw.LocalMove(card2, {0, 0, 0}, 0.1f).OnComplete([&] { particleFrame = world.FrameCount(); }));
    // Although this turn leaves the angle alone, it still uses its full 0.3 s; without that time
    // the sequence would end 18 frames earlier.
    seq.Append(tw.Rotate(card1, {0, 0, 360}, 0.3f).SetLoops(1));
    seq.Join(tw.Rotate(card2, {0, 0, 360}, 0.3f).SetLoops(1));
    seq.Append(tw.LocalMove(card1, place.localPosition, 0.3f));
    seq.Join(tw.LocalMove(card2, place.localPosition, 0.3f));
    seq.OnComplete([&] {
      doneFrame = world.FrameCount();
      doneTime = world.Time();
      card1AtEnd = card1.localPosition;
      card2AtEnd = card2.localPosition;
    });
  };
  world.AddInputHandler(&tap);
  world.Step(testing::kStep);
  world.Step(testing::kStep, {testing::Event(InputEvent::Type::PointerDown)});
  // One tap is enough. tap is destroyed before world, so its pointer is taken out first.
  world.RemoveInputHandler(&tap);
  for (int i = 0; i < 100; ++i) {
    world.Step(testing::kStep);
    // 21 frames are 0.35 s, the middle of the turn's slot.
    if (world.FrameCount() == startFrame + 21) turnMidway = card1.localEuler.z;
  }
  EXPECT_EQ(particleFrame, startFrame + 6);  // card2 arrives at 0.1 s
  EXPECT_EQ(turnMidway, 0);                  // the shortest way to 360 is no turn at all
  EXPECT_EQ(doneFrame, startFrame + 48);
  // Together these two lines pin the end to the first frame that reaches 0.8 s: the time is
  // reached now and was not reached one step before. The small allowance covers rounding in the
  // summed steps.
  EXPECT_GE(doneTime - startTime, 0.8 - 1e-6);
  EXPECT_LT(doneTime - startTime - testing::kStep, 0.8);
  EXPECT_EQ(card1AtEnd, place.localPosition);
  EXPECT_EQ(card2AtEnd, place.localPosition);
  EXPECT_EQ(world.Tweens().ActiveCount(), 0);
}

class SequenceControl : public ::testing::Test {
 protected:
  TweenManager tweens;
  SceneObject obj;
  int completions = 0;
  // Moves linearly by 10 units in 1 s, so with the step of 0.1 s below x equals the number of
  // frames played.
  Sequence MoveSequence() {
    Sequence s = tweens.NewSequence();
    s.Append(tweens.LocalMove(obj, {10, 0, 0}, 1).SetEase(Ease::Linear));
    s.OnComplete([this] { ++completions; });
    return s;
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) tweens.Update(0.1f);
  }
};

TEST_F(SequenceControl, PauseKeepsPositionUntilPlayed) {
  Sequence s = MoveSequence();
  Run(3);
  s.Pause();
  Run(10);
  EXPECT_NEAR(obj.localPosition.x, 3, 1e-4f);
  s.Play();
  Run(2);
  EXPECT_NEAR(obj.localPosition.x, 5, 1e-4f);
  Run(5);
  EXPECT_EQ(completions, 1);
}

TEST_F(SequenceControl, RestartGoesBackToTheBeginning) {
  Sequence s = MoveSequence();
  Run(6);
  s.Restart();
  // Checked without an update in between: Restart itself puts the object back.
  EXPECT_NEAR(obj.localPosition.x, 0, 1e-4f);
  Run(1);
  EXPECT_NEAR(obj.localPosition.x, 1, 1e-4f);
  Run(20);
  EXPECT_EQ(completions, 1);
  s.Restart();  // after completing, too
  Run(20);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(obj.localPosition.x, 10);
}

// The nested tween has its own callback, and killing the sequence must silence that one as well as
// the sequence's.
TEST_F(SequenceControl, KillStopsItsTweensWhereTheyAreWithoutCompleting) {
  int nestedCompletions = 0;
  Sequence s = tweens.NewSequence();
  TweenHandle move = tweens.LocalMove(obj, {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] {
    ++nestedCompletions;
  });
  s.Append(move).OnComplete([this] { ++completions; });
  Run(4);
  s.Kill();
  Run(20);
  EXPECT_NEAR(obj.localPosition.x, 4, 1e-4f);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(nestedCompletions, 0);
  EXPECT_FALSE(move.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

// Appending hands the tween over to the sequence. If the manager went on advancing it too, it
// would move here despite the pause and would be counted twice.
TEST_F(SequenceControl, TweensInASequenceDoNotAlsoRunOnTheirOwn) {
  Sequence s = MoveSequence();
  s.Pause();
  Run(5);
  EXPECT_EQ(obj.localPosition.x, 0);
  EXPECT_EQ(tweens.ActiveCount(), 1);  // only the sequence
}

TEST_F(SequenceControl, AnEmptySequenceWithADelayCompletesWhenTheDelayEnds) {
  World world{Services{}};
  uint64_t doneFrame = 0;
  Sequence s = world.Tweens().NewSequence();
  s.SetDelay(5).OnComplete([&] { doneFrame = world.FrameCount(); });
  for (int i = 0; i < 400; ++i) world.Step(testing::kStep);
  // 5 s at 60 steps a second. The sequence is made between frames, so the first step already
  // counts in full.
  EXPECT_EQ(doneFrame, 300u);
}

TEST_F(SequenceControl, LoopsRestartFromTheBeginningWithACallbackAfterEach) {
  // The loading card: a full turn, a pause, three times, the card image changing after each.
  int cardIndex = 0;
  Sequence s = tweens.NewSequence();
  // The beyond-360 mode is needed, since the shortest way to -360 would be no turn.
  s.Append(tweens.LocalRotate(obj, {0, 0, -360}, 0.2f, RotateMode::FastBeyond360).SetEase(Ease::Linear));
  s.AppendInterval(0.5f);
  s.SetLoops(3).OnStepComplete([&] { ++cardIndex; }).OnComplete([this] { ++completions; });
  // One loop is 0.7 s long. 0.1 s into the next, the turn of 0.2 s is half done, hence -180.
  Run(8);  // 0.8 s: 0.1 s into the second loop
  EXPECT_EQ(cardIndex, 1);
  EXPECT_NEAR(obj.localEuler.z, -180, 1e-3f);
  Run(12);  // 2.0 s
  EXPECT_EQ(completions, 0);
  // 3 x 0.7 s. The last loop reports its step as well as the completion, so the card index reaches
  // 3 and not 2.
  Run(1);  // 2.1 s
  EXPECT_EQ(cardIndex, 3);
  EXPECT_EQ(completions, 1);
}

TEST_F(SequenceControl, EndlessPulseKeepsGoing) {
  Sequence s = tweens.NewSequence();
  s.Append(tweens.Scale(obj, 1.2f, 0.4f)).Append(tweens.Scale(obj, 1.0f, 0.4f)).SetLoops(-1);
  s.OnComplete([this] { ++completions; });
  float largest = 0;
  // 200 frames are 10 s, or twelve and a half pulses of 0.8 s. The bounds are checked on each
  // frame to catch an overshoot or a jump when the loop starts over.
  for (int i = 0; i < 200; ++i) {
    tweens.Update(0.05f);
    largest = std::max(largest, obj.localScale.x);
    EXPECT_GE(obj.localScale.x, 1.0f - 1e-4f);
    EXPECT_LE(obj.localScale.x, 1.2f + 1e-4f);
  }
  EXPECT_NEAR(largest, 1.2f, 1e-4f);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(s.IsActive());
}

TEST_F(SequenceControl, AShakeRepeatedInsideASequenceEndsWhereItStarted) {
  // The reward panel's entrance: grow the panel, then shake the title five times.
  SceneObject& title = obj.AddChild("title");
  title.localPosition = {0, 300, 0};
  obj.localScale = {0.5f, 0.5f, 0.5f};
  Sequence s = tweens.NewSequence();
  s.Append(tweens.Scale(obj, 1, 1));
  // Each of the five shakes has to end at the title's starting point, or the offsets would add up
  // from loop to loop.
  s.Append(tweens.ShakePosition(title, 0.5f, {5, 5, 5}, 5, 50, true, true).SetLoops(5).SetEase(Ease::Linear));
  s.OnComplete([this] { ++completions; });
  // The length counts the loops: 1 s of growing plus 5 x 0.5 s of shaking. The end is therefore
  // frame 35, one after the 34 run below.
  EXPECT_FLOAT_EQ(s.Duration(), 3.5f);
  bool shook = false;
  for (int i = 0; i < 34; ++i) {
    tweens.Update(0.1f);
    shook = shook || !(title.localPosition == Vec3{0, 300, 0});
  }
  EXPECT_TRUE(shook);
  EXPECT_EQ(completions, 0);
  tweens.Update(0.1f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(title.localPosition, (Vec3{0, 300, 0}));
  EXPECT_EQ(obj.localScale, (Vec3{1, 1, 1}));
}

// The sequence is killed through the object its nested tween moves; otherwise it would go on to
// write to an object that has been released.
TEST(SequenceInWorld, DestroyingAnAnimatedObjectKillsTheSequence) {
  World world{Services{}};
  SceneObject& card = world.Root().AddChild("card");
  int completions = 0;
  Sequence s = world.Tweens().NewSequence();
  s.Append(world.Tweens().LocalMove(card, {1, 0, 0}, 0.5f)).OnComplete([&] { ++completions; });
  world.Step(0.1f);
  card.Destroy();
  for (int i = 0; i < 20; ++i) world.Step(0.1f);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace tw
