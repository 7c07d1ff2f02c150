// Taps on widgets never reach the board below: the canvas, first input handler, takes every pointer event
// over a visible raycast target and the whole press that began there; everything else flows on, and key
// events flow on unless a text field has the focus or a shortcut takes them.
#include <gtest/gtest.h>

#include "FrontendFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextInput.h"

namespace tw::test {
namespace {

// Stands in for the board's picker, registered after the canvas.
struct BoardHandler : InputHandler {
  std::vector<InputEvent::Type> seen;
  bool HandleInput(const InputEvent& e) override {
    seen.push_back(e.type);
    return true;
  }
};

struct Scene : UiWorld {
  BoardHandler board;
  Button* button;
  int clicks = 0, sounds = 0;
  Scene() {
    world->AddInputHandler(&board);
    button = &canvas->AddChild<Button>("Button");
    button->Place({0, 0}, {100, 100}, {200, 100});  // x 100..300, y 100..200
    button->onClick = [this] { ++clicks; };
    canvas->SetClickSound([this] { ++sounds; });
  }
};

TEST(InputRouting, TapOnAButtonClicksItAndNeverReachesTheBoard) {
  Scene s;
  EXPECT_TRUE(s.canvas->IsPointerOverWidget({150, 150}));
  s.Tap(150, 150);
  EXPECT_EQ(s.clicks, 1);
  EXPECT_EQ(s.sounds, 1);  // every button plays the click sound
  EXPECT_TRUE(s.board.seen.empty());

  EXPECT_FALSE(s.canvas->IsPointerOverWidget({500, 500}));
  s.Tap(500, 500);
  EXPECT_EQ(s.clicks, 1);
  EXPECT_EQ(s.board.seen, (std::vector{InputEvent::Type::PointerDown, InputEvent::Type::PointerUp}));
}

TEST(InputRouting, APressStaysWithTheCanvasUntilReleased) {
  Scene s;
  // Pressed on the button, shrunk while held, released over the board: no click, and no board event.
  s.Step({Down(150, 150)});
  EXPECT_TRUE(s.button->IsPressed());
  EXPECT_FLOAT_EQ(s.button->ScreenRect().w, 200 * Button::kPressedScale);
  s.Step({Move(600, 600)});
  s.Step({Up(600, 600)});
  EXPECT_EQ(s.clicks, 0);
  EXPECT_FALSE(s.button->IsPressed());
  EXPECT_TRUE(s.board.seen.empty());

  // A press that began on the board stays with the board, even when it ends over the button.
  s.Step({Down(600, 600), Move(150, 150), Up(150, 150)});
  EXPECT_EQ(s.clicks, 0);
  EXPECT_EQ(s.board.seen.size(), 3u);
}

TEST(InputRouting, HiddenFadedAndNonTargetWidgetsLetTapsThrough) {
  struct Case { const char* what; void (*change)(Button&); bool reachesBoard; };
  const Case cases[] = {
      {"visible", [](Button&) {}, false},
      {"switched off", [](Button& b) { b.SetActive(false); }, true},
      {"parent switched off", [](Button& b) { b.Parent()->SetActive(false); }, true},
      {"faded out", [](Button& b) { b.alpha = 0; }, true},
      {"not a raycast target", [](Button& b) { b.raycastTarget = false; }, true},
      {"not interactable still blocks", [](Button& b) { b.interactable = false; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UiWorld ui;
    BoardHandler board;
    ui.world->AddInputHandler(&board);
    Widget& group = ui.canvas->AddChild<Widget>("Group");
    group.Stretch();
    group.raycastTarget = false;
    Button& b = group.AddChild<Button>("B");
    b.Place({0, 0}, {100, 100}, {200, 100});
    int clicks = 0;
    b.onClick = [&] { ++clicks; };
    c.change(b);
    ui.Tap(150, 150);
    EXPECT_EQ(!board.seen.empty(), c.reachesBoard);
    EXPECT_EQ(clicks, 0 + (!c.reachesBoard && b.interactable ? 1 : 0));
  }
}

TEST(InputRouting, ATapOnALabelGoesToTheButtonBelowItAndTheTopmostWidgetWins) {
  Scene s;
  Label& label = s.button->AddLabel("Play");
  EXPECT_EQ(s.canvas->WidgetAt({150, 150}), s.button);  // labels are not raycast targets
  s.Tap(150, 150);
  EXPECT_EQ(s.clicks, 1);

  // A panel opened later covers the button: the tap lands on the panel and clicks nothing.
  Widget& panel = s.canvas->AddChild<Widget>("Panel");
  panel.Stretch();
  s.Tap(150, 150);
  EXPECT_EQ(s.clicks, 1);
  EXPECT_TRUE(s.board.seen.empty());
  (void)label;
}

// A control smaller than a fingertip takes the presses within kMinTouchPx around it that land on a widget
// that is no control (a bar, a panel's plate): the nearest one wins between two, a control under the finger
// always beats a near one, nothing farther off is taken, and a press beside it on the board stays the board's.
TEST(InputRouting, ASmallControlTakesPressesAFingertipAroundIt) {
  Scene s;
  s.canvas->SetWindowSize(540, 960);  // 2 canvas units a pixel: the least target is 88 x 88 units
  // A bar under the small buttons (no control); beyond it presses go to the board.
  Widget& bar = s.canvas->AddChild<Widget>("Bar");
  bar.Place({0, 0}, {0, 540}, {1080, 160});  // y 540..700
  int small = 0, other = 0;
  Button& a = s.canvas->AddChild<Button>("Small");
  a.Place({0, 0}, {600, 600}, {40, 40});  // x 600..640
  a.onClick = [&] { ++small; };
  Button& b = s.canvas->AddChild<Button>("Other");
  b.Place({0, 0}, {700, 600}, {40, 40});  // x 700..740, 60 units right of it
  b.onClick = [&] { ++other; };
  s.Tap(650, 620);  // beside Small, nearer to it
  s.Tap(595, 580);  // above and left of it, inside the fingertip
  EXPECT_EQ(small, 2);
  s.Tap(690, 620);  // nearer to Other
  EXPECT_EQ(other, 1);
  s.Tap(560, 620);  // 40 units (20 px) off its edge: beyond half the fingertip around its centre
  EXPECT_EQ(small, 2);
  EXPECT_TRUE(s.board.seen.empty()) << "the bar took it";
  s.Tap(620, 530);  // above it, within the fingertip but off the bar: the board's
  EXPECT_EQ(small, 2);
  EXPECT_EQ(s.board.seen.size(), 2u);
  EXPECT_FALSE(s.canvas->IsPointerOverWidget({620, 530}));
  // The big button at 100..300 x 100..200 keeps its own presses against a small one touching it.
  Widget& strip = s.canvas->AddChildBefore<Widget>(s.button, "Strip");
  strip.Place({0, 0}, {0, 80}, {1080, 140});
  Button& c = s.canvas->AddChild<Button>("Beside");
  c.Place({0, 0}, {305, 130}, {40, 40});
  c.onClick = [&] { ++small; };
  s.Tap(295, 150);
  EXPECT_EQ(s.clicks, 1);
  EXPECT_EQ(small, 2);
  // Pressed beside it and released there: a click, as a press on it would be.
  EXPECT_TRUE(s.canvas->IsPointerOverWidget({352, 150}));
  s.Tap(352, 150);
  EXPECT_EQ(small, 3);
}

TEST(InputRouting, KeysFlowOnUnlessAFieldHasFocusOrAShortcutTakesThem) {
  Scene s;
  TextInput& field = s.canvas->AddChild<TextInput>("Field");
  field.Place({0, 0}, {100, 400}, {600, 100});
  int hints = 0;
  const int id = s.canvas->AddShortcut(Key::H, false, [&] { ++hints; });

  s.Step({KeyDown(Key::H)});
  EXPECT_EQ(hints, 1);
  s.Step({KeyDown(Key::H, true)});  // Ctrl+H is another shortcut
  EXPECT_EQ(hints, 1);
  EXPECT_EQ(s.board.seen.size(), 1u);

  s.Tap(200, 450);  // focus the field: it takes the keys
  EXPECT_TRUE(field.IsFocused());
  s.Step({KeyDown(Key::H), Typed("h")});
  EXPECT_EQ(hints, 1);
  EXPECT_EQ(field.text, "h");
  EXPECT_EQ(s.board.seen.size(), 1u);

  s.Tap(900, 1500);  // a tap elsewhere ends the focus (and reaches the board)
  EXPECT_FALSE(field.IsFocused());
  s.canvas->RemoveShortcut(id);
  s.Step({KeyDown(Key::H)});
  EXPECT_EQ(hints, 1);
  EXPECT_EQ(s.board.seen.size(), 4u);
}

TEST(InputRouting, ButtonsDestroyedByTheirClickOrWhileHeldAreSafe) {
  UiWorld ui;
  Widget& list = ui.canvas->AddChild<Widget>("List");
  list.Stretch();
  int clicks = 0;
  auto& first = list.AddChild<Button>("Level1");
  first.Place({0, 0}, {0, 0}, {200, 200});
  first.onClick = [&] {
    list.DestroyChildren();  // the page rebuilds its rows from inside the click
    ++clicks;
  };
  ui.Tap(100, 100);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(list.Children().empty());

  auto& second = list.AddChild<Button>("Level2");
  second.Place({0, 0}, {0, 0}, {200, 200});
  second.onClick = [&] { ++clicks; };
  ui.Step({Down(100, 100)});
  list.DestroyChildren();  // gone while held
  ui.Step();
  ui.Step({Move(120, 100), Up(120, 100)});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace tw::test
