// Scene objects: lookup by path, the on/off hooks, parents and the transform.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RuntimeFixture.h"

namespace tw {
namespace {

using Journal = std::vector<std::string>;
using testing::Probe;

// Checks the scene tree: lookup by name path, the hooks run on switching, moving between parents,
// and the transform. Probes write "+name" or "-name" into a shared journal, so comparing it shows
// both which hooks ran and in what order. The hook tests clear the journal after their setup,
// leaving only the entries of the step under test. The transform cases build bare trees without a
// world, set local values directly and read the world values back.
TEST(SceneObjectFind, FollowsNamePaths) {
  SceneObject root("Root");
  SceneObject& level = root.AddChild("Level");
  SceneObject& layer = level.AddChild("Layer0");
  SceneObject& grid = layer.AddChild("Grid1");
  SceneObject& twin = layer.AddChild("Grid1");  // the first of equal names wins
  struct Case {
    const char* path;
    const SceneObject* expected;
  };
  // Each part of a path names a direct child of the object before it, so "Layer0" is not found
  // from the root. An empty part matches nothing, which rules out doubled, leading and trailing
  // slashes.
  for (const Case& c : {Case{"Level", &level}, Case{"Level/Layer0", &layer}, Case{"Level/Layer0/Grid1", &grid},
                        Case{"Level/Layer9", nullptr}, Case{"Layer0", nullptr}, Case{"", nullptr},
                        Case{"Level//Layer0", nullptr}, Case{"Level/", nullptr}, Case{"/Level", nullptr}}) {
    EXPECT_EQ(root.Find(c.path), c.expected) << c.path;
  }
  EXPECT_EQ(layer.Find("Grid1"), &grid);
  EXPECT_NE(&twin, &grid);
  // The root's own name is left out, so the result can be handed straight back to root.Find.
  EXPECT_EQ(grid.PathName(), "Level/Layer0/Grid1");
  EXPECT_EQ(root.Find(grid.PathName()), &grid);
  EXPECT_EQ(root.PathName(), "");
}

class Hooks : public ::testing::Test {
 protected:
  testing::LogCapture log;
  // Declared before the world and so destroyed after it: the probes keep a pointer to this
  // journal.
  Journal journal;
  World world{Services{}};
  // panel { title, list(off) { item } }
  Probe& panel = world.Root().AddChild<Probe>("panel", &journal);
  // Members are initialised in the order they are declared, so a parent must stand above its
  // children here.
  Probe& title = panel.AddChild<Probe>("title", &journal);
  Probe& list = panel.AddChild<Probe>("list", &journal);
  Probe& item = list.AddChild<Probe>("item", &journal);
  void SetUp() override {
    // Switching the list off writes "-list" and "-item"; clearing the journal gives every test an
    // empty start.
    list.SetActive(false);
    journal.clear();
  }
};

TEST_F(Hooks, BuildingRunsNoHooks) {
  Journal none;
  SceneObject root;
  // AddChild returns the new child, so b is created under a.
  root.AddChild<Probe>("a", &none).AddChild<Probe>("b", &none);
  EXPECT_TRUE(none.empty());
}

TEST_F(Hooks, RunOnlyForObjectsWhoseEffectiveStateChangesParentsFirst) {
  panel.SetActive(false);
  EXPECT_EQ(journal, (Journal{"-panel", "-title"}));  // list and item were already off
  journal.clear();
  // Changes only the list's own flag. That flag counts later, when the panel comes on and brings
  // the list and its item along.
  list.SetActive(true);  // still off through the panel
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(item.ActiveInHierarchy());
  panel.SetActive(true);
  EXPECT_EQ(journal, (Journal{"+panel", "+title", "+list", "+item"}));
  journal.clear();
  panel.SetActive(true);  // no change, no hooks
  // The item's own flag was on all along; only its parents had kept it off.
  item.SetActive(true);
  EXPECT_TRUE(journal.empty());
}

TEST_F(Hooks, AHookThatSwitchesAChildOffKeepsTheCountsBalanced) {
  struct Closer : Probe {
    using Probe::Probe;
    SceneObject* child = nullptr;
    void OnEnable() override {
      Probe::OnEnable();
      child->SetActive(false);  // "when the panel is shown, hide its list"
    }
  };
  Closer& box = world.Root().AddChild<Closer>("box", &journal);
  Probe& inner = box.AddChild<Probe>("inner", &journal);
  // Adding the box ran no hook, so the pointer can still be set here, before the box is next
  // switched on and its hook uses it.
  box.child = &inner;
  box.SetActive(false);
  journal.clear();
  box.SetActive(true);
  // The hook runs before the walk reaches the children, so inner is found off and gets neither a
  // "+" nor a "-".
  EXPECT_EQ(journal, (Journal{"+box"}));  // inner never came on, so it is not told it went off
  EXPECT_FALSE(inner.ActiveInHierarchy());
}

TEST_F(Hooks, AHookThatSwitchesItsObjectOffAgainLeavesTheChildrenOff) {
  struct Bouncer : Probe {
    using Probe::Probe;
    void OnEnable() override {
      Probe::OnEnable();
      // Runs inside the outer SetActive(true), which must notice on return that the object is off
      // again and leave the children alone.
      SetActive(false);
    }
  };
  Bouncer& b = world.Root().AddChild<Bouncer>("b", &journal);
  Probe& child = b.AddChild<Probe>("child", &journal);
  b.SetActive(false);
  journal.clear();
  b.SetActive(true);
  EXPECT_EQ(journal, (Journal{"+b", "-b"}));
  EXPECT_FALSE(child.ActiveInHierarchy());
}

TEST_F(Hooks, AHookMayRebuildTheChildList) {
  struct Rebuilder : Probe {
    using Probe::Probe;
    Journal* j = nullptr;
    void OnEnable() override {
      Probe::OnEnable();
      // Replaces the children while the page is still being switched on, so the walk that follows
      // must cope with a changed list.
      DestroyChildren();
      AddChild<Probe>("row1", j);
      AddChild<Probe>("row2", j);
    }
  };
  Rebuilder& page = world.Root().AddChild<Rebuilder>("page", &journal);
  // Set before the page is shown, because the hook hands it to the new rows.
  page.j = &journal;
  page.AddChild<Probe>("old", &journal);
  page.SetActive(false);
  journal.clear();
  page.SetActive(true);
  EXPECT_EQ(journal, (Journal{"+page"}));  // fresh rows come on with their parent, running no hooks
  // The old row has left the list already, although the object itself lives on until the next
  // step.
  EXPECT_EQ(page.Children().size(), 2u);
  EXPECT_TRUE(page.Find("row2")->ActiveInHierarchy());
  world.Step(0.1f);  // the old row is released here
}

TEST_F(Hooks, MovingUnderAnOffParentSwitchesTheObjectOff) {
  panel.SetActive(false);
  journal.clear();
  // Starts out on, under the active root, so the move below really changes its state.
  Probe& loose = world.Root().AddChild<Probe>("loose", &journal);
  loose.SetParent(panel);
  EXPECT_EQ(journal, (Journal{"-loose"}));
  EXPECT_EQ(loose.Parent(), &panel);
  EXPECT_EQ(panel.Children().back().get(), &loose);
  // An object as its own parent would make a loop in the tree; the old parent stays.
  loose.SetParent(loose);  // refused with a line
  EXPECT_EQ(loose.Parent(), &panel);
  EXPECT_EQ(log.lines.size(), 1u);
}

// The tables below fill this by position, so the order position, scale, euler matters. Angles are
// in degrees.
struct Xf {
  Vec3 position, scale, euler;
};

// A chain of nested parents, outermost first; an empty list puts the leaf directly under the root.
struct TransformChain {
  const char* name;
  std::vector<Xf> parents;
};
// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes.
void PrintTo(const TransformChain& c, std::ostream* os) { *os << c.name; }

class Transforms : public ::testing::TestWithParam<TransformChain> {};

TEST_P(Transforms, WorldAndLocalPositionsRoundTrip) {
  SceneObject root;
  SceneObject* cur = &root;
  for (const Xf& x : GetParam().parents) {
    cur = &cur->AddChild();
    cur->localPosition = x.position;
    cur->localScale = x.scale;
    cur->localEuler = x.euler;
  }
  SceneObject& leaf = cur->AddChild("leaf");
  for (Vec3 p : {Vec3{0, 0, 0}, Vec3{3, -4, 5}, Vec3{-120.5f, 33, 0.07f}}) {
    // Setting has to undo every parent's move, turn and scale, and reading applies them again, so
    // an error in either direction shows up.
    leaf.SetWorldPosition(p);
    const Vec3 back = leaf.WorldPosition();
    // The tolerance leaves room for float rounding through several turned and scaled parents.
    EXPECT_NEAR(back.x, p.x, 1e-3f);
    EXPECT_NEAR(back.y, p.y, 1e-3f);
    EXPECT_NEAR(back.z, p.z, 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Transforms,
    ::testing::Values(
        TransformChain{"NoParent", {}}, TransformChain{"MovedParent", {{{5, 109.2f, -6.2f}, {1, 1, 1}, {}}}},
        TransformChain{"MovedThenScaled", {{{30, 1, 0.07f}, {1, 1, 1}, {}}, {{0.5f, 0, -0.7f}, {2, 2, 2}, {}}}},
        TransformChain{"ScaledAndTurnedTwice",
                       {{{10, 5, 0}, {2, 2, 2}, {0, 0, 90}}, {{1, 1, 0}, {0.5f, 0.5f, 1}, {0, 0, -30}}}},
        TransformChain{"UnevenScaleAndTurn", {{{0, 0, 0}, {1.5f, 0.75f, 1}, {0, 0, 45}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Transform, ComposesPositionScaleAndTurnOfTheParent) {
  SceneObject parent;
  parent.localPosition = {10, 0, 0};
  parent.localScale = {2, 2, 2};
  parent.localEuler = {0, 0, 90};
  SceneObject& child = parent.AddChild();
  // The parent scales this to (2, 0, 6), turns it 90 degrees to (0, 2, 6) and then adds its
  // position, giving (10, 2, 6).
  child.localPosition = {1, 0, 3};
  child.localScale = {0.5f, 0.5f, 0.5f};
  child.localEuler = {0, 0, 10};
  const Vec3 w = child.WorldPosition();
  EXPECT_NEAR(w.x, 10, 1e-5f);
  EXPECT_NEAR(w.y, 2, 1e-5f);
  EXPECT_NEAR(w.z, 6, 1e-5f);
  // Scales multiply, 2 * 0.5 = 1, while the turns below add up, 90 + 10 = 100.
  EXPECT_EQ(child.WorldScale(), (Vec3{1, 1, 1}));
  EXPECT_FLOAT_EQ(child.WorldRotationZ(), 100);
}

TEST(Transform, SetParentKeepsTheWorldPositionOrTheLocalOne) {
  SceneObject root;
  SceneObject& a = root.AddChild("a");
  SceneObject& b = root.AddChild("b");
  a.localPosition = {1, 2, 3};
  b.localPosition = {10, 0, 0};
  b.localScale = {2, 2, 2};
  SceneObject& moved = a.AddChild("moved");
  moved.localPosition = {1, 1, 1};
  moved.SetParent(b);  // keeps the world position (2, 3, 4)
  EXPECT_EQ(moved.WorldPosition(), (Vec3{2, 3, 4}));
  // The parent's position is taken off and its scale divided out: (2 - 10) / 2 = -4, 3 / 2 = 1.5
  // and 4 / 2 = 2.
  EXPECT_EQ(moved.localPosition, (Vec3{-4, 1.5f, 2}));
  // With false the local numbers stay and the object moves in the world, to (1 - 4, 2 + 1.5, 3 +
  // 2) = (-3, 3.5, 5).
  moved.SetParent(a, false);
  EXPECT_EQ(moved.localPosition, (Vec3{-4, 1.5f, 2}));
  // The object is listed under one parent at a time: back in a, and gone from b.
  EXPECT_EQ(a.Children().size(), 1u);
  EXPECT_TRUE(b.Children().empty());
}

TEST(SceneObjectWorld, ObjectsBelowTheRootKnowTheirWorld) {
  World world{Services{}};
  // Two levels down, to show that the world is known below the root's direct children too.
  SceneObject& deep = world.Root().AddChild("a").AddChild("b");
  EXPECT_EQ(deep.GetWorld(), &world);
  EXPECT_EQ(world.Root().GetWorld(), &world);
  SceneObject loose;
  EXPECT_EQ(loose.GetWorld(), nullptr);
}

}  // namespace
}  // namespace tw
