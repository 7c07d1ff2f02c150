#include "progress/StarBar.h"

#include <cmath>

#include "progress/Timer.h"

namespace tw {

StarBar::StarBar(std::string name, ImageId track, ImageId fill)
    : Slider(std::move(name), 1), trackImage(track), fillImage(fill) {
  interactable = false;
  raycastTarget = false;
  WantUpdates();
}

void StarBar::Update(float dt) {
  if (dt > 0) pace_ = (lastValue_ - Value()) / dt;
  lastValue_ = Value();
}

// After the clock's own update: the frame that shows a new second shows the bar's step as well. A refill,
// an emptied bar or a bar that is not draining shows at once.
void StarBar::LateUpdate(float) {
  const long second = clock ? static_cast<long>(std::floor(clock->time)) : -1;
  if (second != shownSecond_ || Value() >= shown_ || Value() <= 0 || pace_ <= 0) shown_ = Value();
  shownSecond_ = second;
}

double StarBar::SecondsToNextChange() const {
  const float v = Value();
  if (clock || pace_ <= 0 || v <= 0) return kNoChangeDue;
  const float shown = std::round(paintedPixels_ * v);
  // The value at which the fill rounds to one pixel less; an empty-looking bar still ends at zero.
  const float next = shown >= 1 ? (shown - 0.5f) / paintedPixels_ : 0.0f;
  return std::max(0.0, static_cast<double>(v - next) / pace_) + 0.001;
}

void StarBar::Paint(const WidgetPlacement& at, WidgetPainter& painter) const {
  const Rect r = at.rect;
  const float border = r.h / 2;
  CanvasQuad track;
  track.image = trackImage ? trackImage : kCircleImage;
  track.rect = r;
  track.nineSlice = true;
  track.nineSliceBorder = border;
  track.tint = Faded(trackImage ? Color::White() : trackColor, at.alpha);
  painter.Quad(track, at);
  // Whole screen pixels: a bar draining over minutes changes the picture only now and then, so a window
  // showing nothing else that moves can rest between those steps.
  const float scale = painter.PixelScale();
  paintedPixels_ = r.w * scale;
  const float value = ShownValue();
  const float pixels = std::round(paintedPixels_ * value);
  if (value <= 0 || pixels <= 0) return;
  CanvasQuad fill = track;
  fill.image = fillImage ? fillImage : kCircleImage;
  fill.tint = Faded(fillImage ? Color::White() : fillColor, at.alpha);
  fill.clip = {r.x, r.y, pixels / scale, r.h};
  painter.Quad(fill, at);
}

}  // namespace tw
