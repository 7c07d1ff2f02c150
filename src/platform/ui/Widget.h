#pragma once
// The base of every widget: a scene object placed on the canvas by anchors, pivot, offset and size in
// reference units (1080 x 1920 portrait canvas, y down). Switched on and off like any object; its scale
// (localScale, scaled about the pivot) and alpha are inherited by its children, so panels scale and fade.
//
// Placement: the anchors are fractions of the parent's rectangle (0..1, x right, y down). The widget's size is
// its `size` plus the span between anchorMin and anchorMax (so Stretch() with size 0 fills the parent). Its
// pivot (fractions of its own rectangle) sits at the anchors' point plus the offset, which is localPosition's
// x and y (so move tweens slide widgets).
//
// Widgets are painted by their canvas, in tree order (later siblings over earlier ones), never by the world's
// draw visit directly.
#include <memory>
#include <string>

#include "platform/DrawList.h"
#include "platform/base/Math.h"
#include "platform/SceneObject.h"
#include "platform/Tween.h"

namespace tw {

class Canvas;
class Panel;
class Images;
class TextMetrics;

// Where a widget lands this frame.
struct WidgetPlacement {
  Rect rect;                 // on the canvas, after every scale
  Vec2 scale{1, 1};          // accumulated scale
  float alpha = 1;           // accumulated alpha
  Rect clip{0, 0, -1, -1};   // the clip it is drawn inside (w < 0: none)
  Rect layout;               // the rectangle before scaling, in its parent's layout space
  Vec2 origin{};             // canvas point = origin + scale * layout point
  bool Visible(Vec2 p) const { return rect.Contains(p) && (clip.w < 0 || clip.Contains(p)); }
};

// Collects a canvas's quads and texts in painting order.
class WidgetPainter {
 public:
  WidgetPainter(DrawList& out, int firstOrder, const TextMetrics& metrics, const Images* images,
                float pixelScale = 1)
      : out_(out), order_(firstOrder), metrics_(metrics), images_(images), pixelScale_(pixelScale) {}
  // Adds a quad / text clipped to the placement's clip, over everything added before.
  void Quad(CanvasQuad quad, const WidgetPlacement& at);
  void Text(CanvasText text, const WidgetPlacement& at);
  // A rectangle with rounded corners of the given radius, tinted and faded with the placement.
  void RoundedBox(Rect rect, Color color, float radius, const WidgetPlacement& at);
  const TextMetrics& Metrics() const { return metrics_; }
  const Images* GetImages() const { return images_; }
  float PixelScale() const { return pixelScale_; }  // window pixels per canvas unit (text measures by it)

 private:
  DrawList& out_;
  int order_;
  const TextMetrics& metrics_;
  const Images* images_;
  float pixelScale_;
};

class Widget : public SceneObject {
 public:
  explicit Widget(std::string name = "");
  ~Widget() override;

  using SceneObject::AsWidget;
  Widget* AsWidget() override { return this; }
  // The same for the two kinds the canvas's walks look for.
  virtual Canvas* AsCanvas() { return nullptr; }
  virtual Panel* AsPanel() { return nullptr; }

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 size{100, 100};
  float alpha = 1;
  bool raycastTarget = true;  // pointer events over it are taken (and never reach the board)
  bool clipChildren = false;  // children are drawn and hit only inside this widget's rectangle
  bool focusable = true;      // false keeps the keyboard focus off this widget and everything below it

  // Chainable placement helpers.
  Widget& SetAnchor(Vec2 anchor) { anchorMin = anchorMax = anchor; return *this; }
  Widget& SetAnchors(Vec2 min, Vec2 max) { anchorMin = min; anchorMax = max; return *this; }
  Widget& Stretch(float inset = 0);
  Widget& SetPivot(Vec2 p) { pivot = p; return *this; }
  Widget& SetSize(Vec2 s) { size = s; return *this; }
  Widget& SetOffset(Vec2 offset) { localPosition.x = offset.x; localPosition.y = offset.y; return *this; }
  Vec2 Offset() const { return {localPosition.x, localPosition.y}; }
  // Anchor and pivot at the same point, then offset and size: Place({0.5f, 0}, {0, 40}, {600, 120}) puts a
  // 600 x 120 box 40 units below the top centre.
  Widget& Place(Vec2 anchorAndPivot, Vec2 offset, Vec2 sz);

  virtual const char* Kind() const { return "Widget"; }
  virtual std::string Text() const { return ""; }  // shown in dumps
  // True for widgets that take a press themselves (buttons, sliders, lists...); a press on any other widget
  // goes to the nearest interactive ancestor.
  virtual bool Interactive() const { return false; }
  // False for widgets that keep a press even when it drags inside a scroll list (sliders).
  virtual bool YieldsDragToScroll() const { return true; }
  // Extra scale on top of localScale (press feedback).
  virtual Vec2 PressScale() const { return {1, 1}; }

  // Keyboard use (see KeyboardFocus): true for kinds that take the focus while they can be used.
  virtual bool TakesKeyFocus() const { return false; }
  // Enter or Space on the focused widget.
  virtual void Activate() {}
  // Left (-1) or Right (+1) on the focused widget; true when it used the key, false to move the focus.
  virtual bool KeyStep(int /*direction*/) { return false; }

  // Pointer calls from the canvas to the widget holding the press (positions in canvas units).
  virtual void PointerDown(Vec2 /*p*/) {}
  virtual void PointerMove(Vec2 /*p*/) {}
  virtual void PointerUp(Vec2 /*p*/, bool /*inside*/) {}
  virtual void PointerCancel() {}  // the press was taken over (a drag went to the scroll list) or lost

  virtual void Paint(const WidgetPlacement& at, WidgetPainter& painter) const;

  // The canvas above this widget (nullptr when there is none).
  Canvas* GetCanvas() const;
  // Where the widget is now (an empty rect when it is not under a canvas).
  Rect ScreenRect() const;

  // Tweens through the world's tween manager (no-op handles outside a world).
  TweenHandle FadeTo(float targetAlpha, float seconds);
  // Snaps the scale to fromScale and grows it to 1 (a panel opening).
  TweenHandle PopIn(float fromScale = 0.5f, float seconds = 1);

  // Expires when the widget is destroyed; the canvas holds presses and focus through it.
  std::weak_ptr<int> LifeToken() const { return life_; }

 private:
  std::shared_ptr<int> life_;
};

// Colour with its alpha multiplied.
inline Color Faded(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

// The overlap of two clip rectangles; a negative width stands for no clip at all.
Rect IntersectClips(Rect a, Rect b);

}  // namespace tw
