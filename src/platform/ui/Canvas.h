#pragma once
// The widget canvas: the root of a tree of widgets, laid out on the portrait reference canvas scaled to the
// window (see CanvasSpace), painted on top of the board (or under it, for a negative sortingOrder).
//
// It is the world's first input handler. A pointer press over any visible raycast-target widget is taken,
// so a tap on a widget never reaches the board below; the press goes to the nearest interactive widget
// (button, slider, switch, scroll list, text field), which then gets the moves and the release. A press that
// drags beyond a small distance inside a scroll list is handed to the list. While a modal panel is shown,
// every press goes to the topmost one: widgets outside it are never hit, and a press beside its widgets is
// swallowed. A control smaller than kMinTouchPx also takes presses near it on widgets that are no control. Key events go to the focused text field, then to the board's keys while no focus ring shows
// (SetBoardKeys), then to the keyboard focus (Tab, arrows, Enter, Space; see KeyboardFocus), then to the
// registered shortcuts, and otherwise flow on to later handlers.
#include <functional>
#include <memory>
#include <vector>

#include "platform/CanvasSpace.h"
#include "platform/TextMetrics.h"
#include "platform/World.h"
#include "platform/ui/HeldWidget.h"
#include "platform/ui/KeyboardFocus.h"
#include "platform/ui/Widget.h"

namespace tw {

class Panel;
class TextInput;

class Canvas : public Widget, public InputHandler {
 public:
  explicit Canvas(std::string name = "Canvas");
  ~Canvas() override;

  const char* Kind() const override { return "Canvas"; }
  Canvas* AsCanvas() override { return this; }

  // Canvases with a negative sorting order paint under the board, the others over it; higher over lower.
  int sortingOrder = 0;

  // The window size in pixels (the frame loop keeps it current).
  void SetWindowSize(float widthPx, float heightPx) { space_ = CanvasSpace::ForWindow(widthPx, heightPx); }
  const CanvasSpace& Space() const { return space_; }
  Vec2 LogicalSize() const { return space_.size; }

  // The measurement used for text layout (the backend's); a rough stand-in until one is set.
  void SetTextMetrics(const TextMetrics* metrics) { metrics_ = metrics; }
  const TextMetrics& Metrics() const;
  // Images for icon sizes (may stay null).
  void SetImages(const Images* images) { images_ = images; }

  // The "pointer is over a user-interface element" test, in canvas units (everywhere while a panel is open).
  bool IsPointerOverWidget(Vec2 p) const;
  // The topmost visible raycast-target widget under p that a press there reaches: while a modal panel is
  // open, only the topmost panel's own widgets count. nullptr when none.
  Widget* WidgetAt(Vec2 p) const;
  // The least size a press reaches, in window pixels each way (about 7 mm on a phone): a smaller control
  // also takes the presses within that size around it that land on a widget which is no control (the
  // nearest one wins); presses that reach no widget stay the board's.
  static constexpr float kMinTouchPx = 44;
  // The rectangle of canvas units a control with this placement takes presses in.
  Rect TouchRect(const WidgetPlacement& at) const;
  // Where a widget of this canvas is now.
  WidgetPlacement PlacementOf(const Widget& widget) const;
  // Every visible widget with its placement, in painting order (bottom first).
  std::vector<std::pair<Widget*, WidgetPlacement>> VisibleWidgets() const;

  // The shown modal panels (switched on, not faded out), bottom first in painting order; the topmost one
  // (nullptr when none) takes every press and holds the keyboard focus.
  std::vector<Panel*> OpenPanels() const;
  Panel* TopmostPanel() const;
  // The topmost open panel when the widget lies outside it (a press cannot reach it), else nullptr.
  Panel* CoveringPanel(const Widget& widget) const;

  // Played by every button and switch when clicked (set by the game to its "button" sound).
  void SetClickSound(std::function<void()> fn) { clickSound_ = std::move(fn); }
  void PlayClickSound() const {
    if (clickSound_) clickSound_();
  }

  // Keyboard shortcuts, checked when no text field has the focus; returns an id for RemoveShortcut.
  int AddShortcut(Key key, bool ctrl, std::function<void()> fn);
  void RemoveShortcut(int id);

  // The board under the canvas (the game page's keyboard cursor). While it is set, no focus ring shows and no
  // panel is open, the arrows, Enter and Space go to `key` first (true: used; otherwise they go on to the
  // keyboard focus, so an arrow with no board to act on shows the ring). Tab still shows the ring, and the
  // arrows then move it among the buttons until Esc (used for nothing else then) or a pointer press hides it.
  // `pointerPressed` hears of every press, wherever it lands.
  struct BoardKeys {
    std::function<bool(const InputEvent& keyDown)> key;
    std::function<void()> pointerPressed;
  };
  void SetBoardKeys(BoardKeys keys) { boardKeys_ = std::move(keys); }
  void ClearBoardKeys() { boardKeys_ = {}; }

  // Focus of text fields (nullptr: none).
  void Focus(TextInput* input);
  TextInput* Focused() const;

  // The keyboard focus (buttons, switches, sliders): the focused widget, nullptr when none; whether its
  // ring is shown; moving it by hand; the widgets Tab steps through now, in order.
  Widget* KeyFocus() const { return keyFocus_.Current(); }
  bool FocusRingShown() const { return keyFocus_.RingShown() && KeyFocus(); }
  void SetKeyFocus(Widget* widget, bool showRing = true) { keyFocus_.Set(widget, showRing); }
  void HideFocusRing() { keyFocus_.HideRing(); }
  std::vector<Widget*> FocusOrder() const { return keyFocus_.Order(); }
  // True for the widget the keys act on: the text field being typed in, or the one with the focus ring.
  bool ShowsFocus(const Widget& widget) const;

  bool HandleInput(const InputEvent& event) override;
  void LateUpdate(float dt) override;
  void Draw(DrawList& out) const override;

  // The distance a press may move before a scroll list above it takes it as a drag.
  static constexpr float kDragThreshold = 24;

 private:
  using Held = HeldWidget;
  bool HandlePointer(const InputEvent& event);
  bool HandleKey(const InputEvent& event);
  bool HandleBoardKey(const InputEvent& event);
  WidgetPlacement RootPlacement() const;
  // WidgetAt, also telling the topmost open panel.
  Widget* HitTest(Vec2 p, Panel** topmost) const;

  CanvasSpace space_;
  const TextMetrics* metrics_ = nullptr;
  const Images* images_ = nullptr;
  std::function<void()> clickSound_;
  struct Shortcut { int id; Key key; bool ctrl; std::function<void()> fn; };
  std::vector<Shortcut> shortcuts_;
  int nextShortcut_ = 1;
  Held pressed_;      // the widget holding the current press
  Held scrollOwner_;  // the scroll list that may take the press over as a drag
  mutable Held focus_;  // the focused text field (dropped once it is switched off or destroyed)
  KeyboardFocus keyFocus_{*this};
  BoardKeys boardKeys_;
  Vec2 pressStart_{};
  bool pressOwned_ = false;  // the current press began over a widget: all of it stays here
};

// The placement of a child widget inside its parent's placement.
WidgetPlacement PlaceWidget(const WidgetPlacement& parent, const Widget& widget);

}  // namespace tw
