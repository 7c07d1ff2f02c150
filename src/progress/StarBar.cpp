#include "progress/StarBar.h"

#include <cmath>

namespace tw {

StarBar::StarBar(std::string name, ImageId track, ImageId fill)
    : Slider(std::move(name), 1), trackImage(track), fillImage(fill) {
  interactable = false;
  raycastTarget = false;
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
  if (Value() <= 0) return;
  CanvasQuad fill = track;
  fill.image = fillImage ? fillImage : kCircleImage;
  fill.tint = Faded(fillImage ? Color::White() : fillColor, at.alpha);
  // Whole canvas units: a bar draining over minutes changes the picture only now and then, so a window
  // showing nothing else that moves can rest between those steps.
  fill.clip = {r.x, r.y, std::round(r.w * Value()), r.h};
  painter.Quad(fill, at);
}

}  // namespace tw
