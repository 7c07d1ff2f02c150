#pragma once
// Decorations (drifting particles, a background's slow zoom or scroll) move on one shared beat of the world's
// time, kDecorationSteps times a second, instead of every frame: they are decoration, and at this rate they
// still read as smooth motion. A decoration shows itself as it is at the start of the current beat, so its
// picture changes only on the first frame of a beat, on the same frames for all of them, and a window that
// draws only on change rests in between.

namespace tw {

inline constexpr double kDecorationSteps = 15;
// A background's zoom or scroll steps on every third beat: it moves a few pixels a second, and each step
// re-scales the whole picture behind the board, the costliest thing a decoration does.
inline constexpr double kBackgroundSteps = kDecorationSteps / 3;

// One decoration's place on the beat: the world time its picture shows.
class DecorationBeat {
 public:
  // steps: beats a second; a whole fraction of kDecorationSteps keeps it on the shared beat's frames.
  explicit DecorationBeat(double steps = kDecorationSteps) : steps_(steps) {}
  // The time the decoration moves by on a frame of dt seconds that ends at worldTime: from the time it shows
  // to the start of the current beat (0 within the beat it already shows). It starts at the first frame's
  // start.
  float Advance(double worldTime, float dt);
  // Time passes without the decoration (held still): it goes on from here, nothing made up.
  void Skip(double worldTime) { shownAt_ = worldTime; }
  // Starts afresh from the next call of Advance.
  void Reset() { shownAt_ = -1; }
  // Seconds from worldTime to the first frame at which the decoration has moved by `moveSeconds` more of its
  // own time (0: to the next beat).
  double SecondsToMove(double worldTime, double moveSeconds = 0) const;

 private:
  double BeatStart(double time) const;
  double steps_;
  double shownAt_ = -1;  // <0: not started
};

}  // namespace tw
