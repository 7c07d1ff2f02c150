/*
 * Gathers tile centres into running extents, from which the camera's centre point and orthographic
 * size are computed.
 */
#include "board/rules/CameraFit.h"

#include <algorithm>

namespace tw {

void BoardExtents::Add(float x, float z) {
  left = std::min(left, x);
  right = std::max(right, x);
  top = std::max(top, z);
  bottom = std::min(bottom, z);
  ++tileCount;
}

Vec3 CameraFitTarget(const BoardExtents& e, float cameraY) {
  return {e.left + (e.right - e.left) * 0.5f, cameraY,
          e.bottom + (e.top - e.bottom) * 0.5f + CameraFitConstants::kAboveCentre};
}

float CameraFitSize(const BoardExtents& e, float widthPx, float heightPx) {
  using C = CameraFitConstants;
  const float aspect = widthPx > 0 ? heightPx / widthPx : 1.0f;
  // Orthographic size is half the visible height, hence the aspect factor: extents 0 to 8.6 pad to
  // 10 wide, and 1000 x 2000 pixels give 10 * 2 * 0.5 = 10.
  const float fromWidth = ((e.right + C::kHalfCard) - (e.left - C::kHalfCard)) * aspect * 0.5f;
  const float fromHeight = C::kExtraHeight + ((e.top + C::kHalfCard + C::kCardHeight) -
                                              (e.bottom - C::kHalfCard - C::kCardHeight)) * 0.5f;
  return std::max(fromWidth, fromHeight);
}

}  // namespace tw
