#pragma once
// The simplified faces for tiles drawn small on screen: below kBelowPixels of tile width a face is drawn as
// its simplified picture (larger marks, no corner index, thick strokes), where its set has one. Only the
// drawing changes: a tile keeps its own face, so pairs, hints and saved games never see the swap.
#include <unordered_map>

#include "platform/DrawList.h"

namespace tw {

class Camera;

class SmallFaces {
 public:
  static constexpr float kBelowPixels = 40;

  const Camera* camera = nullptr;  // the board camera that says how wide a tile is drawn

  void Add(ImageId face, ImageId simple);
  void Clear() { simple_.clear(); }
  // Whether a tile `widthUnits` board units wide is drawn with simplified faces now.
  bool Active(float widthUnits) const;
  // The picture to draw for `face` on a tile `widthUnits` board units wide.
  ImageId Pick(ImageId face, float widthUnits) const;

 private:
  std::unordered_map<ImageId, ImageId> simple_;
};

}  // namespace tw
