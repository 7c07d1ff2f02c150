#include "app/FramePacer.h"

#include <algorithm>

namespace tw {

double FrameBudget(bool vsync) { return vsync ? 0.004 : 1.0 / 60; }

double SecondsToRest(const FrameFacts& facts) {
  if (!facts.shown) return kLongestRest;  // nothing to draw; the world still steps for its timers
  const double due = std::clamp(facts.changeDue, 0.0, kLongestRest);
  // After a new picture the next frame follows no sooner than the screen's pace, and no later than the next
  // announced change: a decoration that moves 15 times a second wakes the loop 15 times, not twice as often.
  if (facts.drew) return std::max(due, FrameBudget(facts.vsync) - facts.frameSeconds);
  return due;
}

}  // namespace tw
