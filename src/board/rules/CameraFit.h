#pragma once
// The arithmetic of the board camera fit: the board's extents over the tiles on it, the point the camera
// centres on, and the orthographic size that makes the board fill the screen. Pure functions, no scene.
#include "platform/base/Math.h"

namespace tw {

// Extents of the tile centres on the board, in board space (x right, z up on screen). The start values are
// those of the layer queries (left 1000, right 0, top -1000, bottom 1000); tileCount says whether any tile
// was seen at all, which the start values cannot (a board whose tiles all sit at x = 0 keeps right = 0).
struct BoardExtents {
  float left = 1000, right = 0, top = -1000, bottom = 1000;
  int tileCount = 0;

  void Add(float x, float z);
  bool Empty() const { return tileCount == 0; }
};

// Fixed values of the fit.
struct CameraFitConstants {
  static constexpr float kHalfCard = 0.7f;       // half a card's height
  static constexpr float kCardHeight = 1.4f;
  static constexpr float kAboveCentre = 0.1f;    // the camera sits this far above (in z) the board's centre
  static constexpr float kExtraHeight = 2.0f;    // extra room added to half the board's height
  static constexpr float kMoveSeconds = 0.4f;
  static constexpr float kZoomSeconds = 0.6f;
  static constexpr float kStartSize = 13.0f;     // orthographic size at level start
};

// The point the camera centres on; its height (y) stays the camera's own.
Vec3 CameraFitTarget(const BoardExtents& e, float cameraY);
// The orthographic size that fits the board on a screen of widthPx x heightPx: the larger of the size the
// width needs and the size the height needs.
float CameraFitSize(const BoardExtents& e, float widthPx, float heightPx);

}  // namespace tw
