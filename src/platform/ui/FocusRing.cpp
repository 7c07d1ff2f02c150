#include "platform/ui/FocusRing.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace tw {
namespace {

constexpr float kGap = 6;     // between the widget and the band
constexpr float kBand = 10;   // the bright band
constexpr float kRim = 3;     // the dark rim on either side of it
constexpr Color kBandColor{1.0f, 0.84f, 0.18f, 1};
constexpr Color kRimColor{0.08f, 0.06f, 0.14f, 0.9f};
static_assert(kGap + kBand + 2 * kRim <= kFocusRingReach);

// An outline `thickness` wide just inside `outer`, with corners of `radius`: straight strips along the
// sides, and the corners stamped with discs along their arcs (the drawing has no hollow shapes).
void Outline(Rect outer, float radius, float thickness, Color color, const WidgetPlacement& at,
             WidgetPainter& painter) {
  radius = std::clamp(radius, thickness, std::min(outer.w, outer.h) / 2);
  auto box = [&](Rect r) {
    if (r.w <= 0 || r.h <= 0) return;
    CanvasQuad q;
    q.rect = r;
    q.tint = Faded(color, at.alpha);
    painter.Quad(q, at);
  };
  const float straightW = outer.w - 2 * radius, straightH = outer.h - 2 * radius;
  box({outer.x + radius, outer.y, straightW, thickness});
  box({outer.x + radius, outer.y + outer.h - thickness, straightW, thickness});
  box({outer.x, outer.y + radius, thickness, straightH});
  box({outer.x + outer.w - thickness, outer.y + radius, thickness, straightH});

  const float mid = radius - thickness / 2;  // the arc through the band's middle
  const float kPi = 3.14159265f;
  const int steps = std::max(2, static_cast<int>(std::ceil(kPi / 2 * mid / (thickness * 0.5f))));
  const struct { float cx, cy, from; } corners[] = {
      {outer.x + radius, outer.y + radius, kPi},                      // top left
      {outer.x + outer.w - radius, outer.y + radius, 1.5f * kPi},     // top right
      {outer.x + outer.w - radius, outer.y + outer.h - radius, 0},    // bottom right
      {outer.x + radius, outer.y + outer.h - radius, 0.5f * kPi}};   // bottom left
  for (const auto& c : corners) {
    for (int i = 0; i <= steps; ++i) {
      const float a = c.from + kPi / 2 * static_cast<float>(i) / static_cast<float>(steps);
      CanvasQuad dot;
      dot.image = kCircleImage;
      dot.rect = {c.cx + mid * std::cos(a) - thickness / 2, c.cy + mid * std::sin(a) - thickness / 2, thickness,
                  thickness};
      dot.tint = Faded(color, at.alpha);
      painter.Quad(dot, at);
    }
  }
}

}  // namespace

void PaintFocusRing(const Widget& widget, const WidgetPlacement& at, WidgetPainter& painter) {
  const Rect r = at.rect;
  const float reach = kGap + kBand + 2 * kRim;
  const Rect outer{r.x - reach, r.y - reach, r.w + 2 * reach, r.h + 2 * reach};
  const float shortSide = std::min(outer.w, outer.h);
  const bool pill = dynamic_cast<const Toggle*>(&widget) || dynamic_cast<const Slider*>(&widget);
  const bool round = std::max(r.w, r.h) <= 1.15f * std::min(r.w, r.h);  // round buttons are square boxes
  const float radius = pill || round ? shortSide / 2 : std::min(shortSide / 2, 24 + reach);
  Outline(outer, radius, kBand + 2 * kRim, kRimColor, at, painter);
  const Rect band{outer.x + kRim, outer.y + kRim, outer.w - 2 * kRim, outer.h - 2 * kRim};
  Outline(band, radius - kRim, kBand, kBandColor, at, painter);
}

}  // namespace tw
