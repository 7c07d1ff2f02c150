#pragma once
// A vertical scroll list: a clipped viewport over a Content widget that is dragged or wheeled up and down,
// and glides on after a drag or a wheel turn, slowing down until it stops at rest or at an end.
// Put the rows under Content() and call LayoutVertical or LayoutGrid (or size Content yourself).
#include "platform/ui/Widget.h"

namespace tw {

class ScrollList : public Widget {
 public:
  explicit ScrollList(std::string name = "");

  Widget& Content() { return *content_; }
  const Widget& Content() const { return *content_; }

  float decelerationRate = 0.135f;  // share of the speed left after one second of gliding
  float wheelStep = 80;             // canvas units moved at once per wheel notch
  float wheelImpulse = 400;         // glide speed added per wheel notch (units per second)

  // How far the content is scrolled up, 0 at the top to MaxScroll() at the bottom.
  float ScrollPosition() const { return scroll_; }
  void SetScrollPosition(float y);
  float MaxScroll() const;
  float Velocity() const { return velocity_; }
  bool IsDragging() const { return dragging_; }

  // Stacks the switched-on widgets of Content from the top, centred, and sizes Content to hold them.
  void LayoutVertical(float spacing, float paddingTop = 0, float paddingBottom = 0);
  // Places the switched-on widgets of Content in rows of `columns` cells, centred, and sizes Content.
  void LayoutGrid(int columns, Vec2 cell, Vec2 spacing, float paddingTop = 0, float paddingBottom = 0);

  void Wheel(float notches);  // positive: toward the top
  // Scrolls (at once, stopping any glide) just far enough that a canvas rectangle inside the content lies
  // within the viewport with `margin` to spare; one taller than the viewport shows its top.
  void ScrollToShow(Rect rect, float margin = 0);

  const char* Kind() const override { return "ScrollList"; }
  bool Interactive() const override { return true; }
  bool YieldsDragToScroll() const override { return false; }  // a list inside a list scrolls itself
  void PointerDown(Vec2 p) override;
  void PointerMove(Vec2 p) override;
  void PointerUp(Vec2, bool) override { dragging_ = false; }
  void PointerCancel() override { dragging_ = false; }
  void OnDisable() override;
  void Update(float dt) override;
  double SecondsToNextChange() const override;

 private:
  float ViewportHeight() const;
  void Apply();

  Widget* content_;
  float scroll_ = 0;
  float velocity_ = 0;  // units per second, positive toward the bottom
  bool dragging_ = false;
  float dragStartY_ = 0, dragStartScroll_ = 0, lastScroll_ = 0;
};

}  // namespace tw
