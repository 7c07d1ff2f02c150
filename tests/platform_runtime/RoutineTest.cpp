// Routines: the waits, child routines, errors, and the ownership rule.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "RuntimeFixture.h"

namespace tw {
namespace {

using Journal = std::vector<std::string>;

// Runs coroutines on a world and checks in which frame each part of them executes. Routines call
// Note, which stamps a text with the current frame number, and comparing the whole journal checks
// order and timing together. Most cases start routines on the world with a null owner; the
// ownership cases start them on a scene object and then take it away. The routine lambdas capture
// nothing and get what they need as parameters, because parameters live in the coroutine while
// captures would die with the temporary lambda.
class RoutineTest : public testing::RuntimeTest {
 public:  // the routines below reach in
  using RuntimeTest::world;
  Journal journal;
  void Note(const std::string& what) { journal.push_back(what + "@" + std::to_string(world.FrameCount())); }
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitThenOncePerFrame) {
  world.StartRoutine(nullptr, [](RoutineTest& t) -> Routine {
    t.Note("a");
    co_await NextFrame{};
    t.Note("b");
    co_await NextFrame{};
    t.Note("c");
  }(*this));
  // Checked before any frame is stepped: the part up to the first wait has run inside
  // StartRoutine, at frame 0.
  EXPECT_EQ(journal, (Journal{"a@0"}));
  // One frame more than the two waits need, to show that a finished routine adds nothing.
  Frames(3);
  EXPECT_EQ(journal, (Journal{"a@0", "b@1", "c@2"}));
}

TEST_F(RoutineTest, SecondsCountGameTime) {
  world.StartRoutine(nullptr, [](RoutineTest& t) -> Routine {
    co_await Seconds{0.5f};
    t.Note("half");
    co_await Seconds{0.3f};
    t.Note("later");
  }(*this));
  // 29 frames of 1/60 s make about 0.483 s, just short of the wait.
  Frames(29);
  EXPECT_TRUE(journal.empty());
  Frames(1);  // 30 frames of 1/60 = 0.5 s
  EXPECT_EQ(journal, (Journal{"half@30"}));
  world.Step(0.2f);
  // The second wait starts at frame 30. One step brings 0.2 s, still under 0.3, and the second
  // brings 0.4 s, so it ends on frame 32.
  world.Step(0.2f);  // frame times, not frames, decide
  EXPECT_EQ(journal, (Journal{"half@30", "later@32"}));
  EXPECT_NEAR(world.Time(), 0.9, 1e-5);
}

TEST_F(RoutineTest, UntilResumesOnTheFirstLaterFrameTheConditionHolds) {
  bool ready = false;
  int checks = 0;
  world.StartRoutine(nullptr, [](RoutineTest& t, bool& r, int& n) -> Routine {
    // The references lead to the test's own locals, which outlive the routine's run.
    co_await Until{[&r, &n] {
      ++n;
      return r;
    }};
    t.Note("ready");
  }(*this, ready, checks));
  // Starting the routine does not test the condition; frames 1 to 3 make three checks and frame 4
  // makes the fourth, which succeeds.
  Frames(3);
  EXPECT_TRUE(journal.empty());
  ready = true;
  Frames(2);
  EXPECT_EQ(journal, (Journal{"ready@4"}));
  EXPECT_EQ(checks, 4);  // once per frame, and never again once it held
}

TEST_F(RoutineTest, AChildStartsAtOnceAndTheParentResumesOnTheFrameItEnds) {
  auto child = [](RoutineTest& t) -> Routine {
    t.Note("child starts");
    co_await NextFrame{};
    co_await NextFrame{};
    t.Note("child ends");
  };
  // The child lambda is taken by value, so it stays alive in the parent's coroutine for the second
  // call.
  world.StartRoutine(nullptr, [](RoutineTest& t, auto makeChild) -> Routine {
    t.Note("parent");
    co_await makeChild(t);
    t.Note("parent again");
    co_await makeChild(t);
    t.Note("parent done");
  }(*this, child));
  EXPECT_EQ(journal, (Journal{"parent@0", "child starts@0"}));
  Frames(4);
  // The first child waits through frames 1 and 2. The parent resumes within frame 2 and starts the
  // second child there, whose two waits end on frame 4.
  EXPECT_EQ(journal, (Journal{"parent@0", "child starts@0", "child ends@2", "parent again@2", "child starts@2",
                              "child ends@4", "parent done@4"}));
}

TEST_F(RoutineTest, AChildThatNeverWaitsLetsTheParentCarryOnAtOnce) {
  world.StartRoutine(nullptr, [](RoutineTest& t) -> Routine {
    co_await [](RoutineTest& tt) -> Routine {
      tt.Note("child");
      // Without a co_return or co_await the lambda would not be a coroutine.
      co_return;
    }(t);
    t.Note("parent");
  }(*this));
  // No frame has been stepped, so a child that ends at once costs its parent no frame.
  EXPECT_EQ(journal, (Journal{"child@0", "parent@0"}));
}

TEST_F(RoutineTest, AnErrorLogsOneLineAndEndsOnlyThatRoutine) {
  const RoutineId failing = world.StartRoutine(nullptr, [](RoutineTest& t) -> Routine {
    // Waiting first makes the error arise while the world steps, not inside StartRoutine.
    co_await NextFrame{};
    t.Note("before");
    throw std::runtime_error("the level file vanished");
  }(*this));
  const RoutineId steady = world.StartRoutine(nullptr, [](RoutineTest& t) -> Routine {
    for (;;) {
      co_await NextFrame{};
      t.Note("tick");
    }
  }(*this));
  Frames(3);
  // The steady routine was started second, yet ticks on frame 1 too: the error does not cut short
  // the frame in which it happens.
  EXPECT_EQ(journal, (Journal{"before@1", "tick@1", "tick@2", "tick@3"}));
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("the level file vanished"), std::string::npos);
  EXPECT_FALSE(world.IsRoutineRunning(failing));
  EXPECT_TRUE(world.IsRoutineRunning(steady));
}

TEST_F(RoutineTest, AFailingConditionEndsTheRoutineWithOneLine) {
  const RoutineId id = world.StartRoutine(nullptr, []() -> Routine {
    // Here the error comes from the condition that the world evaluates, not from the routine's own
    // body.
    co_await Until{[]() -> bool { throw std::runtime_error("bad condition"); }};
  }());
  // Two frames but one log line: the failed condition is not tried again.
  Frames(2);
  EXPECT_FALSE(world.IsRoutineRunning(id));
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(RoutineTest, ARoutineStartedDuringAFrameFirstResumesOnTheNextOne) {
  world.StartRoutine(nullptr, [](RoutineTest& t) -> Routine {
    co_await NextFrame{};
    t.world.StartRoutine(nullptr, [](RoutineTest& tt) -> Routine {
      tt.Note("inner runs");
      co_await NextFrame{};
      tt.Note("inner resumes");
    }(t));
  }(*this));
  Frames(1);
  // The inner routine runs its first part at once, but its wait does not end within the frame that
  // started it.
  EXPECT_EQ(journal, (Journal{"inner runs@1"}));
  Frames(1);
  EXPECT_EQ(journal, (Journal{"inner runs@1", "inner resumes@2"}));
}

TEST_F(RoutineTest, StopByIdAlsoFromInsideItself) {
  RoutineId self = 0;
  const RoutineId other = world.StartRoutine(nullptr, [](RoutineTest& t) -> Routine {
    for (;;) {
      co_await NextFrame{};
      t.Note("other");
    }
  }(*this));
  // The id is known only once StartRoutine returns, so it is passed by reference and read a frame
  // later, when it has been set.
  self = world.StartRoutine(nullptr, [](RoutineTest& t, RoutineId& me) -> Routine {
    co_await NextFrame{};
    t.world.StopRoutine(me);
    t.Note("runs on to its next wait");
    co_await NextFrame{};
    t.Note("never");
  }(*this, self));
  // Both routines run on frame 1, in the order they were started; stopping the other one
  // afterwards leaves it with a single entry.
  Frames(1);
  world.StopRoutine(other);
  Frames(3);
  EXPECT_EQ(journal, (Journal{"other@1", "runs on to its next wait@1"}));
  EXPECT_FALSE(world.IsRoutineRunning(self));
}

enum class Ending { OwnerOff, ParentOff, OwnerDestroyed, ParentDestroyed, StopAllOfOwner };

class Ownership : public RoutineTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(Ownership, TheOwnerGoingAwayStopsItsRoutineForGood) {
  SceneObject& panel = Add("panel");
  SceneObject& owner = panel.AddChild("owner");
  int ticks = 0;
  const RoutineId id = owner.StartRoutine([](int& n) -> Routine {
    for (;;) {
      co_await NextFrame{};
      ++n;
    }
  }(ticks));
  // A control without an owner: it must survive whatever happens to the panel and its child.
  const RoutineId worldOwned = world.StartRoutine(nullptr, []() -> Routine {
    for (;;) co_await NextFrame{};
  }());
  Frames(2);
  switch (GetParam()) {
    case Ending::OwnerOff: owner.SetActive(false); break;
    case Ending::ParentOff: panel.SetActive(false); break;
    case Ending::OwnerDestroyed: owner.Destroy(); break;
    case Ending::ParentDestroyed: panel.Destroy(); break;
    case Ending::StopAllOfOwner: owner.StopAllRoutines(); break;
  }
  // The routine is gone as soon as the call returns, before another frame is stepped.
  EXPECT_FALSE(world.IsRoutineRunning(id));
  Frames(3);
  if (GetParam() == Ending::OwnerOff) owner.SetActive(true);  // switching on again does not restart it
  if (GetParam() == Ending::ParentOff) panel.SetActive(true);
  Frames(3);
  // The two ticks from before the ending; neither the three frames after it nor the three after
  // switching on again add to them.
  EXPECT_EQ(ticks, 2);
  EXPECT_TRUE(world.IsRoutineRunning(worldOwned));
}

INSTANTIATE_TEST_SUITE_P(Table, Ownership,
                         ::testing::Values(Ending::OwnerOff, Ending::ParentOff, Ending::OwnerDestroyed,
                                           Ending::ParentDestroyed, Ending::StopAllOfOwner),
                         [](const auto& info) {
                           // GoogleTest builds the test names from these, so they must be unique
                           // and made only of letters, digits and underscores.
                           switch (info.param) {
                             case Ending::OwnerOff: return "OwnerOff";
                             case Ending::ParentOff: return "ParentOff";
                             case Ending::OwnerDestroyed: return "OwnerDestroyed";
                             case Ending::ParentDestroyed: return "ParentDestroyed";
                             case Ending::StopAllOfOwner: return "StopAllOfOwner";
                           }
                           // Reached only by a value outside the enum; it gives every path a
                           // return.
                           return "Unknown";
                         });

TEST_F(RoutineTest, ARoutineCannotStartOnASwitchedOffObject) {
  SceneObject& hidden = Add("hidden");
  hidden.SetActive(false);
  bool ran = false;
  // Calling the lambda only creates the routine. Its body waits for the start, so a refused start
  // leaves ran false.
  EXPECT_EQ(hidden.StartRoutine([](bool& r) -> Routine {
    r = true;
    co_return;
  }(ran)),
            0u);
  EXPECT_FALSE(ran);
  // Counted before the loose object's attempt below, so the line belongs to the hidden one.
  EXPECT_EQ(log.lines.size(), 1u);
  SceneObject loose("loose");  // not in a world either
  EXPECT_EQ(loose.StartRoutine([]() -> Routine { co_return; }()), 0u);
}

TEST_F(RoutineTest, ARoutineMaySwitchItsOwnerOffAndReachItsNextWait) {
  SceneObject& owner = Add("owner");
  owner.StartRoutine([](RoutineTest& t, SceneObject& o) -> Routine {
    co_await NextFrame{};
    // Switching the owner off stops the routine while it is running: the current stretch still
    // finishes, and the next wait never returns.
    o.SetActive(false);
    t.Note("after switching off");
    co_await NextFrame{};
    t.Note("never");
  }(*this, owner));
  Frames(3);
  EXPECT_EQ(journal, (Journal{"after switching off@1"}));
}

TEST(RoutineAlone, StepsWithoutAWorld) {
  int stage = 0;
  Routine r = [](int& s) -> Routine {
    s = 1;
    co_await Seconds{0.25f};
    s = 2;
  }(stage);
  EXPECT_TRUE(r.Step(0));
  EXPECT_EQ(stage, 1);
  // 0.2 s have passed, less than 0.25, so Step returns true for a routine that has more to do.
  EXPECT_TRUE(r.Step(0.2f));
  // 0.2 + 0.05 reaches 0.25 s; the body runs to its end and Step returns false.
  EXPECT_FALSE(r.Step(0.05f));
  EXPECT_EQ(stage, 2);
  EXPECT_TRUE(r.Done());
}

}  // namespace
}  // namespace tw
