#pragma once
// The widget canvas's coordinate space: a 1080 x 1920 portrait reference scaled to the window by
// min(w / 1080, h / 1920), so one side matches the reference and the other grows with the window's shape.
// Canvas units run right (x) and down (y) from the window's top-left corner.
#include <algorithm>

#include "platform/base/Math.h"

namespace tw {

struct CanvasSpace {
  static constexpr float kReferenceWidth = 1080;
  static constexpr float kReferenceHeight = 1920;

  float scale = 0.5f;                          // window pixels per canvas unit
  Vec2 size{kReferenceWidth, kReferenceHeight};  // the logical canvas in canvas units

  static CanvasSpace ForWindow(float widthPx, float heightPx) {
    CanvasSpace s;
    if (widthPx <= 0 || heightPx <= 0) return s;
    s.scale = std::min(widthPx / kReferenceWidth, heightPx / kReferenceHeight);
    s.size = {widthPx / s.scale, heightPx / s.scale};
    return s;
  }
  Vec2 ToCanvas(Vec2 px) const { return {px.x / scale, px.y / scale}; }
  Vec2 ToPixels(Vec2 c) const { return {c.x * scale, c.y * scale}; }
};

}  // namespace tw
