// While a modal panel is shown, every press goes to the topmost one: widgets below it and widgets painted
// later outside it are never hit, the board hears nothing, and a press beside the panel's widgets is
// swallowed. Closing the top panel hands the taps back to the one below.
#include <gtest/gtest.h>

#include <map>

#include "FrontendFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollList.h"

namespace tw::test {
namespace {

struct BoardHandler : InputHandler {
  int events = 0;
  bool HandleInput(const InputEvent& e) override {
    if (e.type != InputEvent::Type::Resize) ++events;
    return true;
  }
};

struct PanelScene : UiWorld {
  BoardHandler board;
  std::map<std::string, int> clicks;
  Panel* lower;
  Panel* upper;
  PanelScene() {
    world->AddInputHandler(&board);
    AddButton(*canvas, "Page", {100, 100});
    lower = &canvas->AddChild<Panel>("Lower");
    AddButton(*lower->panelObject, "LowerButton", {100, 600});
    upper = &canvas->AddChild<Panel>("Upper", 0.5f, 0.0f);  // an invisible backdrop still takes taps
    AddButton(*upper->panelObject, "UpperButton", {100, 1100});
    // A page widget painted over the panels (a toast, say): outside them, so a panel keeps it from taps.
    AddButton(*canvas, "Toast", {600, 100});
  }
  void AddButton(Widget& parent, const std::string& name, Vec2 at) {
    Button& b = parent.AddChild<Button>(name);
    b.Place({0, 0}, at, {200, 100});
    b.onClick = [this, name] { ++clicks[name]; };
  }
  void Open(Panel& panel) {
    panel.Show();
    Steps(70);  // grown in
  }
  // Taps the centre of each button's box and returns how often each was clicked.
  std::map<std::string, int> TapAll() {
    clicks.clear();
    for (Vec2 at : {Vec2{200, 150}, Vec2{200, 650}, Vec2{200, 1150}, Vec2{700, 150}}) Tap(at.x, at.y);
    return clicks;
  }
};

using Clicks = std::map<std::string, int>;

TEST(PanelInput, OnlyTheTopmostOpenPanelTakesTaps) {
  PanelScene s;
  EXPECT_EQ(s.canvas->TopmostPanel(), nullptr);
  EXPECT_TRUE(s.canvas->OpenPanels().empty());
  EXPECT_EQ(s.TapAll(), (Clicks{{"Page", 1}, {"Toast", 1}}));
  EXPECT_EQ(s.board.events, 4);  // the two taps where the panels' buttons will be

  s.Open(*s.lower);
  EXPECT_EQ(s.canvas->TopmostPanel(), s.lower);
  EXPECT_EQ(s.TapAll(), (Clicks{{"LowerButton", 1}}));
  EXPECT_EQ(s.canvas->WidgetAt({700, 150}), s.lower->Find("Backdrop"));  // not the toast painted over it

  s.Open(*s.upper);
  EXPECT_EQ(s.canvas->OpenPanels(), (std::vector<Panel*>{s.lower, s.upper}));
  // What automation's press refuses: a widget outside the topmost panel, even one inside a lower panel.
  EXPECT_EQ(s.canvas->CoveringPanel(*s.canvas->FindAs<Widget>("Lower/Box/LowerButton")), s.upper);
  EXPECT_EQ(s.canvas->CoveringPanel(*s.canvas->FindAs<Widget>("Toast")), s.upper);
  EXPECT_EQ(s.canvas->CoveringPanel(*s.canvas->FindAs<Widget>("Upper/Box/UpperButton")), nullptr);
  EXPECT_EQ(s.TapAll(), (Clicks{{"UpperButton", 1}}));

  s.upper->Hide();  // closing the top one hands the taps back
  EXPECT_EQ(s.canvas->TopmostPanel(), s.lower);
  EXPECT_EQ(s.TapAll(), (Clicks{{"LowerButton", 1}}));

  s.lower->alpha = 0;  // faded out: no longer open
  EXPECT_EQ(s.canvas->TopmostPanel(), nullptr);
  EXPECT_EQ(s.TapAll(), (Clicks{{"Page", 1}, {"Toast", 1}}));
  EXPECT_EQ(s.board.events, 8);  // none while a panel was open
}

TEST(PanelInput, PressesBesideThePanelWidgetsAreSwallowedAndNeverReachTheBoard) {
  PanelScene s;
  s.lower->panelObject->Find("LowerButton")->SetActive(false);  // nothing to hit in the whole panel
  s.Open(*s.upper);
  // The upper panel's backdrop is invisible and its box holds one button: everywhere else is swallowed.
  EXPECT_TRUE(s.canvas->IsPointerOverWidget({900, 1800}));
  EXPECT_EQ(s.canvas->WidgetAt({200, 150}), s.upper->Find("Backdrop"));  // not the page button below
  s.Step({Down(900, 1800), Move(950, 1700), Up(950, 1700)});
  s.Step({Wheel(900, 1800, 1)});
  EXPECT_EQ(s.board.events, 0);
  EXPECT_TRUE(s.clicks.empty());

  // A non-modal panel leaves the taps to whatever lies where it is transparent to them.
  s.upper->modal = false;
  s.upper->raycastTarget = false;
  dynamic_cast<Widget*>(s.upper->Find("Backdrop"))->raycastTarget = false;
  s.Tap(900, 1800);
  EXPECT_EQ(s.board.events, 2);
}

TEST(PanelInput, APressBegunOnTheBoardEndsThereWhenAPanelOpensMeanwhile) {
  PanelScene s;
  s.Step({Down(900, 1800)});
  s.Open(*s.lower);
  s.Step({Up(900, 1800)});
  EXPECT_EQ(s.board.events, 2);  // the board never keeps a press without its release
  s.Tap(900, 1800);
  EXPECT_EQ(s.board.events, 2);
}

TEST(PanelInput, AScrollListOutsideTheOpenPanelNeitherScrollsNorTakesDrags) {
  PanelScene s;
  ScrollList& list = s.canvas->AddChild<ScrollList>("List");  // painted over the panels, but not in them
  list.Place({0, 0}, {0, 1300}, {1080, 600});
  for (int i = 0; i < 10; ++i) list.Content().AddChild<Button>("Row" + std::to_string(i)).SetSize({1000, 100});
  list.LayoutVertical(0);
  s.Open(*s.lower);
  s.Step({Wheel(540, 1500, -3)});
  s.Step({Down(540, 1800), Move(540, 1500), Move(540, 1400), Up(540, 1400)});
  EXPECT_FLOAT_EQ(list.ScrollPosition(), 0);
}

}  // namespace
}  // namespace tw::test
