#pragma once
// The keyboard focus of a canvas, so that a desktop player needs no mouse: Tab / Shift+Tab step through the
// buttons, switches and sliders of the topmost open panel (of the whole canvas when none is open) in reading
// order, the arrow keys go to the nearest one in their direction, Enter or Space uses the focused one and a
// focused slider takes Left / Right as steps. The ring shows from the first Tab or arrow key until the next
// pointer press. Opening a panel moves the focus into it; closing it brings the focus back to where it was.
// Before the ring shows, Enter presses the topmost panel's default button, if it has one.
#include <vector>

#include "platform/Input.h"
#include "platform/ui/FocusGeometry.h"
#include "platform/ui/HeldWidget.h"

namespace tw {

class Canvas;

class KeyboardFocus {
 public:
  explicit KeyboardFocus(Canvas& canvas) : canvas_(canvas) {}

  // The focused widget while it can still take the focus: alive, shown, usable and not under an open panel.
  Widget* Current() const;
  bool RingShown() const { return ringShown_; }
  // True when the ring is shown on this widget (cheap for every other one).
  bool RingOn(const Widget& widget) const { return ringShown_ && focus_.Get() == &widget && Current() == &widget; }
  // Moves the focus (nullptr: none), showing the ring (and scrolling the widget into view) or not.
  void Set(Widget* widget, bool showRing);
  // The widgets the focus moves between now, in Tab order.
  std::vector<Widget*> Order() const;

  // Hides the ring, keeping the focus where it is.
  void HideRing() { ringShown_ = false; }
  // A pointer press hides the ring; the focus follows the press to a widget that takes it.
  void PointerPressed(Widget* target);
  // Tab, the arrows, Enter and Space (without Ctrl); true when used. Every other key is left alone.
  bool HandleKey(const InputEvent& event);
  // Follows panels opening and closing; run every frame and after each key used.
  void Sync();

 private:
  struct OpenedPanel {
    HeldWidget panel;
    HeldWidget before;  // where the focus goes back to when the panel closes
  };
  bool Takes(const Widget& widget) const;
  // The topmost panel's default button while it can be pressed.
  Widget* DefaultButton() const;
  std::vector<FocusCandidate> Candidates() const;
  bool Tab(int delta);
  bool Arrow(Vec2 direction);
  void ScrollIntoView();

  Canvas& canvas_;
  mutable HeldWidget focus_;  // let go for good once its widget is switched off or destroyed
  bool ringShown_ = false;
  std::vector<OpenedPanel> panels_;  // the open panels, bottom first
};

}  // namespace tw
