#pragma once
// A picture or a plain colour box, optionally nine-sliced (stretched with its corners kept) or, for plain
// boxes, with rounded corners.
#include "platform/ui/Widget.h"

namespace tw {

class Image : public Widget {
 public:
  explicit Image(std::string name = "", ImageId image = 0, Color color = Color::White());

  ImageId image = 0;     // 0: a plain box of `color`
  Color color{};         // tint of the picture, or the box's colour
  bool nineSlice = false;
  float border = 0;      // nine-slice border: image pixels, drawn as that many canvas units
  float cornerRadius = 0;  // plain boxes only, canvas units
  bool preserveAspect = false;  // fit the picture inside the box keeping its proportions
  bool coverBox = false;        // fill the whole box keeping its proportions, cropping what sticks out

  // A stretchable picture with its corners kept (border: picture pixels), or, when the picture is missing,
  // a plain box of `fallback` with rounded corners, so a page still reads without its art.
  Image& SetNineSlice(ImageId picture, Color fallback, float sliceBorder, float fallbackRadius);

  const char* Kind() const override { return "Image"; }
  void Paint(const WidgetPlacement& at, WidgetPainter& painter) const override;

 protected:
  void PaintImage(const WidgetPlacement& at, WidgetPainter& painter, Color tint) const;
};

}  // namespace tw
