#include "platform/DecorationBeat.h"

#include <algorithm>
#include <cmath>

namespace tw {

double DecorationBeat::BeatStart(double time) const { return std::floor(time * steps_) / steps_; }

float DecorationBeat::Advance(double worldTime, float dt) {
  if (shownAt_ < 0) shownAt_ = worldTime - dt;
  const double start = BeatStart(worldTime);
  if (start <= shownAt_) return 0;
  const double moved = start - shownAt_;
  shownAt_ = start;
  return static_cast<float>(moved);
}

double DecorationBeat::SecondsToMove(double worldTime, double moveSeconds) const {
  const double from = shownAt_ < 0 ? worldTime : shownAt_;
  // The first beat that starts once the decoration's own time has come; a moment past its start, so that
  // the frame then woken falls inside it.
  double beat = std::ceil((from + std::max(0.0, moveSeconds)) * steps_) / steps_;
  if (beat <= BeatStart(worldTime)) beat = BeatStart(worldTime) + 1 / steps_;
  return std::max(0.0, beat - worldTime) + 0.0005;
}

}  // namespace tw
