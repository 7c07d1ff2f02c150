#pragma once
// When the desktop window's next frame is due. The window draws a picture only when it changed, and between
// changes it rests: exactly until the world's next scheduled change (the clock's next second, a bar's next
// whole pixel, a routine's wait, the decorations' next beat), never while something animates or a load runs,
// and at most kLongestRest so that a change nothing announced still shows soon. Drawn frames keep at least
// the screen's pace apart.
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

// Seconds to wait for input before the next frame (0: at once).
double SecondsToRest(const FrameFacts& facts);

// The shortest time between two drawn frames: when presenting does not wait for the screen, about its rate.
double FrameBudget(bool vsync);

}  // namespace tw
