#pragma once
// What one frame draws, independent of the backend: world quads seen through the camera, then canvas quads
// and texts on top. Higher order numbers are drawn over lower ones within each space.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Math.h"

namespace tw {

using ImageId = int32_t;  // 0 = no image
using FontId = int32_t;   // 0 = the default font

// An image every backend provides without a file: a white anti-aliased disc. Drawn plain it makes dots;
// with nineSlice it makes rounded boxes whose corner radius is nineSliceBorder canvas units.
inline constexpr ImageId kCircleImage = -1;

enum class TextAlign { Left, Center, Right };

struct WorldQuad {     // a sprite lying in the board plane (x right, z up on screen), seen down the y axis
  ImageId image = 0;   // 0 draws a plain rectangle of the tint colour
  Vec3 centre{};       // board position; y only matters for nothing but bookkeeping
  Vec2 size{1, 1};     // board units along x and z
  float rotationDeg = 0;
  Color tint{};
  int order = 0;
  friend bool operator==(const WorldQuad&, const WorldQuad&) = default;
};

struct CanvasQuad {    // a widget image in canvas units (1080 x 1920 reference, y down)
  ImageId image = 0;   // 0 draws a plain rectangle of the tint colour
  Rect rect{};
  float rotationDeg = 0;
  Color tint{};
  int order = 0;
  Rect clip{0, 0, -1, -1};  // w < 0: no clipping
  bool nineSlice = false;   // stretch keeping the corners (border = nineSliceBorder image pixels)
  float nineSliceBorder = 0;
  float nineSliceScale = 1; // the corners are drawn nineSliceBorder * nineSliceScale canvas units wide
  friend bool operator==(const CanvasQuad&, const CanvasQuad&) = default;
};

struct CanvasText {
  std::string text;    // UTF-8
  FontId font = 0;
  float size = 48;     // canvas units (pixel height at the reference canvas)
  Rect box{};
  TextAlign align = TextAlign::Center;
  Color color{};
  int order = 0;
  Rect clip{0, 0, -1, -1};
  bool bold = false;
  friend bool operator==(const CanvasText&, const CanvasText&) = default;
};

class DrawList {
 public:
  std::vector<WorldQuad> world;
  std::vector<CanvasQuad> canvas;
  std::vector<CanvasText> texts;
  void Clear() { world.clear(); canvas.clear(); texts.clear(); }
  // Equal lists draw the same picture (so a window need not draw it again).
  friend bool operator==(const DrawList&, const DrawList&) = default;
};

}  // namespace tw
