// The frame step: its order, who gets updated and drawn, input handlers, and changes made from inside.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RuntimeFixture.h"
#include "platform/DrawList.h"

namespace tw {
namespace {

using Journal = std::vector<std::string>;

// Writes a line to the journal from every callback, so a test can compare one list with the exact
// order of calls. The constructor opts in to updates; a test can opt out again through Want. The
// journal is borrowed and must outlive the object's last callback.
class Ticker : public SceneObject {
 public:
  Ticker(std::string name, Journal* j) : SceneObject(std::move(name)), journal_(j) { WantUpdates(); }
  std::function<void()> onUpdate;
  void Want(bool on) { WantUpdates(on); }
  void Update(float) override {
    journal_->push_back("update " + Name());
    if (onUpdate) onUpdate();
  }
  void LateUpdate(float) override { journal_->push_back("late " + Name()); }
  void Draw(DrawList& out) const override {
    WorldQuad q;
    // The order is the list's size before the push, so quads are numbered 0, 1, 2 in the sequence
    // the walk reaches them.
    q.order = static_cast<int>(out.world.size());
    out.world.push_back(q);
    journal_->push_back("draw " + Name());
  }

 private:
  Journal* journal_;
};

// The world is given this handler's address while the handler is a local of the test, so each test
// removes it before it goes out of scope.
struct Recorder : InputHandler {
  Recorder(std::string n, Journal* j, bool consume) : name(std::move(n)), journal(j), consumes(consume) {}
  std::string name;
  Journal* journal;
  bool consumes;
  std::function<void()> onInput;
  // The line is written before onInput runs, so it is there whatever the callback changes.
  // Returning true uses the event up, and handlers later in the list do not see it.
  bool HandleInput(const InputEvent&) override {
    journal->push_back("input " + name);
    if (onInput) onInput();
    return consumes;
  }
};

class WorldTest : public testing::RuntimeTest {
 protected:
  Journal journal;
  Ticker& Tick(SceneObject& parent, const std::string& name) { return parent.AddChild<Ticker>(name, &journal); }
};

TEST_F(WorldTest, AFrameRunsInputRoutinesTweensUpdatesThenLateUpdates) {
  Recorder first("first", &journal, false);
  world.AddInputHandler(&first);
  Tick(world.Root(), "a");
  // The journal comes in as a parameter, not a capture. Captures live in the lambda object, a
  // temporary that is gone once this statement ends, while the routine is still to be resumed; a
  // reference parameter keeps pointing at the fixture's journal.
  world.StartRoutine(nullptr, [](Journal& j) -> Routine {
    for (;;) {
      co_await NextFrame{};
      j.push_back("routine");
    }
  }(journal));
  float v = 0;
  // The setter runs when the tween is advanced, so its journal line marks where tweens stand
  // within the frame.
  world.Tweens().Value([&] { return v; }, [&](float x) {
    v = x;
    journal.push_back("tween");
  }, 1, 10);
  world.Step(testing::kStep, {testing::Event(InputEvent::Type::KeyDown)});
  EXPECT_EQ(journal, (Journal{"input first", "routine", "tween", "update a", "late a"}));
  world.RemoveInputHandler(&first);
}

// Parents come before their children and siblings keep the order they were added in. The late
// updates form a second complete walk, which starts only after the last update.
TEST_F(WorldTest, OnlyEffectivelyOnObjectsThatWantUpdatesAreVisitedInTreeOrder) {
  Ticker& a = Tick(world.Root(), "a");
  Tick(a, "a1");
  SceneObject& plain = world.Root().AddChild("plain");  // wants no updates, but its children do
  Tick(plain, "p1");
  SceneObject& off = world.Root().AddChild("off");
  Tick(off, "hidden");
  // Only the parent is switched off. The child's own flag is untouched, yet it must be neither
  // updated nor drawn.
  off.SetActive(false);
  world.Step(testing::kStep);
  EXPECT_EQ(journal, (Journal{"update a", "update a1", "update p1", "late a", "late a1", "late p1"}));
  journal.clear();
  DrawList out;
  world.CollectDraws(out);
  EXPECT_EQ(journal, (Journal{"draw a", "draw a1", "draw p1"}));
  EXPECT_EQ(out.world.size(), 3u);
}

// The walk skips subtrees without an object that wants updates; it must still find every one of them
// wherever the tree is built, moved, cut or switched.
TEST_F(WorldTest, UpdatersAreFoundAfterTheTreeIsRebuiltAroundThem) {
  SceneObject& left = world.Root().AddChild("left");
  // The updater added below ends up several levels under objects that want no updates themselves,
  // so the walk can reach it only if each of those ancestors leads on to it.
  SceneObject& deep = left.AddChild("l1").AddChild("l2");
  SceneObject& right = world.Root().AddChild("right");
  // A branch built apart, then adopted whole.
  auto branch = std::make_unique<SceneObject>("branch");
  // The updater joins the branch before the branch belongs to the world. Adopting the branch must
  // therefore bring that fact along for all the new ancestors.
  branch->AddChild("b1").AddChild<Ticker>("built", &journal);
  deep.Adopt(std::move(branch));
  Ticker& mover = Tick(left, "mover");
  Ticker& quiet = Tick(right, "quiet");
  world.Step(testing::kStep);
  EXPECT_EQ(journal, (Journal{"update built", "update mover", "update quiet", "late built", "late mover",
                              "late quiet"}));

  journal.clear();
  // After these three changes nothing under left wants updates, and right holds one object that
  // does and one that does not. Only mover may appear.
  mover.SetParent(right);
  quiet.Want(false);
  world.Root().Find("left/l1/l2/branch")->Destroy();
  world.Step(testing::kStep);
  EXPECT_EQ(journal, (Journal{"update mover", "late mover"}));

  journal.clear();
  quiet.Want(true);
  // The left side has to be found again after having had no updater. Since left precedes right,
  // mover now comes before quiet, the reverse of their order under right.
  mover.SetParent(deep);
  world.Step(testing::kStep);
  EXPECT_EQ(journal, (Journal{"update mover", "update quiet", "late mover", "late quiet"}));
}

// In the first frame c is switched off before its turn and b goes during its own, so neither
// reaches the late walk. The new object e lands behind d and takes part in both walks.
TEST_F(WorldTest, UpdatesMaySwitchOffDestroyAndAddObjects) {
  Ticker& a = Tick(world.Root(), "a");
  Ticker& b = Tick(world.Root(), "b");
  Ticker& c = Tick(world.Root(), "c");
  Ticker& d = Tick(world.Root(), "d");
  a.onUpdate = [&] { c.SetActive(false); };  // a later sibling: not updated this frame
  b.onUpdate = [&] {
    b.onUpdate = nullptr;
    b.Destroy();  // itself, mid-update
  };
  d.onUpdate = [&] {
    d.onUpdate = nullptr;
    Tick(world.Root(), "e");  // added during the frame: updated as part of the same walk
  };
  world.Step(testing::kStep);
  EXPECT_EQ(journal, (Journal{"update a", "update b", "update d", "update e", "late a", "late d", "late e"}));
  EXPECT_EQ(world.Root().Find("b"), nullptr);
  journal.clear();
  world.Step(testing::kStep);
  EXPECT_EQ(journal, (Journal{"update a", "update d", "update e", "late a", "late d", "late e"}));
}

// Once page is gone, second gets no update and first gets no late update, although its update had
// begun. The walk still carries on with page's sibling.
TEST_F(WorldTest, DestroyingAParentFromAChildsUpdateStopsTheWalkBelowIt) {
  SceneObject& page = Add("page");
  Ticker& first = Tick(page, "first");
  Tick(page, "second");
  Tick(world.Root(), "after");
  first.onUpdate = [&] { page.Destroy(); };
  world.Step(testing::kStep);
  EXPECT_EQ(journal, (Journal{"update first", "update after", "late after"}));
}

// Handlers are asked in the order they were added. In the first part neither uses the event, so
// both see it.
TEST_F(WorldTest, InputGoesToHandlersInPriorityOrderUntilOneUsesIt) {
  Recorder canvas("canvas", &journal, true);
  Recorder board("board", &journal, false);
  Recorder last("last", &journal, false);
  world.AddInputHandler(&board);
  world.AddInputHandler(&last);
  world.Step(testing::kStep, {testing::Event(InputEvent::Type::PointerDown)});
  EXPECT_EQ(journal, (Journal{"input board", "input last"}));
  journal.clear();
  world.RemoveInputHandler(&board);
  world.RemoveInputHandler(&last);
  world.AddInputHandler(&canvas);
  world.AddInputHandler(&board);
  world.AddInputHandler(&canvas);  // once only
  // Each event is offered from the front of the list again. The canvas uses both, which gives two
  // canvas lines and none from the board.
  world.Step(testing::kStep, {testing::Event(InputEvent::Type::PointerDown), testing::Event(InputEvent::Type::PointerUp)});
  EXPECT_EQ(journal, (Journal{"input canvas", "input canvas"}));
  world.RemoveInputHandler(&canvas);
  world.RemoveInputHandler(&board);
}

TEST_F(WorldTest, AHandlerMayRemoveAnotherWhileHandling) {
  Recorder first("first", &journal, false);
  Recorder second("second", &journal, false);
  // The removal happens while the event is being passed along, and it must count for that same
  // event: second was still waiting for its turn.
  first.onInput = [&] { world.RemoveInputHandler(&second); };
  world.AddInputHandler(&first);
  world.AddInputHandler(&second);
  world.Step(testing::kStep, {testing::Event(InputEvent::Type::PointerDown)});
  EXPECT_EQ(journal, (Journal{"input first"}));
  world.RemoveInputHandler(&first);
}

// A negative step adds no time but still counts as a frame, hence 0.25 + 0.5 = 0.75 after three
// frames. Both values are exact in binary, so no rounding blurs the sum.
TEST_F(WorldTest, TimeIsTheSumOfFrameTimes) {
  world.Step(0.25f);
  world.Step(0.5f);
  world.Step(-1);  // a backwards clock adds nothing
  EXPECT_DOUBLE_EQ(world.Time(), 0.75);
  EXPECT_EQ(world.FrameCount(), 3u);
}

TEST_F(WorldTest, ADestroyedObjectIsGoneAtOnceAndItsWorkStops) {
  SceneObject& panel = Add("panel");
  SceneObject& box = panel.AddChild("box");
  int ticks = 0;
  box.StartRoutine([](int& n) -> Routine {
    for (;;) {
      co_await NextFrame{};
      ++n;
    }
  }(ticks));
  world.Tweens().Scale(box, 2, 1);
  // The routine and the tween belong to the child, while the parent is destroyed. The lookup and
  // the tween count are checked before any further step, so the cleanup cannot wait for the next
  // frame.
  panel.Destroy();
  EXPECT_EQ(world.Root().Find("panel"), nullptr);
  EXPECT_EQ(world.Tweens().ActiveCount(), 0);
  // A routine that survived would raise ticks on these frames.
  Frames(3);
  EXPECT_EQ(ticks, 0);
}

}  // namespace
}  // namespace tw
