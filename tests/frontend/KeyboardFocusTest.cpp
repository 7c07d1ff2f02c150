// The keyboard focus lets a desktop player use every button without a mouse: Tab / Shift+Tab in reading
// order with wrap-around, arrows to the nearest widget that way, Enter / Space to use it, a ring that shows
// from the first key until the next press, and a focus that moves into an opened panel and back, drops
// widgets that go away and leaves every other key to the shortcuts.
#include <gtest/gtest.h>

#include <algorithm>

#include "FrontendFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusGeometry.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Toggle.h"

namespace tw::test {
namespace {

InputEvent Press(Key key, bool shift = false) {
  InputEvent e = KeyDown(key);
  e.shift = shift;
  return e;
}

// A 3-2-1 layout: A B C on top (B a little taller, so its top is higher), D and the switch T below, the
// slider S at the bottom.
struct KeyScene : UiWorld {
  std::vector<std::string> clicked;
  int sounds = 0;
  Toggle* toggle;
  Slider* slider;
  KeyScene() {
    canvas->SetClickSound([this] { ++sounds; });
    AddButton(*canvas, "A", {100, 100});
    AddButton(*canvas, "B", {400, 90}, {200, 120});
    AddButton(*canvas, "C", {700, 100});
    AddButton(*canvas, "D", {100, 400});
    toggle = &canvas->AddChild<Toggle>("T");
    toggle->Place({0, 0}, {400, 400}, {180, 96});
    slider = &canvas->AddChild<Slider>("S", 0.5f);
    slider->Place({0, 0}, {100, 700}, {600, 80});
  }
  Button& AddButton(Widget& parent, const std::string& name, Vec2 at, Vec2 size = {200, 100}) {
    Button& b = parent.AddChild<Button>(name);
    b.Place({0, 0}, at, size);
    b.onClick = [this, name] { clicked.push_back(name); };
    return b;
  }
  void Key(tw::Key key, bool shift = false) { Step({Press(key, shift)}); }
  std::string Focus() const {
    Widget* w = canvas->KeyFocus();
    return w ? w->Name() : "";
  }
  std::string Order() const {
    std::string out;
    for (Widget* w : canvas->FocusOrder()) out += w->Name() + " ";
    return out;
  }
};

TEST(KeyboardFocus, TabStepsInReadingOrderAndWrapsAroundBothWays) {
  KeyScene s;
  EXPECT_EQ(s.Order(), "A B C D T S ");
  EXPECT_FALSE(s.canvas->FocusRingShown());  // hidden until the first key
  std::string seen;
  for (int i = 0; i < 7; ++i) {
    s.Key(Key::Tab);
    seen += s.Focus() + " ";
  }
  EXPECT_EQ(seen, "A B C D T S A ");
  EXPECT_TRUE(s.canvas->FocusRingShown());
  seen.clear();
  for (int i = 0; i < 3; ++i) {
    s.Key(Key::Tab, true);
    seen += s.Focus() + " ";
  }
  EXPECT_EQ(seen, "S T D ");

  KeyScene back;  // Shift+Tab first: from the end
  back.Key(Key::Tab, true);
  EXPECT_EQ(back.Focus(), "S");
}

TEST(KeyboardFocus, OnlyShownUsableWidgetsThatOptInTakeTheFocus) {
  const struct Case {
    const char* what;
    void (*change)(Widget& extra);
    bool focusable;
  } cases[] = {
      {"a button", [](Widget&) {}, true},
      {"disabled", [](Widget& w) { static_cast<Button&>(w).interactable = false; }, false},
      {"opted out", [](Widget& w) { w.focusable = false; }, false},
      {"its group opted out", [](Widget& w) { static_cast<Widget*>(w.Parent())->focusable = false; }, false},
      {"switched off", [](Widget& w) { w.SetActive(false); }, false},
      {"faded out", [](Widget& w) { static_cast<Widget*>(w.Parent())->alpha = 0; }, false},
      {"clipped away", [](Widget& w) {
         auto* group = static_cast<Widget*>(w.Parent());
         group->clipChildren = true;
         group->SetAnchor({0, 0}).SetSize({10, 10});
       }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KeyScene s;
    Widget& group = s.canvas->AddChild<Widget>("Group");
    group.Stretch();
    group.raycastTarget = false;
    c.change(s.AddButton(group, "X", {100, 1000}));
    EXPECT_EQ(s.Order(), c.focusable ? "A B C D T S X " : "A B C D T S ");
  }
  KeyScene s;  // labels and images never take it
  s.canvas->AddChild<Label>("L", "text").Place({0, 0}, {100, 1200}, {300, 100});
  EXPECT_EQ(s.Order(), "A B C D T S ");
}

TEST(KeyboardFocus, ArrowsGoToTheNearestWidgetThatWayAndStopAtTheEdge) {
  const struct Case {
    const char* from;
    tw::Key key;
    const char* to;
  } cases[] = {
      {"A", Key::Right, "B"}, {"B", Key::Right, "C"}, {"C", Key::Right, "C"}, {"C", Key::Left, "B"},
      {"A", Key::Down, "D"},  {"B", Key::Down, "T"},  {"D", Key::Up, "A"},    {"T", Key::Up, "B"},
      {"T", Key::Left, "D"},  {"D", Key::Down, "S"},  {"A", Key::Up, "A"},    {"S", Key::Down, "S"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    KeyScene s;
    s.canvas->SetKeyFocus(s.canvas->FindAs<Widget>(c.from));
    s.Key(c.key);
    EXPECT_EQ(s.Focus(), c.to);
  }
}

TEST(KeyboardFocus, NearestInLineBeatsACloserOneBesideIt) {
  // From 0, going right: 1 lies in the same row but far away, 2 close by but lower; 3 is behind.
  const std::vector<Rect> rects = {{400, 400, 200, 100}, {1000, 420, 200, 100}, {650, 560, 200, 100},
                                   {100, 400, 200, 100}};
  EXPECT_EQ(NearestInDirection(rects, 0, {1, 0}), 1);
  EXPECT_EQ(NearestInDirection(rects, 0, {0, 1}), 2);  // nothing in line below: the nearest one
  EXPECT_EQ(NearestInDirection(rects, 0, {-1, 0}), 3);
  EXPECT_EQ(NearestInDirection(rects, 0, {0, -1}), -1);
  EXPECT_EQ(NearestInDirection(rects, 7, {0, -1}), -1);
}

TEST(KeyboardFocus, TheFirstKeyOnlyShowsTheFocusAndAPressHidesItAgain) {
  KeyScene s;
  s.Key(Key::Down);  // shows the ring on the first widget without moving on
  EXPECT_EQ(s.Focus(), "A");
  s.Key(Key::Right);
  EXPECT_EQ(s.Focus(), "B");

  s.Tap(150, 450);  // a press hides the ring; the focus follows it to the pressed button
  EXPECT_EQ(s.clicked, std::vector<std::string>{"D"});
  EXPECT_FALSE(s.canvas->FocusRingShown());
  EXPECT_EQ(s.Focus(), "D");
  s.Key(Key::Enter);  // no ring: Enter does not use the hidden focus
  EXPECT_EQ(s.clicked.size(), 1u);
  s.Key(Key::Tab);  // shows it where it is
  EXPECT_EQ(s.Focus(), "D");
  s.Key(Key::Tab);
  EXPECT_EQ(s.Focus(), "T");

  s.Tap(1000, 1800);  // a press on nothing hides it too, and leaves the focus where it was
  EXPECT_FALSE(s.canvas->FocusRingShown());
  EXPECT_EQ(s.Focus(), "T");
}

TEST(KeyboardFocus, EnterAndSpaceUseTheFocusedWidgetOnceAndSlidersStepWithLeftAndRight) {
  KeyScene s;
  s.Key(Key::Tab);
  s.Key(Key::Enter);
  EXPECT_EQ(s.clicked, std::vector<std::string>{"A"});
  EXPECT_EQ(s.sounds, 1);  // the click sound, once
  s.Key(Key::Space);
  EXPECT_EQ(s.clicked.size(), 2u);
  EXPECT_EQ(s.sounds, 2);

  s.canvas->SetKeyFocus(s.toggle);
  s.Key(Key::Space);
  EXPECT_TRUE(s.toggle->IsOn());
  EXPECT_EQ(s.sounds, 3);
  s.Key(Key::Enter);
  EXPECT_FALSE(s.toggle->IsOn());

  s.canvas->SetKeyFocus(s.slider);
  s.Key(Key::Right);
  EXPECT_NEAR(s.slider->Value(), 0.6f, 1e-5f);
  s.Key(Key::Left);
  s.Key(Key::Left);
  EXPECT_NEAR(s.slider->Value(), 0.4f, 1e-5f);
  EXPECT_EQ(s.Focus(), "S");
  s.Key(Key::Down);  // up and down are no steps: nothing lies below, so the focus stays
  EXPECT_NEAR(s.slider->Value(), 0.4f, 1e-5f);
  s.Key(Key::Up);
  EXPECT_EQ(s.Focus(), "T");
  s.Key(Key::Left);
  s.Key(Key::Enter);
  EXPECT_EQ(s.clicked.back(), "D");

  s.canvas->SetKeyFocus(s.canvas->FindAs<Widget>("A"));
  s.Step({KeyDown(Key::Enter, true)});  // Ctrl+Enter is no activation
  EXPECT_EQ(s.clicked.back(), "D");
}

TEST(KeyboardFocus, OtherKeysStillReachTheShortcutsAndTextFieldsKeepTheirKeys) {
  KeyScene s;
  std::vector<std::string> fired;
  for (auto [key, ctrl, name] : {std::tuple{Key::H, false, "H"}, std::tuple{Key::S, false, "S"},
                                 std::tuple{Key::U, false, "U"}, std::tuple{Key::Z, true, "Ctrl+Z"},
                                 std::tuple{Key::Escape, false, "Escape"}, std::tuple{Key::Tab, true, "Ctrl+Tab"}})
    s.canvas->AddShortcut(key, ctrl, [&fired, name = std::string(name)] { fired.push_back(name); });
  s.Key(Key::Tab);
  ASSERT_TRUE(s.canvas->FocusRingShown());
  s.Step({KeyDown(Key::H), KeyDown(Key::S), KeyDown(Key::U), KeyDown(Key::Z, true), KeyDown(Key::Escape),
          KeyDown(Key::Tab, true)});
  EXPECT_EQ(fired, (std::vector<std::string>{"H", "S", "U", "Ctrl+Z", "Escape", "Ctrl+Tab"}));
  EXPECT_EQ(s.Focus(), "A");
  EXPECT_TRUE(s.clicked.empty());

  // With nothing to focus, navigation keys flow on like any other.
  UiWorld empty;
  int enters = 0;
  empty.canvas->AddShortcut(Key::Enter, false, [&] { ++enters; });
  empty.canvas->AddShortcut(Key::Tab, false, [&] { ++enters; });
  empty.Step({KeyDown(Key::Tab), KeyDown(Key::Enter)});
  EXPECT_EQ(enters, 2);

  // A field being typed in keeps every key, Tab and Space too.
  TextInput& field = s.canvas->AddChild<TextInput>("Field");
  field.Place({0, 0}, {100, 1000}, {600, 100});
  s.Tap(200, 1050);
  ASSERT_TRUE(field.IsFocused());
  s.Step({KeyDown(Key::Tab), KeyDown(Key::Space), Typed("a b")});
  EXPECT_EQ(field.text, "a b");
  EXPECT_EQ(s.Focus(), "A");
  EXPECT_FALSE(s.canvas->FocusRingShown());
  EXPECT_TRUE(s.canvas->ShowsFocus(field));
}

TEST(KeyboardFocus, AFocusedWidgetThatGoesAwayLeavesNothingBehind) {
  const struct Case {
    const char* what;
    void (*remove)(Widget& b);
  } cases[] = {
      {"destroyed", [](Widget& b) { b.Destroy(); }},
      {"its parent destroyed", [](Widget& b) { b.Parent()->Destroy(); }},
      {"switched off", [](Widget& b) { b.SetActive(false); }},
      {"disabled", [](Widget& b) { static_cast<Button&>(b).interactable = false; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KeyScene s;
    Widget& group = s.canvas->AddChild<Widget>("Group");
    group.Stretch();
    Button& x = s.AddButton(group, "X", {100, 1000});
    s.canvas->SetKeyFocus(&x);
    s.Step();
    c.remove(x);
    s.Step();
    EXPECT_EQ(s.canvas->KeyFocus(), nullptr);
    DrawList list;
    s.world->CollectDraws(list);  // no ring, no dangling widget
    s.Key(Key::Enter);
    EXPECT_TRUE(s.clicked.empty());
    s.Key(Key::Tab);
    EXPECT_EQ(s.Focus(), "A");
  }
  KeyScene s;  // shown again, a switched-off widget does not take the focus back
  Button& x = s.AddButton(*s.canvas, "X", {100, 1000});
  s.canvas->SetKeyFocus(&x);
  x.SetActive(false);
  s.Step();
  x.SetActive(true);
  EXPECT_EQ(s.canvas->KeyFocus(), nullptr);
}

// A page with two buttons, one of which opens a panel with two buttons of its own ("Close" hides it), and a
// second panel over that one.
struct PanelKeys : KeyScene {
  Panel* first;
  Panel* second;
  PanelKeys() {
    first = &canvas->AddChild<Panel>("First");
    Also(AddButton(*first->panelObject, "Close", {400, 1000}), [this] { first->Hide(); });
    Also(AddButton(*first->panelObject, "More", {700, 1000}), [this] { second->Show(); });
    second = &canvas->AddChild<Panel>("Second");
    Also(AddButton(*second->panelObject, "Done", {400, 1400}), [this] { second->Hide(); });
    Also(*canvas->FindAs<Button>("C"), [this] { first->Show(); });
  }
  static void Also(Button& b, std::function<void()> fn) {
    b.onClick = [log = b.onClick, fn] {
      log();
      fn();
    };
  }
};

TEST(KeyboardFocus, OpeningAPanelMovesTheFocusIntoItAndClosingItBringsItBack) {
  PanelKeys s;
  s.Key(Key::Tab);
  s.Key(Key::Tab);
  s.Key(Key::Tab);
  ASSERT_EQ(s.Focus(), "C");
  s.Key(Key::Enter);  // opens the first panel
  EXPECT_EQ(s.Focus(), "Close");
  EXPECT_EQ(s.Order(), "Close More ");  // the page below is out of reach
  s.Key(Key::Tab);
  s.Key(Key::Tab);
  EXPECT_EQ(s.Focus(), "Close");  // wraps inside the panel
  s.Key(Key::Right);
  s.Key(Key::Enter);  // opens the second, over the first
  EXPECT_EQ(s.Focus(), "Done");
  s.Key(Key::Left);  // nothing else in the top panel
  EXPECT_EQ(s.Focus(), "Done");
  s.Key(Key::Enter);
  EXPECT_EQ(s.Focus(), "More");
  s.Key(Key::Left);
  s.Key(Key::Enter);
  EXPECT_EQ(s.Focus(), "C");
  EXPECT_TRUE(s.canvas->FocusRingShown());
  EXPECT_EQ(s.clicked, (std::vector<std::string>{"C", "More", "Done", "Close"}));

  // Opened and closed by the game itself (a timer, a tap), the same holds; a focus destroyed meanwhile
  // falls back to the page's first widget.
  s.first->Show();
  s.Step();
  EXPECT_EQ(s.Focus(), "Close");
  s.canvas->FindAs<Widget>("C")->Destroy();
  s.first->Hide();
  s.Step();
  EXPECT_EQ(s.Focus(), "A");
}

TEST(KeyboardFocus, APanelClosedUnderAnotherHandsItsWayBackUp) {
  PanelKeys s;
  s.canvas->SetKeyFocus(s.canvas->FindAs<Widget>("B"));
  s.first->Show();
  s.Step();
  s.second->Show();
  s.Step();
  EXPECT_EQ(s.Focus(), "Done");
  s.first->Hide();  // the lower panel goes first: the focus it kept goes to the upper one
  s.Step();
  EXPECT_EQ(s.Focus(), "Done");
  s.second->Hide();
  s.Step();
  EXPECT_EQ(s.Focus(), "B");
}

// A dialog's default button: Enter presses it before any ring shows (Space does not); once the ring shows,
// Enter is the focused widget's again; a default button that cannot be used is not pressed.
TEST(KeyboardFocus, EnterWithNoRingPressesTheTopmostPanelsDefaultButton) {
  PanelKeys s;
  Button& more = *s.first->FindAs<Button>("Box/More");
  s.first->defaultButton = &more;
  s.first->Show();
  s.Step();
  s.Key(Key::Space);
  EXPECT_TRUE(s.clicked.empty());
  s.Key(Key::Enter);
  EXPECT_EQ(s.clicked, (std::vector<std::string>{"More"}));
  ASSERT_TRUE(s.second->ActiveSelf());
  s.Key(Key::Enter);  // the second panel has none: nothing, and the first one's is out of reach under it
  EXPECT_EQ(s.clicked.size(), 1u);
  s.second->Hide();
  s.Step();
  s.Key(Key::Tab);  // the ring on Close
  s.Key(Key::Enter);
  EXPECT_EQ(s.clicked.back(), "Close");
  s.first->Show();
  s.Step();
  s.canvas->HideFocusRing();
  more.interactable = false;
  s.Key(Key::Enter);
  EXPECT_EQ(s.clicked.back(), "Close");
}

// The first row of a list sits at the list's edge, which clips the rows; the ring around it is not cut off.
TEST(KeyboardFocus, TheRingAroundARowAtTheListsEdgeIsNotClipped) {
  KeyScene s;
  ScrollList& list = s.canvas->AddChild<ScrollList>("List");
  list.Place({0, 0}, {100, 1000}, {800, 600});
  s.AddButton(list.Content(), "Row", {0, 0}, {800, 100});
  list.LayoutVertical(0);
  s.canvas->SetKeyFocus(s.canvas->FindAs<Widget>("List/Content/Row"));
  DrawList out;
  s.world->CollectDraws(out);
  float top = 1e9f;
  for (const CanvasQuad& q : out.canvas)  // the part of each quad drawn, around the list (the rest is higher)
    if (q.rect.y + q.rect.h > 900) top = std::min(top, q.clip.w >= 0 ? std::max(q.rect.y, q.clip.y) : q.rect.y);
  EXPECT_NEAR(top, 1000 - kFocusRingReach, 1);
}

TEST(KeyboardFocus, TheRingIsPaintedLastAroundTheFocusedWidget) {
  KeyScene s;
  Image& over = s.canvas->AddChild<Image>("Over", 0, Color{1, 0, 0, 1});  // painted after the buttons
  over.Place({0, 0}, {50, 50}, {400, 200});
  over.raycastTarget = false;
  DrawList before;
  s.world->CollectDraws(before);
  s.Key(Key::Tab);
  DrawList after;
  s.world->CollectDraws(after);
  ASSERT_GT(after.canvas.size(), before.canvas.size());
  int overOrder = 0;
  for (const CanvasQuad& q : before.canvas) overOrder = std::max(overOrder, q.order);
  Rect bounds{1e9f, 1e9f, 0, 0};
  float right = -1e9f, bottom = -1e9f;
  for (size_t i = before.canvas.size(); i < after.canvas.size(); ++i) {
    const CanvasQuad& q = after.canvas[i];
    EXPECT_GT(q.order, overOrder);
    bounds.x = std::min(bounds.x, q.rect.x);
    bounds.y = std::min(bounds.y, q.rect.y);
    right = std::max(right, q.rect.x + q.rect.w);
    bottom = std::max(bottom, q.rect.y + q.rect.h);
  }
  // Around A (100..300 x 100..200), just outside it.
  EXPECT_NEAR(bounds.x, 100 - kFocusRingReach, 1);
  EXPECT_NEAR(bounds.y, 100 - kFocusRingReach, 1);
  EXPECT_NEAR(right, 300 + kFocusRingReach, 1);
  EXPECT_NEAR(bottom, 200 + kFocusRingReach, 1);
  for (size_t i = before.canvas.size(); i < after.canvas.size(); ++i) {
    const Rect& r = after.canvas[i].rect;  // nothing of it over the button's face
    const bool inside = r.x > 100 && r.y > 100 && r.x + r.w < 300 && r.y + r.h < 200;
    EXPECT_FALSE(inside);
  }
}

// A button above a list of rows, a button below it; the list's rows scrolled out of view come in between.
struct ListKeys : KeyScene {
  ScrollList* list;
  ListKeys() {
    for (const char* n : {"A", "B", "C", "D", "T", "S"}) canvas->Find(n)->SetActive(false);
    AddButton(*canvas, "Above", {100, 20});
    list = &canvas->AddChild<ScrollList>("List");
    list->Place({0, 0}, {0, 200}, {1080, 1000});  // viewport y 200..1200
    for (int i = 0; i < 20; ++i) AddButton(list->Content(), "Row" + std::to_string(i), {0, 0}, {1000, 100});
    list->LayoutVertical(0);
    AddButton(*canvas, "Below", {100, 1300});
  }
};

TEST(KeyboardFocus, AFocusedRowOfAScrollListIsScrolledIntoView) {
  ListKeys s;
  const std::vector<Widget*> order = s.canvas->FocusOrder();
  ASSERT_EQ(order.size(), 22u);
  EXPECT_EQ(order.front()->Name(), "Above");
  EXPECT_EQ(order[1]->Name(), "Row0");
  EXPECT_EQ(order[20]->Name(), "Row19");
  EXPECT_EQ(order.back()->Name(), "Below");

  s.canvas->SetKeyFocus(s.canvas->FindAs<Widget>("List/Content/Row9"));
  s.Key(Key::Down);  // Row10: 1000..1100 in the content, below the viewport's 1000
  EXPECT_EQ(s.Focus(), "Row10");
  const Rect row = s.canvas->FindAs<Widget>("List/Content/Row10")->ScreenRect();
  EXPECT_GE(row.y - kFocusRingReach, 200);
  EXPECT_LE(row.y + row.h + kFocusRingReach, 1200);
  EXPECT_GT(s.list->ScrollPosition(), 100);
  s.Steps(30);
  EXPECT_FLOAT_EQ(s.canvas->FindAs<Widget>("List/Content/Row10")->ScreenRect().y, row.y);  // no glide after

  for (int i = 0; i < 10; ++i) s.Key(Key::Tab, true);  // back up to the top row: scrolled back to show it
  EXPECT_EQ(s.Focus(), "Row0");
  EXPECT_FLOAT_EQ(s.list->ScrollPosition(), 0);
  s.Key(Key::Tab, true);
  EXPECT_EQ(s.Focus(), "Above");
}

}  // namespace
}  // namespace tw::test
