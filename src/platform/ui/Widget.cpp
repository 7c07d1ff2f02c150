/*
 * Gives widgets their anchor placement helpers, the search for their canvas and simple tweens, and
 * collects what they paint. The painter numbers its output in call order and narrows each clip to
 * that of the widget's placement. The tween helpers jump straight to the end value when there is
 * no world to run them.
 */
#include "platform/ui/Widget.h"

#include <algorithm>

#include "platform/World.h"
#include "platform/ui/Canvas.h"

namespace tw {

// A negative width means no clip, so the other rectangle is returned. Rectangles that do not meet
// give a size of 0, which still clips; a negative result would be read as no clip.
Rect IntersectClips(Rect a, Rect b) {
  if (a.w < 0) return b;
  if (b.w < 0) return a;
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void WidgetPainter::Quad(CanvasQuad quad, const WidgetPlacement& at) {
  // Quads and texts go to separate lists but share one counter, which preserves the painting order
  // between them.
  quad.order = order_++;
  quad.clip = IntersectClips(quad.clip, at.clip);
  out_.canvas.push_back(quad);
}

void WidgetPainter::Text(CanvasText text, const WidgetPlacement& at) {
  text.order = order_++;
  text.clip = IntersectClips(text.clip, at.clip);
  out_.texts.push_back(std::move(text));
}

void WidgetPainter::RoundedBox(Rect rect, Color color, float radius, const WidgetPlacement& at) {
  CanvasQuad q;
  q.image = kCircleImage;
  q.rect = rect;
  // The widget's alpha is applied here because Quad does not apply it; callers of Quad must fade
  // their own tint.
  q.tint = Faded(color, at.alpha);
  q.nineSlice = true;
  q.nineSliceBorder = radius;
  Quad(q, at);
}

Widget::Widget(std::string name) : SceneObject(std::move(name)), life_(std::make_shared<int>(0)) {}
Widget::~Widget() = default;

Widget& Widget::Stretch(float inset) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  // With the anchors at opposite corners, size is added to the parent's: an inset of 10 in a
  // parent 400 wide gives 380.
  size = {-2 * inset, -2 * inset};
  SetOffset({0, 0});
  return *this;
}

Widget& Widget::Place(Vec2 anchorAndPivot, Vec2 offset, Vec2 sz) {
  anchorMin = anchorMax = pivot = anchorAndPivot;
  size = sz;
  return SetOffset(offset);
}

void Widget::Paint(const WidgetPlacement&, WidgetPainter&) const {}

Canvas* Widget::GetCanvas() const {
  // The search starts at the parent, so a canvas does not find itself, and the nearest one above
  // wins.
  for (SceneObject* p = Parent(); p; p = p->Parent())
    if (Widget* w = p->AsWidget())
      if (Canvas* c = w->AsCanvas()) return c;
  return nullptr;
}

Rect Widget::ScreenRect() const {
  const Canvas* canvas = GetCanvas();
  if (!canvas) return {};
  return canvas->PlacementOf(*this).rect;
}

TweenHandle Widget::FadeTo(float targetAlpha, float seconds) {
  World* world = GetWorld();
  if (!world) {
    alpha = targetAlpha;
    return {};
  }
  // The tween may outlive the widget; it then does nothing.
  auto life = LifeToken();
  return world->Tweens().Value([this, life] { return life.expired() ? 0.0f : alpha; },
                               [this, life](float a) {
                                 if (!life.expired()) alpha = a;
                               },
                               targetAlpha, seconds);
}

TweenHandle Widget::PopIn(float fromScale, float seconds) {
  // Set before the tween is made, so the widget does not show at its old scale first.
  localScale = {fromScale, fromScale, 1};
  World* world = GetWorld();
  if (!world) {
    localScale = {1, 1, 1};
    return {};
  }
  return world->Tweens().Scale(*this, Vec3{1, 1, 1}, seconds);
}

}  // namespace tw
