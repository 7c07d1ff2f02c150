#include "app/FramePacer.h"

#include <algorithm>

namespace tw {

double FrameBudget(bool vsync) { return vsync ? 0.004 : 1.0 / 60; }

double SecondsToRest(const FrameFacts& facts) {
  if (!facts.shown) return kLongestRest;  // nothing to draw; the world still steps for its timers
  // After a new picture the next frame follows at the screen's pace: whatever moved may move on, announced
  // or not.
  if (facts.drew) return std::max(0.0, FrameBudget(facts.vsync) - facts.frameSeconds);
  return std::clamp(facts.changeDue, 0.0, kLongestRest);
}

}  // namespace tw
