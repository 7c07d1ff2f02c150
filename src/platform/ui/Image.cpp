/*
 * Turns a box, tint and fill mode into one quad for the painter, using the first mode that
 * applies: rounded corners for a plain box, nine-slicing, proportional fitting, or else a plain
 * stretch over the box.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/Images.h"

namespace tw {

Image::Image(std::string name, ImageId img, Color c) : Widget(std::move(name)), image(img), color(c) {}

Image& Image::SetNineSlice(ImageId picture, Color fallback, float sliceBorder, float fallbackRadius) {
  image = picture;
  color = picture ? Color::White() : fallback;
  nineSlice = picture != 0;
  border = sliceBorder;
  cornerRadius = picture ? 0 : fallbackRadius;
  return *this;
}

void Image::Paint(const WidgetPlacement& at, WidgetPainter& painter) const { PaintImage(at, painter, color); }

void Image::PaintImage(const WidgetPlacement& at, WidgetPainter& painter, Color tint) const {
  CanvasQuad q;
  q.image = image;
  q.rect = at.rect;
  q.rotationDeg = localEuler.z;
  q.tint = Faded(tint, at.alpha);
  const float s = std::min(std::abs(at.scale.x), std::abs(at.scale.y));
  if (image == 0 && cornerRadius > 0) {
    q.image = kCircleImage;
    q.nineSlice = true;
    q.nineSliceBorder = cornerRadius * s;
  } else if (image != 0 && nineSlice) {
    q.nineSlice = true;
    q.nineSliceBorder = border;
    q.nineSliceScale = s;
  } else if (image != 0 && (preserveAspect || coverBox) && painter.GetImages()) {
    const Vec2 px = painter.GetImages()->Size(image);
    if (px.x > 0 && px.y > 0) {
      const float fx = at.rect.w / px.x, fy = at.rect.h / px.y;
      // A 100 x 100 picture in a 200 x 100 box gets the factors 2 and 1: covering takes 2, giving
      // 200 x 200 cropped to the box, and fitting takes 1, centred with 50 free on either side.
      const float k = coverBox ? std::max(fx, fy) : std::min(fx, fy);
      const float w = px.x * k, h = px.y * k;
      q.rect = {at.rect.x + (at.rect.w - w) / 2, at.rect.y + (at.rect.h - h) / 2, w, h};
      if (coverBox) q.clip = at.rect;
    }
  }
  painter.Quad(q, at);
}

}  // namespace tw
