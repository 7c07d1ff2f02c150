#pragma once
// When the window's (or the browser page's) next frame is due. The window draws a picture only when it
// changed, and between changes it rests: exactly until the world's next scheduled change (the clock's next
// second, a bar's next whole pixel, a routine's wait, the decorations' next beat), never while something
// animates or a load runs, and at most kLongestRest so that a change nothing announced still shows soon.
// Drawn frames keep at least the screen's pace apart.
#include "platform/Camera.h"
#include "platform/SceneObject.h"

namespace tw {

struct FrameFacts {
  bool drew = false;                // this frame showed a new picture
  bool shown = true;                // the window can be seen
  double changeDue = kNoChangeDue;  // World::SecondsToNextChange after the frame
  double frameSeconds = 0;          // time the frame took so far
  bool vsync = false;               // presenting waits for the screen
};

inline constexpr double kLongestRest = 1.0;

// Where the camera puts the board: the drawing list is in board units, so a camera move or zoom alone
// leaves it unchanged and has to be noticed on its own.
struct ShownView {
  Vec2 origin{};
  float pixelsPerUnit = 0;
  ShownView() = default;
  explicit ShownView(const Camera& camera)
      : origin(camera.WorldToScreen({0, 0, 0})), pixelsPerUnit(camera.PixelsPerUnit()) {}
  bool operator==(const ShownView& o) const {
    return origin.x == o.origin.x && origin.y == o.origin.y && pixelsPerUnit == o.pixelsPerUnit;
  }
};

// Seconds to wait for input before the next frame (0: at once).
double SecondsToRest(const FrameFacts& facts);

// The shortest time between two drawn frames: when presenting does not wait for the screen, about its rate.
double FrameBudget(bool vsync);

}  // namespace tw
