/*
 * Looks up a simplified picture at draw time, falling back to the given face.
 */
#include "board/SmallFaces.h"

#include "platform/Camera.h"

namespace tw {

void SmallFaces::Add(ImageId face, ImageId simple) {
  if (face && simple) simple_[face] = simple;
}

bool SmallFaces::Active(float widthUnits) const {
  // Strictly below: a 1-unit tile at 40 pixels per unit keeps its full face.
  return camera && !simple_.empty() && widthUnits * camera->PixelsPerUnit() < kBelowPixels;
}

ImageId SmallFaces::Pick(ImageId face, float widthUnits) const {
  if (!Active(widthUnits)) return face;
  const auto it = simple_.find(face);
  return it == simple_.end() ? face : it->second;
}

}  // namespace tw
