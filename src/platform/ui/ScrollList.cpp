/*
 * Moves a content widget up and down behind a clipped viewport. Drags, wheel turns, glides and
 * layouts all end in SetScrollPosition, which clamps the position and moves the content. During a
 * drag Update turns the movement into a glide speed, and after the release that speed carries the
 * content on until it decays or meets an end. The layout methods set the content's height, so they
 * must run again when rows are added, removed or switched on or off.
 */
#include "platform/ui/ScrollList.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Canvas.h"

namespace tw {

ScrollList::ScrollList(std::string name) : Widget(std::move(name)) {
  clipChildren = true;
  content_ = &AddChild<Widget>("Content");
  content_->raycastTarget = false;
  content_->SetAnchors({0, 0}, {1, 0}).SetPivot({0.5f, 0}).SetSize({0, 0});
  WantUpdates();
}

float ScrollList::ViewportHeight() const {
  const Canvas* canvas = GetCanvas();
  return canvas ? canvas->PlacementOf(*this).layout.h : size.y;
}

// Content of 1000 in a viewport of 600 can scroll by 400; content shorter than the viewport gives
// 0 and stays at the top.
float ScrollList::MaxScroll() const { return std::max(0.0f, content_->size.y - ViewportHeight()); }

void ScrollList::Apply() { content_->localPosition.y = -scroll_; }

void ScrollList::SetScrollPosition(float y) {
  scroll_ = std::clamp(y, 0.0f, MaxScroll());
  Apply();
}

void ScrollList::PointerDown(Vec2 p) {
  dragging_ = true;
  dragStartY_ = p.y;
  // Starting lastScroll_ at the current position keeps earlier movement out of the first speed
  // sample of this drag.
  dragStartScroll_ = lastScroll_ = scroll_;
  velocity_ = 0;
}

void ScrollList::PointerMove(Vec2 p) {
  // Measured from the press point, not step by step: a press at 300 with the list at 100, moved to
  // 250, gives 150.
  if (dragging_) SetScrollPosition(dragStartScroll_ - (p.y - dragStartY_));
}

void ScrollList::Wheel(float notches) {
  SetScrollPosition(scroll_ - notches * wheelStep);
  velocity_ -= notches * wheelImpulse;
}

void ScrollList::ScrollToShow(Rect rect, float margin) {
  const Canvas* canvas = GetCanvas();
  if (!canvas) return;
  const Rect view = canvas->PlacementOf(*this).rect;
  const float scale = std::abs(canvas->PlacementOf(*content_).scale.y);  // canvas units per scroll unit
  if (scale <= 0) return;
  const float top = rect.y - margin, bottom = rect.y + rect.h + margin;
  float shift = 0;
  // The top is tested first, and a too tall rectangle also lands here, so its top wins over its
  // bottom.
  if (top < view.y || bottom - top > view.h) {
    shift = top - view.y;
  } else if (bottom > view.y + view.h) {
    shift = bottom - (view.y + view.h);
  }
  if (shift == 0) return;
  velocity_ = 0;
  // The shift is in canvas units, so at a scale of 0.5 a shift of 30 scrolls by 60.
  SetScrollPosition(scroll_ + shift / scale);
}

// A list switched off in mid-drag or mid-glide comes back at rest, with its position kept.
void ScrollList::OnDisable() {
  dragging_ = false;
  velocity_ = 0;
}

double ScrollList::SecondsToNextChange() const { return velocity_ != 0 && !dragging_ ? 0.0 : kNoChangeDue; }

void ScrollList::Update(float dt) {
  if (dt <= 0) return;
  if (dragging_) {
    // The glide speed follows the drag's recent speed.
    const float now = (scroll_ - lastScroll_) / dt;
    // Blending smooths out uneven pointer steps, and the cap at 1 stops a long frame from
    // overshooting. Holding the pointer still lets the speed die away, so a pause before the
    // release gives little or no glide.
    velocity_ += (now - velocity_) * std::min(1.0f, dt * 10);
    lastScroll_ = scroll_;
    return;
  }
  if (velocity_ == 0) {
    SetScrollPosition(scroll_);  // stays inside the ends when the content shrinks
    return;
  }
  SetScrollPosition(scroll_ + velocity_ * dt);
  velocity_ *= std::pow(decelerationRate, dt);
  // At rest when slow enough (a few pixels a second) or when an end stops it.
  if (std::abs(velocity_) < 10 || (velocity_ < 0 && scroll_ <= 0) || (velocity_ > 0 && scroll_ >= MaxScroll()))
    velocity_ = 0;
}

void ScrollList::LayoutVertical(float spacing, float paddingTop, float paddingBottom) {
  float y = paddingTop;
  bool any = false;
  for (const auto& child : content_->Children()) {
    auto* w = dynamic_cast<Widget*>(child.get());
    if (!w || !w->ActiveSelf()) continue;
    w->anchorMin.y = w->anchorMax.y = 0;
    w->pivot.y = 0;
    w->localPosition.y = y;
    y += w->size.y + spacing;
    any = true;
  }
  // Takes back the gap added after the last row: two rows of 100 with a spacing of 10 fill 210,
  // not 220.
  if (any) y -= spacing;
  content_->size.y = y + paddingBottom;
  SetScrollPosition(scroll_);
}

void ScrollList::LayoutGrid(int columns, Vec2 cell, Vec2 spacing, float paddingTop, float paddingBottom) {
  columns = std::max(1, columns);
  int i = 0;
  for (const auto& child : content_->Children()) {
    auto* w = dynamic_cast<Widget*>(child.get());
    if (!w || !w->ActiveSelf()) continue;
    const int row = i / columns, col = i % columns;
    w->anchorMin = w->anchorMax = {0.5f, 0};
    w->pivot = {0.5f, 0};
    w->size = cell;
    // Columns are spread evenly about the centre: three cells 100 wide with a spacing of 10 sit at
    // -110, 0 and 110.
    w->SetOffset({(static_cast<float>(col) - static_cast<float>(columns - 1) / 2) * (cell.x + spacing.x),
                  paddingTop + static_cast<float>(row) * (cell.y + spacing.y)});
    ++i;
  }
  // Rounds up so that a part-filled last row counts: 7 widgets in 3 columns make 3 rows.
  const int rows = (i + columns - 1) / columns;
  content_->size.y =
      paddingTop + paddingBottom + (rows > 0 ? static_cast<float>(rows) * cell.y + (rows - 1) * spacing.y : 0);
  SetScrollPosition(scroll_);
}

}  // namespace tw
